#include "platform/SoftwareCanvas.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/PngWriter.h"
#include "platform/Renderer.h"

SoftwareCanvas::SoftwareCanvas(int width, int height, int logicalWidth, int logicalHeight)
    : width_(width), height_(height), logicalWidth_(logicalWidth), logicalHeight_(logicalHeight) {
    // ARGB8888: the format SDL blends into fastest (about 1.5 times the speed of RGBA32).
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw std::runtime_error(std::string("cannot make a picture surface: ") + SDL_GetError());
    sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdlRenderer_) throw std::runtime_error(std::string("cannot make the software renderer: ") + SDL_GetError());
    renderer_ = std::make_unique<Renderer>(sdlRenderer_);
}

SoftwareCanvas::~SoftwareCanvas() {
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareCanvas::render(DisplayObject& root) {
    renderer_->render(root, width_, height_, logicalWidth_, logicalHeight_);
    SDL_RenderPresent(sdlRenderer_);
}

void SoftwareCanvas::copyTo(SDL_Surface* target, int top) const {
    // Copied as savePng converts: the blended alpha left in the surface means nothing on a screen.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(surface_, &mode);
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    SDL_Rect to{0, top, width_, height_};
    SDL_BlitSurface(surface_, nullptr, target, &to);
    SDL_SetSurfaceBlendMode(surface_, mode);
}

bool SoftwareCanvas::savePng(const std::string& path) const {
    // Saved without alpha, as a screen shows it: the blended alpha left in the surface means nothing there.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
    if (!opaque) {
        error_ = SDL_GetError();
        return false;
    }
    const bool saved = PngWriter::save(opaque, path, error_);
    SDL_FreeSurface(opaque);
    return saved;
}

uint32_t SoftwareCanvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;  // 0xAARRGGBB
}
