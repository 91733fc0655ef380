/*
 * Walks a display tree depth first, turning each node's content into a four-cornered quad in
 * output pixels. Transforms and tints are multiplied down from parent to child, and textures are
 * looked up by image id and uploaded again when the image's version changes. Quads go straight to
 * submit(), or are gathered for the whole frame and handed to the backdrop cache when that is on.
 * The frame counter marks when textures were last used and times their eviction.
 */
#include "platform/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/BackdropCache.h"
#include "platform/Bitmap.h"
#include "platform/DisplayObject.h"
#include "platform/DrawnQuad.h"
#include "platform/Image.h"

namespace {
// Sweeps come this many frames apart and drop what has been idle for longer: a texture last used
// in frame 599 goes at 1200, one last used in frame 600 only at 1800.
constexpr uint64_t kTextureIdleFrames = 600;

uint8_t channel(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
}  // namespace

// The argument is the child's transform and applies first: under a parent scaled by 2 and moved by
// 10, a child at 5 lands at 2 * 5 + 10 = 20.
Renderer::Affine Renderer::Affine::then(const Affine& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d,
            a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

void Renderer::Affine::apply(double x, double y, float& ox, float& oy) const {
    ox = static_cast<float>(a * x + c * y + tx);
    oy = static_cast<float>(b * x + d * y + ty);
}

Renderer::Renderer(SDL_Renderer* target) : target_(target) {}

void Renderer::setBackdropCache(bool on) {
    if (on && !backdrop_) backdrop_ = std::make_unique<BackdropCache>(target_);
    if (!on) backdrop_.reset();
}

void Renderer::forgetBackdrop() {
    if (backdrop_) backdrop_ = std::make_unique<BackdropCache>(target_);
}

std::vector<std::array<float, 8>> Renderer::capturedCorners() const {
    std::vector<std::array<float, 8>> out;
    for (const DrawnQuad& q : captured_) {
        std::array<float, 8> c{};
        for (int i = 0; i < 4; ++i) {
            c[size_t(2 * i)] = q.vertices[i].position.x;
            c[size_t(2 * i + 1)] = q.vertices[i].position.y;
        }
        out.push_back(c);
    }
    return out;
}

double Renderer::capturedArea() const {
    double sum = 0;
    for (const DrawnQuad& q : captured_) {
        double twice = 0;  // the shoelace formula
        for (int i = 0; i < 4; ++i) {
            // A 2 by 3 rectangle sums to 12, hence an area of 6; mirrored quads sum to a negative,
            // which the absolute value below turns round.
            const SDL_FPoint a = q.vertices[i].position, b = q.vertices[(i + 1) % 4].position;
            twice += double(a.x) * b.y - double(b.x) * a.y;
        }
        sum += std::abs(twice) / 2;
    }
    return sum;
}

void Renderer::setCapture(bool on) {
    // Turning capture off keeps the last quads, so they can still be measured or replayed.
    if (on) captured_.clear();
    capture_ = on;
}

// Call this before rendering again with capture off, as a later frame may destroy textures the
// kept quads point to.
void Renderer::replayCaptured() {
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
    SDL_RenderClear(target_);
    for (const DrawnQuad& q : captured_) SDL_RenderGeometry(target_, q.texture, q.vertices, 4, indices, 6);
}

Renderer::~Renderer() {
    backdrop_.reset();  // its picture before the renderer's textures
    for (auto& [id, cached] : textures_) SDL_DestroyTexture(cached.texture);
}

void Renderer::render(DisplayObject& root, int outputWidth, int outputHeight, int logicalWidth, int logicalHeight) {
    ++frame_;
    quads_ = 0;
    if (capture_) captured_.clear();
    SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
    SDL_RenderClear(target_);
    frameStart_ = SDL_GetPerformanceCounter();
    sharpeningsBefore_ = Bitmap::sharpenings();
    Bitmap::holdSharpening(sharpeningMs_ > 0 && frame_ == 1);  // the first frame comes as soon as it can
    frameQuads_.clear();
    auto draw = [this](const DrawContent& content, const Affine& world, const Tint& tint) {
        holdSharpeningPastBudget();
        DrawnQuad q;
        if (!quad(content, world, tint, q)) return;
        if (backdrop_)
            frameQuads_.push_back(q);
        else
            submit(q);
    };
    walk(root, screen(outputWidth, outputHeight, logicalWidth, logicalHeight), Tint{}, false, draw);
    // The switch is static in Bitmap, so left on it would also hold sharpening for callers outside
    // this frame.
    Bitmap::holdSharpening(false);
    if (backdrop_) backdrop_->draw(frameQuads_, outputWidth, outputHeight, [this](const DrawnQuad& q) { submit(q); });
    if (frame_ % kTextureIdleFrames == 0) evictUnused();
}

void Renderer::prepare(DisplayObject& root, int outputWidth, int outputHeight, int logicalWidth, int logicalHeight) {
    auto nothing = [](const DrawContent&, const Affine&, const Tint&) {};
    // The visitor does nothing; the work is done by the node.content(scale) call that walk() makes
    // for it.
    walk(root, screen(outputWidth, outputHeight, logicalWidth, logicalHeight), Tint{}, true, nothing);
}

Renderer::Affine Renderer::screen(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight) {
    const Letterbox box = Letterbox::fit(outputWidth, outputHeight, logicalWidth, logicalHeight);
    return {box.scale, 0, 0, box.scale, box.offsetX, box.offsetY};
}

template <class Visit>
void Renderer::walk(DisplayObject& node, const Affine& parent, const Tint& parentTint, bool transparentToo, Visit& visit) {
    const double radians = node.rotation * M_PI / 180.0;
    const double cs = std::cos(radians), sn = std::sin(radians);
    // Scale applies before rotation: with scaleX 2 and a turn of 90 degrees, (1, 0) goes to (0, 2)
    // and is then moved by the node's x and y.
    const Affine local{cs * node.scaleX, sn * node.scaleX, -sn * node.scaleY, cs * node.scaleY, node.x, node.y};
    const Affine world = parent.then(local);
    const ColorTransform& ct = node.colorTransform;
    const Tint tint{parentTint.r * ct.redMultiplier, parentTint.g * ct.greenMultiplier, parentTint.b * ct.blueMultiplier,
                    parentTint.a * ct.alphaMultiplier * node.alpha};
    // This cuts off the children too: their alpha is multiplied by this one, and their content
    // need not be made.
    if (tint.a <= 0.0 && !transparentToo) return;

    // Pictures drawn larger than their own density ask for sharper pixels for the same rectangle.
    const double scale = std::sqrt(std::abs(world.a * world.d - world.b * world.c));
    // The scale is the square root of the area factor, so a node stretched 2 by 8 is asked for
    // density 4. Visiting it before its children puts them on top.
    visit(node.content(scale), world, tint);
    // Children may be detached while we walk (never during drawing in this game, but copy to stay safe).
    for (size_t i = 0; i < node.children().size(); ++i) walk(*node.children()[i], world, tint, transparentToo, visit);
}

// Once this frame has spent its time sharpening, the pictures after are drawn as they are, sharpened later.
void Renderer::holdSharpeningPastBudget() const {
    // Without the count check, a frame already past its budget for other reasons would sharpen
    // nothing, and so might each one after it.
    if (sharpeningMs_ > 0 && Bitmap::sharpenings() > sharpeningsBefore_ &&
        1e3 * double(SDL_GetPerformanceCounter() - frameStart_) / double(SDL_GetPerformanceFrequency()) > sharpeningMs_)
        Bitmap::holdSharpening(true);
}

bool Renderer::quad(const DrawContent& content, const Affine& world, const Tint& tint, DrawnQuad& q) {
    if (!content.image || content.image->width() <= 0 || content.image->height() <= 0) return false;
    const Image& pixels = content.pixels ? *content.pixels : *content.image;
    q.texture = texture(pixels, content.smoothing || content.pixels);
    if (!q.texture) return false;
    q.image = &pixels;
    // The size comes from content.image even when content.pixels supplies the texture, so denser
    // pixels fill the same rectangle.
    const double w = content.width > 0 ? content.width : content.image->logicalWidth();
    const double h = content.height > 0 ? content.height : content.image->logicalHeight();
    const SDL_Color color{channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a)};
    // Corners run round the edge from (0, 0) by (w, 0) and (w, h) to (0, h); the triangle indices
    // in submit() and the area sum rely on that order.
    const double xs[4] = {0, w, w, 0}, ys[4] = {0, 0, h, h};
    const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        SDL_Vertex& v = q.vertices[i];
        world.apply(content.offsetX + xs[i], content.offsetY + ys[i], v.position.x, v.position.y);
        v.color = color;
        v.tex_coord = SDL_FPoint{us[i], vs[i]};
    }
    return true;
}

