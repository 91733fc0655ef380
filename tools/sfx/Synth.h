// Renders a whole sound: mixes its notes, adds echo, removes DC and
// normalises loudness. Music loops are rendered circularly so that their
// end flows into their start without a seam.
#pragma once

#include "Recipe.h"

#include <vector>

namespace zubo::sfx {

class Synth {
public:
    static constexpr double kSampleRate = 22050.0;
    static constexpr double kEffectLevel = -11.0;  // dBFS, loudest 50 ms window
    static constexpr double kMusicLevel = -17.0;   // dBFS, RMS of the whole loop
    static constexpr double kPeakCeiling = -1.0;   // dBFS

    struct Result {
        std::vector<float> samples;  // -1..1
        double peakDb = 0.0;
        double loudnessDb = 0.0;
    };

    Result render(const SoundRecipe& sound) const;

    static double toDb(double linear);
    static double loudness(const std::vector<float>& samples, bool wholeRms);

private:
    void postProcess(const SoundRecipe& sound, std::vector<float>& buf) const;
    static void startAtZeroCrossing(std::vector<float>& buf);
};

}  // namespace zubo::sfx
