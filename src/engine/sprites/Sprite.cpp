/*
 * Registers each sprite on construction and unregisters it in destroy or the destructor, whichever
 * comes first, with registered_ preventing a second removal. The list holds a plain pointer, so it
 * must outlive the registered sprite.
 */
#include "engine/sprites/Sprite.h"

#include "engine/EngineContext.h"
#include "engine/sprites/SpriteList.h"
#include "engine/Utils.h"
#include "platform/AssetLibrary.h"
#include "platform/HostServices.h"

Sprite::Sprite(EngineContext& ctx) : sprites_(&ctx.sprites) {
    sprites_->add(this);
    registered_ = true;
}

// Delegating first means the destructor still unregisters the sprite if rasterising throws.
Sprite::Sprite(EngineContext& ctx, const std::string& picture, Pixels pixels) : Sprite(ctx) {
    if (picture.empty()) return;
    bitmap_ = Utils::rasterize(*ctx.host.assets, picture, pixels == Pixels::Transparent);
    addChild(bitmap_.get());
}

Sprite::~Sprite() {
    if (registered_) sprites_->remove(this);
}

void Sprite::setPosition(double px, double py) {
    x = px;
    y = py;
}

void Sprite::setSmoothing(bool smoothing) {
    isSmoothing = smoothing;
    if (bitmap_) bitmap_->smoothing = smoothing;
}

void Sprite::destroy() {
    if (bitmap_) {
        // The bitmap is owned here, not by the display tree, so it is detached before it is freed.
        removeChild(bitmap_.get());
        bitmap_.reset();
    }
    if (registered_) sprites_->remove(this);
    registered_ = false;
}
