#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// An RGBA picture in memory (bytes R, G, B, A; straight alpha). `density` is how many pixels make one
// logical unit, so a picture rendered for a sharper screen still covers the same logical rectangle.
class Image {
public:
    Image(int width, int height, double density = 1.0);

    int width() const { return width_; }
    int height() const { return height_; }
    double density() const { return density_; }
    double logicalWidth() const { return width_ / density_; }
    double logicalHeight() const { return height_ / density_; }

    uint32_t* pixels() { return pixels_.data(); }
    const uint32_t* pixels() const { return pixels_.data(); }
    uint32_t pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    void setPixel(int x, int y, uint32_t rgba) { pixels_[static_cast<size_t>(y) * width_ + x] = rgba; }

    uint64_t id() const { return id_; }            // unique for the life of the process
    uint64_t version() const { return version_; }  // changes whenever the pixels do
    void markChanged() { ++version_; }

    static uint32_t pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    static uint8_t red(uint32_t p) { return p & 0xFF; }
    static uint8_t green(uint32_t p) { return (p >> 8) & 0xFF; }
    static uint8_t blue(uint32_t p) { return (p >> 16) & 0xFF; }
    static uint8_t alpha(uint32_t p) { return (p >> 24) & 0xFF; }

private:
    int width_;
    int height_;
    double density_;
    std::vector<uint32_t> pixels_;
    uint64_t id_;
    uint64_t version_ = 0;
};
