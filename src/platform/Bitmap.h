#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/DisplayObject.h"
#include "platform/Image.h"

// Draws one picture at its local origin. Pictures may be shared between bitmaps.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<const Image> image = nullptr) : image_(std::move(image)) {}

    const std::shared_ptr<const Image>& image() const;
    void setImage(std::shared_ptr<const Image> image) {
        image_ = std::move(image);
        deferred_.reset();
    }

    bool smoothing = false;

    // Renders the same picture at another density (pixels per logical unit), for sharp output on dense
    // screens; without it the picture is scaled.
    using Sharpener = std::function<std::shared_ptr<const Image>(double density)>;
    void setSharpener(Sharpener sharpener) { sharpener_ = std::move(sharpener); }

    // The picture is rendered by the sharpener when first needed, at `density`, and is `width` x `height`
    // logical units: a bitmap never shown costs nothing, and one shown on a dense screen is rendered only
    // at the screen's density.
    void setDeferred(double density, double width, double height) { deferred_ = Deferred{density, width, height}; }

    double width() const { return logicalWidth() * scaleX; }
    double height() const { return logicalHeight() * scaleY; }

    DrawContent content(double density) override;

    // The density a picture drawn at `scale` pixels per unit is rendered at: never below 1.
    static double densityFor(double scale);
    // While held, no picture or text is rendered sharper than it was: one never rendered sharper is drawn at
    // its own density. A renderer holds sharpening once a frame has spent its time on it, so that a dense
    // screen's first frames come at once and their pictures sharpen over the frames that follow.
    static void holdSharpening(bool held) { sharpeningHeld_ = held; }
    static bool sharpeningHeld() { return sharpeningHeld_; }
    static uint64_t sharpenings() { return sharpenings_; }  // pictures and texts rendered sharper so far
    static void countSharpening() { ++sharpenings_; }

private:
    struct Deferred {
        double density, width, height;
    };
    double logicalWidth() const;
    double logicalHeight() const;
    double baseDensity() const;

    static inline bool sharpeningHeld_ = false;
    static inline uint64_t sharpenings_ = 0;

    mutable std::shared_ptr<const Image> image_;
    std::optional<Deferred> deferred_;
    Sharpener sharpener_;
    double sharpDensity_ = 1.0;
    std::shared_ptr<const Image> sharp_;
};
