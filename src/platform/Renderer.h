#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Letterbox.h"

struct SDL_Renderer;
struct SDL_Texture;
class BackdropCache;
class DisplayObject;
struct DrawContent;
struct DrawnQuad;
class Image;
struct ColorTransform;

// Draws a display tree with one textured quad per picture, composing transforms, opacity and colour
// multipliers on the way down. Textures are made from pictures on first use and dropped when unused.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void render(DisplayObject& root, int outputWidth, int outputHeight, int logicalWidth = 360, int logicalHeight = 640);
    // Asks every node in the tree, shown or transparent (a fade may be about to show it), for its content
    // at the density it would be drawn at, drawing nothing: what is made on first use (text, sharper
    // pictures) is then ready. Needs no SDL renderer, so another thread may do it while one is made.
    static void prepare(DisplayObject& root, int outputWidth, int outputHeight, int logicalWidth = 360, int logicalHeight = 640);
    int quadsDrawn() const { return quads_; }
    // Milliseconds of a frame's drawing after which pictures are no longer sharpened for the screen until
    // the next frame (see Bitmap::holdSharpening), once at least one has been; the first frame sharpens
    // none. 0, the default, never holds them.
    void setSharpeningBudget(double milliseconds) { sharpeningMs_ = milliseconds; }
    // Takes the board under the TV glass from one kept picture (see BackdropCache): a screen fills far fewer
    // pixels, each within a step of rounding of what it would have been. Off by default, so that pictures
    // saved of the game keep their exact bytes.
    void setBackdropCache(bool on);
    void forgetBackdrop();  // its kept picture was lost with the driver's drawn-into textures: made again

    // For measuring the renderer's own cost: keep the quads of the next frames, then draw the kept quads
    // straight, with nothing but SDL calls.
    void setCapture(bool on);
    void replayCaptured();
    // The corners (x0, y0, ... x3, y3) of every captured quad, in output pixels.
    std::vector<std::array<float, 8>> capturedCorners() const;
    // The output pixels the captured quads fill, each quad counted whole: the frame's overdraw.
    double capturedArea() const;

private:
    struct Affine {
        double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Affine then(const Affine& child) const;
        void apply(double x, double y, float& ox, float& oy) const;
    };
    struct Tint {
        double r = 1, g = 1, b = 1, a = 1;
    };
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
        int scaleMode = -1;
    };

    // Visits the nodes in drawing order with what each draws, where and how tinted; transparent
    // branches too only when asked.
    template <class Visit>
    static void walk(DisplayObject& node, const Affine& parent, const Tint& parentTint, bool transparentToo, Visit& visit);
    static Affine screen(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight);
    void holdSharpeningPastBudget() const;
    bool quad(const DrawContent& content, const Affine& world, const Tint& tint, DrawnQuad& q);
    void submit(const DrawnQuad& q);
    SDL_Texture* texture(const Image& image, bool smoothing);
    void evictUnused();

    SDL_Renderer* target_;
    std::unique_ptr<BackdropCache> backdrop_;
    std::vector<DrawnQuad> frameQuads_;  // this frame's, when the backdrop is cached
    std::vector<DrawnQuad> captured_;
    bool capture_ = false;
    std::unordered_map<uint64_t, CachedTexture> textures_;
    uint64_t frame_ = 0;
    int quads_ = 0;
    double sharpeningMs_ = 0;
    uint64_t frameStart_ = 0;
    uint64_t sharpeningsBefore_ = 0;  // Bitmap::sharpenings() when the frame began
};
