#include "engine/sprites/SpriteFrames.h"

#include <algorithm>
#include <cmath>

#include "engine/Defs.h"
#include "platform/AssetLibrary.h"

std::unique_ptr<SpriteFrames> SpriteFrames::createBmpFramesFromMC(AssetLibrary& assets, const std::string& name) {
    auto result = std::make_unique<SpriteFrames>();
    const int count = assets.frameCount(name);
    for (int n = 1; n <= count; ++n) {
        VectorPicture picture = assets.frame(name, n);
        // Frame pictures have whole-unit bounds, so the drawn bitmap starts at the truncated corner.
        const int x0 = int(std::trunc(picture.x)), y0 = int(std::trunc(picture.y));
        auto drawn = assets.rasterize(picture, true, Defs::mobileScreenScaleFactor);
        result->addFrame(*drawn, x0, y0);
    }
    return result;
}

void SpriteFrames::addFrame(const Image& drawn, int x0, int y0) {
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
    const int w = right - left + 2, h = bottom - top + 2;
    auto frame = std::make_shared<Image>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = left + x, sy = top + y;
            if (sx >= 0 && sy >= 0 && sx < drawn.width() && sy < drawn.height()) frame->setPixel(x, y, drawn.pixel(sx, sy));
        }
    frames.push_back(frame);
    frameXs.push_back(x0 + left);
    frameYs.push_back(y0 + top);
    totalFrames = int(frames.size());
}
