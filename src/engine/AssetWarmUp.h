#pragma once
#include <functional>
#include <string>
#include <vector>

class AssetLibrary;
struct EngineContext;

// Prepares what later screens will draw, so that no screen's first frame waits for it: each frame of the
// named animations rasterised, then those frames cut, then the named pictures. Rasterising goes to the
// asset library's background thread where there is one; the rest is done one piece a frame. What a
// screen needs before its turn here is prepared on the spot, as it would be without this.
class AssetWarmUp {
public:
    AssetWarmUp(EngineContext& ctx, const std::vector<std::string>& animations, const std::vector<std::string>& pictures);

    void add(std::function<void()> piece);  // after the pictures
    void step();  // one piece; nothing once all are ready
    bool done() const;

private:
    void addPicture(std::function<void()> piece);  // in the background, or as a piece

    AssetLibrary* assets_;
    std::vector<std::function<void()>> pieces_;
    size_t next_ = 0;
};
