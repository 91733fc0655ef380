#include "engine/sprites/SpriteAnimation.h"

#include "engine/EngineContext.h"
#include "engine/sprites/SpriteList.h"
#include "platform/HostServices.h"

SpriteAnimation::SpriteAnimation(EngineContext& ctx, const std::string& name) : Sprite(ctx) {
    if (name.empty()) return;
    frames_ = ctx.sprites.frames(*ctx.host.assets, name);
    totalFrames = frames_->totalFrames;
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
    } else if (repeats == 0) {
        isPlaying = false;
        return;
    } else {
        currentFrame = 0;
        if (repeats != -1) --repeats;
    }
    showFrame();
}

void SpriteAnimation::showFrame() {
    if (!bitmap_ || !frames_ || currentFrame >= frames_->totalFrames) return;
    bitmap_->setImage(frames_->frames[size_t(currentFrame)]);
    bitmap_->x = frames_->frameXs[size_t(currentFrame)];
    bitmap_->y = frames_->frameYs[size_t(currentFrame)];
    bitmap_->smoothing = isSmoothing;
}

void SpriteAnimation::destroy() {
    if (parent()) parent()->removeChild(this);
    sprites_->hide(this);
    Sprite::destroy();
    frames_.reset();
    isPlaying = false;
}
