#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Image.h"

class AssetLibrary;

// The frames of a multi-frame picture, each cut down to the pixels it covers plus a one-pixel transparent
// margin, with the offset of its top-left corner from the registration point. A frame is drawn and cut
// when first asked for, so an animation's first frame costs one frame's drawing, not all of them.
class SpriteFrames {
public:
    struct Frame {
        std::shared_ptr<const Image> image;  // null until the frame is cut
        int x = 0, y = 0;
    };

    SpriteFrames(AssetLibrary& assets, std::string name);  // counts the frames; draws none

    int count() const { return int(frames_.size()); }
    const Frame& frame(int index);  // index counts from 0

    // The trimming step alone, for a frame already drawn at (x0, y0) from the registration point.
    static Frame cut(const Image& drawn, int x0, int y0);

private:
    AssetLibrary* assets_;
    std::string name_;
    std::vector<Frame> frames_;
};
