#include "platform/Audio.h"

#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <iterator>

namespace {
uint64_t littleEndian(const std::string& bytes, size_t at, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | uint8_t(bytes[at + size_t(i)]);
    return value;
}
}  // namespace

double Audio::wavSeconds(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) return -1.0;
    SDL_FreeWAV(buffer);
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    return frameBytes > 0 && spec.freq > 0 ? double(length) / frameBytes / spec.freq : 0.0;
}

double Audio::oggSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first page holds the identification header alone: a page header of 27 bytes and its segment
    // table, then 1 "vorbis", the version (4 bytes), the channels (1) and the sample rate (4).
    constexpr size_t kPageHeader = 27;
    if (bytes.size() < kPageHeader || bytes.compare(0, 4, "OggS") != 0) return -1.0;
    const size_t packet = kPageHeader + uint8_t(bytes[26]);
    if (bytes.size() < packet + 16 || bytes.compare(packet, 7, "\x01vorbis") != 0) return -1.0;
    const uint64_t rate = littleEndian(bytes, packet + 12, 4);
    // The last page's granule position is the number of samples in the stream.
    const size_t last = bytes.rfind("OggS");
    if (rate == 0 || last + 14 > bytes.size()) return -1.0;
    return double(littleEndian(bytes, last + 6, 8)) / double(rate);
}
