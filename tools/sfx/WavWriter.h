// Writes mono 16-bit PCM WAV files.
#pragma once

#include <string>
#include <vector>

namespace zubo::sfx {

class WavWriter {
public:
    explicit WavWriter(int sampleRate) : rate_(sampleRate) {}

    // Samples in -1..1 are rounded to 16 bits (clamped, never wrapped).
    // Returns false when the file cannot be written.
    bool write(const std::string& path, const std::vector<float>& samples) const;

private:
    int rate_;
};

}  // namespace zubo::sfx
