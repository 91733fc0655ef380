#include "platform/Bitmap.h"

#include <cmath>

namespace {
// Densities in quarter steps, so that resizing a window does not render every picture again and again.
double quantised(double density) { return std::max(1.0, std::round(density * 4) / 4); }
}  // namespace

DrawContent Bitmap::content(double density) {
    DrawContent c{image_.get(), 0.0, 0.0, smoothing};
    const double wanted = quantised(density);
    if (!sharpener_ || !image_ || wanted <= image_->density()) return c;
    if (!sharp_ || sharpDensity_ != wanted) {
        sharp_ = sharpener_(wanted);
        sharpDensity_ = wanted;
    }
    c.pixels = sharp_.get();
    return c;
}
