/*
 * Keeps a picture in the sprite list from construction until destroy() or the destructor,
 * whichever comes first. It owns the bitmap that it shows as its child.
 */
#include "engine/bmp/Bmp.h"

#include "engine/bmp/BmpAnimationManager.h"
#include "engine/EngineContext.h"
#include "engine/Utils.h"
#include "platform/AssetLibrary.h"
#include "platform/HostServices.h"

Bmp::Bmp(EngineContext& ctx, const std::string& name, bool /*screenSize*/, bool transparent, bool empty)
    : sprites_(ctx.sprites) {
    sprites_->add(this);
    registered_ = true;
    // An empty one is registered too but has no bitmap, hence the null checks further down.
    if (empty || name.empty()) return;
    bitmap_ = Utils::rasterize(*ctx.host->assets, name, transparent);
    addChild(bitmap_.get());
}

Bmp::~Bmp() {
    if (registered_) sprites_->remove(this);
}

void Bmp::setPosition(double px, double py) {
    x = px;
    y = py;
}

void Bmp::setSmoothing(bool smoothing) {
    isSmoothing = smoothing;
    if (bitmap_) bitmap_->smoothing = smoothing;
}

void Bmp::destroy() {
    if (bitmap_) {
        // Detached before it is freed, as the child was added by raw pointer.
        removeChild(bitmap_.get());
        bitmap_.reset();
    }
    if (registered_) sprites_->remove(this);
    // Keeps the destructor or a second destroy() from removing it again.
    registered_ = false;
}
