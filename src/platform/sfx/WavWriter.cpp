/*
 * Builds the whole WAV file in memory, a 44-byte header followed by the samples, and writes it in
 * one go.
 */
#include "platform/sfx/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace zubo::sfx {

namespace {

void put16(std::vector<char>& b, std::uint16_t v) {
    // Low byte first whatever the machine's own order, as WAV requires.
    b.push_back(char(v & 0xff));
    b.push_back(char(v >> 8));
}
void put32(std::vector<char>& b, std::uint32_t v) {
    put16(b, std::uint16_t(v & 0xffff));
    put16(b, std::uint16_t(v >> 16));
}
void tag(std::vector<char>& b, const char* t) { b.insert(b.end(), t, t + 4); }

}  // namespace

std::int16_t WavWriter::pcm16(float sample) {
    // Scaling by 32767 keeps both sides symmetric: 0.5 becomes 16384 and -1 becomes -32767.
    return std::int16_t(std::lround(std::clamp(double(sample), -1.0, 1.0) * 32767.0));
}

bool WavWriter::write(const std::string& path, const std::vector<float>& samples) const {
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<char> b;
    b.reserve(44 + dataBytes);
    tag(b, "RIFF");
    // Counts everything after the first 8 bytes: 100 samples make 200 data bytes, so 236 here and
    // 244 in the file.
    put32(b, 36 + dataBytes);
    tag(b, "WAVE");
    tag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, std::uint32_t(rate_));
    put32(b, std::uint32_t(rate_ * 2));  // bytes per second
    put16(b, 2);                         // block align
    put16(b, 16);                        // bits per sample
    tag(b, "data");
    put32(b, dataBytes);
    for (float s : samples) put16(b, std::uint16_t(pcm16(s)));
    std::ofstream out(path, std::ios::binary);
    out.write(b.data(), std::streamsize(b.size()));
    // A failed open leaves the stream failed, so the write does nothing and this gives false.
    return bool(out);
}

}  // namespace zubo::sfx
