// Writes mono 16-bit PCM WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zubo::sfx {

class WavWriter {
public:
    explicit WavWriter(int sampleRate) : rate_(sampleRate) {}

    // Samples in -1..1 are rounded to 16 bits (clamped, never wrapped).
    // Returns false when the file cannot be written.
    bool write(const std::string& path, const std::vector<float>& samples) const;

    // One sample as the file holds it.
    static std::int16_t pcm16(float sample);

private:
    int rate_;
};

}  // namespace zubo::sfx
