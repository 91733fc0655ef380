/*
 * A display node that shares ownership of its picture and takes its size and draw content from it;
 * with no picture it measures 0 by 0 and hands on a null image.
 */
#pragma once
#include <memory>

#include "Host/DisplayObject.h"
#include "Host/Image.h"

// Draws one picture at its local origin. Pictures may be shared between bitmaps.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<const Image> image = nullptr) : image_(std::move(image)) {}

    const std::shared_ptr<const Image>& image() const { return image_; }
    void setImage(std::shared_ptr<const Image> image) { image_ = std::move(image); }

    bool smoothing = false;

    double width() const { return image_ ? image_->logicalWidth() * scaleX : 0.0; }
    double height() const { return image_ ? image_->logicalHeight() * scaleY : 0.0; }

    // Hands out a bare pointer, good only while this bitmap or another owner holds the picture;
    // setImage() may free it.
    DrawContent content() override { return {image_.get(), 0.0, 0.0, smoothing}; }

private:
    std::shared_ptr<const Image> image_;
};
