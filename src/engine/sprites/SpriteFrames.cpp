/*
 * Rasterises a frame on its first request, trims it to its covered pixels and stores the result
 * for later calls. The offset is adjusted with the trimming, so the picture stays in place.
 */
#include "engine/sprites/SpriteFrames.h"

#include <algorithm>
#include <cmath>

#include "engine/Defs.h"
#include "platform/AssetLibrary.h"

// The count is read through name_ because name has been moved from; name_ is declared before
// frames_, so it is ready.
SpriteFrames::SpriteFrames(AssetLibrary& assets, std::string name)
    : assets_(&assets), name_(std::move(name)), frames_(size_t(assets.frameCount(name_))) {}

const SpriteFrames::Frame& SpriteFrames::frame(int index) {
    // The vector is never resized, so returned references last as long as this object. The index
    // is not checked and must be below count().
    Frame& frame = frames_[size_t(index)];
    if (!frame.image) {
        const VectorPicture& picture = assets_->frame(name_, index + 1);
        // Frame pictures have whole-unit bounds, so the drawn bitmap starts at the truncated corner.
        const auto drawn = assets_->rasterize(picture, true, Defs::mobileScreenScaleFactor);
        frame = cut(*drawn, int(std::trunc(picture.x)), int(std::trunc(picture.y)));
    }
    return frame;
}

SpriteFrames::Frame SpriteFrames::cut(const Image& drawn, int x0, int y0) {
    // The bounds start inside out, so the first covered pixel sets all four; right staying at -1
    // means none was found.
    int left = drawn.width(), top = drawn.height(), right = -1, bottom = -1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (Image::alpha(drawn.pixel(x, y)) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) left = top = 0, right = bottom = -1;  // nothing drawn: a small empty frame
    left -= 1;
    top -= 1;
    // If columns 3 to 5 are covered, left is now 2 and w is 5, giving columns 2 to 6. An empty
    // frame comes out 2 by 2.
    const int w = right - left + 2, h = bottom - top + 2;
    auto image = std::make_shared<Image>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = left + x, sy = top + y;
            // The margin can fall outside the drawing, as when left is -1, and those pixels have
            // no source.
            if (sx >= 0 && sy >= 0 && sx < drawn.width() && sy < drawn.height()) image->setPixel(x, y, drawn.pixel(sx, sy));
        }
    return {std::move(image), x0 + left, y0 + top};
}
