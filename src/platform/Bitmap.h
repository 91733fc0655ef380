#pragma once
#include <functional>
#include <map>
#include <memory>

#include "platform/DisplayObject.h"
#include "platform/Image.h"

// Draws one picture at its local origin. Pictures may be shared between bitmaps.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<const Image> image = nullptr) : image_(std::move(image)) {}

    const std::shared_ptr<const Image>& image() const { return image_; }
    void setImage(std::shared_ptr<const Image> image) { image_ = std::move(image); }

    bool smoothing = false;

    // Renders the same picture at another density (pixels per logical unit), for sharp output on dense
    // screens; without it the picture is scaled.
    using Sharpener = std::function<std::shared_ptr<const Image>(double density)>;
    void setSharpener(Sharpener sharpener) { sharpener_ = std::move(sharpener); }

    double width() const { return image_ ? image_->logicalWidth() * scaleX : 0.0; }
    double height() const { return image_ ? image_->logicalHeight() * scaleY : 0.0; }

    DrawContent content(double density) override;

private:
    std::shared_ptr<const Image> image_;
    Sharpener sharpener_;
    double sharpDensity_ = 1.0;
    std::shared_ptr<const Image> sharp_;
};
