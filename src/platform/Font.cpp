#include "platform/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
void ensureTtf() {
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start the font renderer: ") + TTF_GetError());
}
}  // namespace

Font::Font(std::string path, double pointScale) : path_(std::move(path)), pointScale_(pointScale) {
    ensureTtf();
    face(12);  // fails early when the file is missing or unreadable
}

Font::~Font() {
    for (auto& [size, f] : faces_) TTF_CloseFont(f);
}

TTF_Font* Font::face(int size) {
    auto it = faces_.find(size);
    if (it != faces_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), std::max(1, int(std::lround(size * pointScale_))));
    if (!f) throw std::runtime_error("cannot open font \"" + path_ + "\": " + TTF_GetError());
    faces_[size] = f;
    return f;
}

int Font::width(const std::string& utf8, int size) {
    if (utf8.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(face(size), utf8.c_str(), &w, &h);
    return w;
}

int Font::height(int size) { return TTF_FontHeight(face(size)); }

int Font::lineSkip(int size) { return TTF_FontLineSkip(face(size)); }

std::shared_ptr<Image> Font::render(const std::string& utf8, int size) {
    if (utf8.empty()) return std::make_shared<Image>(0, height(size));
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face(size), utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return std::make_shared<Image>(0, height(size));
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return std::make_shared<Image>(0, height(size));
    auto image = std::make_shared<Image>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) image->setPixel(x, y, Image::pack(255, 255, 255, Image::alpha(row[x])));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}
