// Renders a whole sound: mixes its notes, adds echo, removes DC and
// normalises loudness. Music loops are rendered circularly so that their
// end flows into their start without a seam.
#pragma once

#include "platform/sfx/Recipe.h"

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

    // A sound being rendered a note at a time, for a caller that must not be held up for long.
    struct Rendering {
        const SoundRecipe* sound = nullptr;
        std::vector<float> samples;
        size_t nextNote = 0;
        bool mixed() const { return nextNote == sound->notes.size(); }
    };

    Result render(const SoundRecipe& sound) const;  // all at once
    // The same in steps: begin, mixNote until mixed(), finish (which takes the samples).
    Rendering begin(const SoundRecipe& sound) const;
    void mixNote(Rendering& rendering) const;
    Result finish(Rendering& rendering) const;

    static double toDb(double linear);
    static double loudness(const std::vector<float>& samples, bool wholeRms);

private:
    void postProcess(const SoundRecipe& sound, std::vector<float>& buf) const;
    static void startAtZeroCrossing(std::vector<float>& buf);
};

}  // namespace zubo::sfx
