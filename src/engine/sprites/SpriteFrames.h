#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Image.h"

class AssetLibrary;

// The frames of a multi-frame picture, each cut down to the pixels it covers plus a one-pixel transparent
// margin, with the offset of its top-left corner from the registration point.
class SpriteFrames {
public:
    static std::unique_ptr<SpriteFrames> createBmpFramesFromMC(AssetLibrary& assets, const std::string& name);
    // The trimming step alone, for a frame already drawn at (x0, y0) from the registration point.
    void addFrame(const Image& drawn, int x0, int y0);

    std::vector<std::shared_ptr<const Image>> frames;
    std::vector<int> frameXs;
    std::vector<int> frameYs;
    int totalFrames = 0;
};