// The backdrop cache calls back here too, so quads_ and the capture hold what it passes on, not
// what was gathered.
void Renderer::submit(const DrawnQuad& q) {
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(target_, q.texture, q.vertices, 4, indices, 6);
    ++quads_;
    if (capture_) captured_.push_back(q);
}

SDL_Texture* Renderer::texture(const Image& image, bool smoothing) {
    CachedTexture& cached = textures_[image.id()];
    if (cached.texture && cached.version != image.version()) {
        SDL_DestroyTexture(cached.texture);
        cached.texture = nullptr;
    }
    if (!cached.texture) {
        cached.texture = SDL_CreateTexture(target_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
        if (!cached.texture) {
            // Removes the empty entry that the lookup above added, so eviction meets no null
            // texture and the next draw tries again.
            textures_.erase(image.id());
            return nullptr;
        }
        SDL_UpdateTexture(cached.texture, nullptr, image.pixels(), image.width() * 4);
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        cached.version = image.version();
        cached.scaleMode = -1;
    }
    const int mode = smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    if (cached.scaleMode != mode) {
        SDL_SetTextureScaleMode(cached.texture, static_cast<SDL_ScaleMode>(mode));
        cached.scaleMode = mode;
    }
    cached.lastUsed = frame_;
    return cached.texture;
}

void Renderer::evictUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kTextureIdleFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}
