#pragma once
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
class DisplayObject;
class Renderer;

// An off-screen picture of the display tree drawn by the software renderer: screenshots and tests.
class SoftwareCanvas {
public:
    SoftwareCanvas(int width = 360, int height = 640, int logicalWidth = 360, int logicalHeight = 640);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    void render(DisplayObject& root);
    bool savePng(const std::string& path) const;  // false with the reason in lastError()
    uint32_t pixel(int x, int y) const;            // 0xRRGGBB
    // Copies the picture, without its alpha, into `target` from row `top` down.
    void copyTo(SDL_Surface* target, int top) const;
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& lastError() const { return error_; }
    Renderer& renderer() { return *renderer_; }

private:
    int width_;
    int height_;
    int logicalWidth_;
    int logicalHeight_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    mutable std::string error_;
};
