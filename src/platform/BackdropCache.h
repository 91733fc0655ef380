#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct DrawnQuad;
class Image;

// Draws a frame's quads, taking its backdrop from one kept picture when the frame begins with pictures that
// tile the rectangle of a black veil drawn later (the board under the TV glass). The kept picture is the
// tiles drawn white with the veil over them; each tile is then its part of it in the tile's tint, so the
// veil is filled again only over the tiles something else is drawn on, and a black tile costs nothing.
// The kept picture is made again when a tile or the veil moves or changes its picture, once that holds for
// two frames running; until then the quads are drawn as they come.
class BackdropCache {
public:
    explicit BackdropCache(SDL_Renderer* target);
    ~BackdropCache();
    BackdropCache(const BackdropCache&) = delete;
    BackdropCache& operator=(const BackdropCache&) = delete;

    using Submit = std::function<void(const DrawnQuad&)>;
    void draw(const std::vector<DrawnQuad>& quads, int outputWidth, int outputHeight, const Submit& submit);

    struct Rect {
        float x0, y0, x1, y1;
        bool operator==(const Rect&) const = default;
    };

private:
    struct Placed {  // what the kept picture depends on, of one tile or the veil
        uint64_t image, version;
        Rect rect;
        uint32_t color;
        bool operator==(const Placed&) const = default;
    };
    struct Layout {  // the frame's tiles are quads [0, tiles); its veil is quad `veil`
        size_t tiles = 0, veil = 0;
    };

    bool find(const std::vector<DrawnQuad>& quads, Layout& layout);
    bool isBlack(const Image& image);
    bool keep(const std::vector<DrawnQuad>& quads, const Layout& layout, int outputWidth, int outputHeight);
    bool tilesOverlap(const Layout& layout) const;  // of the layout in key_
    bool make(const std::vector<DrawnQuad>& quads, const Layout& layout);
    void drawKept(const std::vector<DrawnQuad>& quads, const Layout& layout, const Submit& submit);

    enum class State { New, Kept, Unusable };  // of the layout in key_

    SDL_Renderer* target_;
    SDL_Texture* kept_ = nullptr;
    int keptWidth_ = 0, keptHeight_ = 0;
    int outputWidth_ = 0, outputHeight_ = 0;  // the output the key was taken for
    std::vector<Placed> key_;              // the tiles, then the veil, of the last frame
    std::vector<Placed> frameKey_;         // this frame's, kept to spare allocations
    State state_ = State::New;
    std::unordered_map<uint64_t, std::pair<uint64_t, bool>> black_;  // image id -> version, all black
    std::vector<char> covered_;                                      // per tile: something drawn on it
};
