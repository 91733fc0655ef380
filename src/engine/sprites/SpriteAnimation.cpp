#include "engine/sprites/SpriteAnimation.h"

#include "engine/sprites/SpriteList.h"
#include "engine/EngineContext.h"
#include "platform/HostServices.h"

SpriteAnimation::SpriteAnimation(EngineContext& ctx, const std::string& name, bool screenSize, bool transparent, bool empty)
    : Sprite(ctx, name, screenSize, transparent, empty) {
    if (name.empty()) return;
    bmpFrames_ = ctx.sprites->frames(*ctx.host->assets, name);
    totalFrames = bmpFrames_->totalFrames;
    if (totalFrames == 0) return;
    bitmap_ = std::make_unique<Bitmap>();
    addChild(bitmap_.get());
    showFrame();
}

void SpriteAnimation::play() {
    if (bitmap_) isPlaying = true;
}

void SpriteAnimation::update() {
    if (!isPlaying) return;
    time_ += Defs::timeStep;
    if (time_ < delay_) return;
    time_ = 0;
    if (currentFrame < totalFrames - 1) {
        ++currentFrame;
    } else if (repeate == 0) {
        isPlaying = false;
        return;
    } else {
        currentFrame = 0;
        if (repeate != -1) --repeate;
    }
    showFrame();
}

void SpriteAnimation::showFrame() {
    if (!bitmap_ || !bmpFrames_ || currentFrame >= bmpFrames_->totalFrames) return;
    bitmap_->setImage(bmpFrames_->frames[size_t(currentFrame)]);
    bitmap_->x = bmpFrames_->frameXs[size_t(currentFrame)];
    bitmap_->y = bmpFrames_->frameYs[size_t(currentFrame)];
    bitmap_->smoothing = isSmoothing;
}

void SpriteAnimation::destroy() {
    if (parent()) parent()->removeChild(this);
    sprites_->hide(this);
    Sprite::destroy();
    bmpFrames_.reset();
    isPlaying = false;
}
