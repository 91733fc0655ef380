#include "platform/BackdropCache.h"

#include <algorithm>

#include "platform/DrawnQuad.h"
#include "platform/Image.h"

namespace {
constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};

// The quad's rectangle when it is an upright picture drawn whole.
bool uprightRect(const DrawnQuad& q, BackdropCache::Rect& r) {
    const SDL_Vertex* v = q.vertices;
    r = {v[0].position.x, v[0].position.y, v[2].position.x, v[2].position.y};
    return v[1].position.x == r.x1 && v[1].position.y == r.y0 && v[3].position.x == r.x0 && v[3].position.y == r.y1 &&
           r.x1 > r.x0 && r.y1 > r.y0 && v[0].tex_coord.x == 0 && v[0].tex_coord.y == 0 && v[2].tex_coord.x == 1 &&
           v[2].tex_coord.y == 1;
}

double area(const BackdropCache::Rect& r) { return double(r.x1 - r.x0) * double(r.y1 - r.y0); }

// SDL refuses a texture coordinate a rounding step outside [0, 1] (a board's edge at -0.000001).
float unit(float coordinate) { return std::clamp(coordinate, 0.0f, 1.0f); }

bool black(const SDL_Color& c) { return c.r == 0 && c.g == 0 && c.b == 0; }

uint32_t packed(const SDL_Color& c) { return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a; }

// The part of `q` (upright) over the rectangle, in the same colour.
DrawnQuad part(const DrawnQuad& q, float x0, float y0, float x1, float y1) {
    const float qx0 = q.vertices[0].position.x, qy0 = q.vertices[0].position.y;
    const float qw = q.vertices[2].position.x - qx0, qh = q.vertices[2].position.y - qy0;
    DrawnQuad out = q;
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    for (int i = 0; i < 4; ++i) {
        out.vertices[i].position = SDL_FPoint{xs[i], ys[i]};
        out.vertices[i].tex_coord = SDL_FPoint{unit((xs[i] - qx0) / qw), unit((ys[i] - qy0) / qh)};
    }
    return out;
}
}  // namespace

BackdropCache::BackdropCache(SDL_Renderer* target) : target_(target) {}

BackdropCache::~BackdropCache() {
    if (kept_) SDL_DestroyTexture(kept_);
}

void BackdropCache::draw(const std::vector<DrawnQuad>& quads, int outputWidth, int outputHeight, const Submit& submit) {
    Layout layout;
    const bool found = find(quads, layout);
    if (found && keep(quads, layout, outputWidth, outputHeight)) {
        drawKept(quads, layout, submit);
        return;
    }
    // As they come; but a tile tinted black changes nothing over the cleared frame, when no tile lies on
    // another (fifty of the menu's first frame).
    const size_t blackFree = found && state_ != State::Unusable && !tilesOverlap(layout) ? layout.tiles : 0;
    for (size_t i = 0; i < quads.size(); ++i)
        if (i >= blackFree || !black(quads[i].vertices[0].color)) submit(quads[i]);
}

// The veil is the first later upright black picture over the first tile; the tiles, the fewest leading
// upright opaque-tinted pictures whose areas add up to the veil's and whose bounds are its rectangle.
// Whether they overlap is seen apart (tilesOverlap), once a layout.
bool BackdropCache::find(const std::vector<DrawnQuad>& quads, Layout& layout) {
    size_t run = 0;
    Rect r{};
    while (run < quads.size() && quads[run].vertices[0].color.a == 255 && uprightRect(quads[run], r)) ++run;
    if (run == 0) return false;
    Rect first{}, veil{};
    uprightRect(quads[0], first);
    size_t v = run;
    for (; v < quads.size(); ++v)
        if (uprightRect(quads[v], veil) && veil.x0 <= first.x0 && veil.y0 <= first.y0 && veil.x1 >= first.x1 &&
            veil.y1 >= first.y1 && isBlack(*quads[v].image))
            break;
    if (v == quads.size()) return false;
    const double veilArea = area(veil);
    Rect bounds = first;
    double covered = 0;
    for (size_t n = 0; n < run; ++n) {
        uprightRect(quads[n], r);
        bounds = {std::min(bounds.x0, r.x0), std::min(bounds.y0, r.y0), std::max(bounds.x1, r.x1), std::max(bounds.y1, r.y1)};
        covered += area(r);
        if (covered >= veilArea * (1 - 1e-6)) {
            layout = {n + 1, v};
            return bounds == veil;
        }
    }
    return false;
}

bool BackdropCache::isBlack(const Image& image) {
    auto& [version, black] = black_[image.id()];
    if (version != image.version() + 1) {  // +1: no version is 0 here
        const uint32_t* p = image.pixels();
        black = std::all_of(p, p + size_t(image.width()) * size_t(image.height()), [](uint32_t px) {
            return (px & 0x00FFFFFFu) == 0;  // red, green and blue bytes
        });
        version = image.version() + 1;
    }
    return black;
}

