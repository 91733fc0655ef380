/*
 * Gives each constructed picture zeroed pixels and a fresh id, and packs colours with red in the
 * lowest byte.
 */
#include "platform/Image.h"

#include <atomic>

namespace {
std::atomic<uint64_t> nextImageId{1};
}

Image::Image(int width, int height, double density)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      density_(density),
      pixels_(static_cast<size_t>(width_) * height_, 0u),
      id_(nextImageId++) {}

// pack(1, 2, 3, 4) gives 0x04030201.
uint32_t Image::pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16) | (uint32_t(a) << 24);
}
