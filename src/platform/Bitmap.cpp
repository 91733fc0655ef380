#include "platform/Bitmap.h"

#include <algorithm>
#include <cmath>

// Quarter steps, so that resizing a window does not render every picture again and again.
double Bitmap::densityFor(double scale) { return std::max(1.0, std::round(scale * 4) / 4); }

const std::shared_ptr<const Image>& Bitmap::image() const {
    if (deferred_ && !image_ && sharpener_) image_ = sharpener_(deferred_->density);
    return image_;
}

double Bitmap::logicalWidth() const {
    if (image_) return image_->logicalWidth();
    return deferred_ ? deferred_->width : 0.0;
}

double Bitmap::logicalHeight() const {
    if (image_) return image_->logicalHeight();
    return deferred_ ? deferred_->height : 0.0;
}

double Bitmap::baseDensity() const {
    if (image_) return image_->density();
    return deferred_ ? deferred_->density : 1.0;
}

DrawContent Bitmap::content(double density) {
    const double wanted = densityFor(density);
    if (!sharpener_ || (!image_ && !deferred_) || wanted <= baseDensity()) return {image().get(), 0.0, 0.0, smoothing};
    if (!sharp_ && sharpeningHeld_) return {image().get(), 0.0, 0.0, smoothing};
    if ((!sharp_ || sharpDensity_ != wanted) && !sharpeningHeld_) {
        sharp_ = sharpener_(wanted);
        sharpDensity_ = wanted;
        ++sharpenings_;
    }
    // Drawn in the logical rectangle of the picture at its own density, whichever was rendered.
    return {image_ ? image_.get() : sharp_.get(), 0.0, 0.0, smoothing, sharp_.get(), logicalWidth(), logicalHeight()};
}
