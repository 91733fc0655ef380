/*
 * Measures and renders single lines of text through SDL_ttf. Each request goes through face(),
 * which opens the font at that size once and keeps it, with its table of measured widths, until
 * the Font is destroyed. Both measuring and rendering overwrite one shared scratch string, so
 * calls on the same Font must not overlap.
 */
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
    for (auto& [size, f] : faces_) TTF_CloseFont(f.font);
}

Font::Face& Font::face(int size) {
    auto it = faces_.find(size);
    if (it != faces_.end()) return it->second;
    // Size 12 at scale 0.75 opens at 9; a size that rounds to 0 opens at 1.
    TTF_Font* f = TTF_OpenFont(path_.c_str(), std::max(1, int(std::lround(size * pointScale_))));
    if (!f) throw std::runtime_error("cannot open font \"" + path_ + "\": " + TTF_GetError());
    return faces_.emplace(size, Face{f, {}}).first->second;
}

namespace {
constexpr size_t kWidthsKept = 4096;  // per size; far more than the game's texts and their typed prefixes
}

int Font::width(std::string_view utf8, int size) {
    if (utf8.empty()) return 0;
    Face& f = face(size);
    if (auto it = f.widths.find(utf8); it != f.widths.end()) return it->second;
    scratch_.assign(utf8);
    // The width stays 0, and is remembered as 0, if measuring fails.
    int w = 0, h = 0;
    TTF_SizeUTF8(f.font, scratch_.c_str(), &w, &h);
    // A full table is emptied whole rather than trimmed, so later texts are simply measured again.
    if (f.widths.size() >= kWidthsKept) f.widths.clear();
    f.widths.emplace(scratch_, w);
    return w;
}

int Font::height(int size) { return TTF_FontHeight(face(size).font); }

int Font::lineSkip(int size) { return TTF_FontLineSkip(face(size).font); }

std::shared_ptr<Image> Font::render(std::string_view utf8, int size) {
    if (utf8.empty()) return std::make_shared<Image>(0, height(size));
    scratch_.assign(utf8);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face(size).font, scratch_.c_str(), SDL_Color{255, 255, 255, 255});
    // A failure gives an empty picture of the line's height, never null, so layout by height still
    // holds.
    if (!glyphs) return std::make_shared<Image>(0, height(size));
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return std::make_shared<Image>(0, height(size));
    auto image = std::make_shared<Image>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond w * 4 bytes.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) image->setPixel(x, y, Image::pack(255, 255, 255, Image::alpha(row[x])));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}