// Whether the kept picture holds this frame's tiles under its veil, making it when the layout has held since
// the last frame. Tiles that overlap are never kept.
bool BackdropCache::keep(const std::vector<DrawnQuad>& quads, const Layout& layout, int outputWidth, int outputHeight) {
    std::vector<Placed>& key = frameKey_;
    key.clear();
    auto place = [&key](const DrawnQuad& q) {
        const SDL_FPoint a = q.vertices[0].position, b = q.vertices[2].position;
        key.push_back({q.image->id(), q.image->version(), {a.x, a.y, b.x, b.y}, 0});
    };
    for (size_t i = 0; i < layout.tiles; ++i) place(quads[i]);
    place(quads[layout.veil]);
    key.back().color = packed(quads[layout.veil].vertices[0].color);
    const bool sameOutput = outputWidth == outputWidth_ && outputHeight == outputHeight_;
    if (key != key_ || !sameOutput) {
        std::swap(key_, key);
        outputWidth_ = outputWidth, outputHeight_ = outputHeight;
        state_ = State::New;
        return false;
    }
    if (state_ == State::New) state_ = make(quads, layout) ? State::Kept : State::Unusable;
    return state_ == State::Kept;
}

bool BackdropCache::tilesOverlap(const Layout& layout) const {
    for (size_t i = 0; i < layout.tiles; ++i)
        for (size_t j = 0; j < i; ++j) {
            const Rect &a = key_[i].rect, &b = key_[j].rect;
            if (a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1) return true;
        }
    return false;
}

bool BackdropCache::make(const std::vector<DrawnQuad>& quads, const Layout& layout) {
    if (tilesOverlap(layout)) return false;
    if (!kept_ || keptWidth_ != outputWidth_ || keptHeight_ != outputHeight_) {
        if (kept_) SDL_DestroyTexture(kept_);
        kept_ = SDL_CreateTexture(target_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, outputWidth_, outputHeight_);
        if (!kept_) return false;
        keptWidth_ = outputWidth_, keptHeight_ = outputHeight_;
        SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);  // the tiles are drawn over the cleared frame
        SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
    }
    if (SDL_SetRenderTarget(target_, kept_) != 0) return false;
    SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
    SDL_RenderClear(target_);
    for (size_t i = 0; i < layout.tiles; ++i) {
        DrawnQuad white = quads[i];
        for (SDL_Vertex& v : white.vertices) v.color = SDL_Color{255, 255, 255, 255};
        SDL_RenderGeometry(target_, white.texture, white.vertices, 4, kIndices, 6);
    }
    const DrawnQuad& veil = quads[layout.veil];
    SDL_RenderGeometry(target_, veil.texture, veil.vertices, 4, kIndices, 6);
    SDL_SetRenderTarget(target_, nullptr);
    return true;
}

void BackdropCache::drawKept(const std::vector<DrawnQuad>& quads, const Layout& layout, const Submit& submit) {
    // A tile is covered when anything between the tiles and the veil may touch it (a pixel's margin for
    // the filtering); those are drawn as they come, and the veil over them again.
    covered_.assign(layout.tiles, 0);
    for (size_t i = layout.tiles; i < layout.veil; ++i) {
        const SDL_Vertex* v = quads[i].vertices;
        float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
        for (int k = 1; k < 4; ++k) {
            x0 = std::min(x0, v[k].position.x), x1 = std::max(x1, v[k].position.x);
            y0 = std::min(y0, v[k].position.y), y1 = std::max(y1, v[k].position.y);
        }
        for (size_t t = 0; t < layout.tiles; ++t) {
            const Rect& r = key_[t].rect;
            if (x0 - 1 < r.x1 && r.x0 < x1 + 1 && y0 - 1 < r.y1 && r.y0 < y1 + 1) covered_[t] = 1;
        }
    }
    const float w = float(outputWidth_), h = float(outputHeight_);
    for (size_t t = 0; t < layout.tiles; ++t) {
        const DrawnQuad& tile = quads[t];
        if (black(tile.vertices[0].color)) continue;  // over the cleared frame, it changes nothing
        if (covered_[t]) {
            submit(tile);
            continue;
        }
        DrawnQuad copy = tile;
        copy.texture = kept_;
        copy.image = nullptr;
        for (SDL_Vertex& v : copy.vertices) v.tex_coord = SDL_FPoint{unit(v.position.x / w), unit(v.position.y / h)};
        submit(copy);
    }
    for (size_t i = layout.tiles; i < layout.veil; ++i) submit(quads[i]);
    for (size_t t = 0; t < layout.tiles; ++t)
        if (covered_[t]) {
            const Rect& r = key_[t].rect;
            submit(part(quads[layout.veil], r.x0, r.y0, r.x1, r.y1));
        }
    for (size_t i = layout.veil + 1; i < quads.size(); ++i) submit(quads[i]);
}
