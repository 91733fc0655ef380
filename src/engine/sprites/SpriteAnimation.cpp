/*
 * Advances a frame index on a timer and hands the matching image to the display tree when asked.
 * The sprite list updates shown sprites only, so a hidden animation holds its frame.
 */
#include "engine/sprites/SpriteAnimation.h"

#include "engine/EngineContext.h"
#include "engine/sprites/SpriteList.h"
#include "platform/HostServices.h"

SpriteAnimation::SpriteAnimation(EngineContext& ctx, const std::string& name) : Sprite(ctx) {
    if (name.empty()) return;
    frames_ = ctx.sprites.frames(*ctx.host.assets, name);
    totalFrames = frames_->count();
}

void SpriteAnimation::play() {
    if (totalFrames > 0) isPlaying = true;
}

void SpriteAnimation::update() {
    if (!isPlaying) return;
    time_ += Defs::timeStep;
    if (time_ < delay_) return;
    time_ = 0;
    // With 3 frames and repeats 1, the indexes run 0, 1, 2, 0, 1, 2; the next due step stops it on
    // 2.
    if (currentFrame < totalFrames - 1) {
        ++currentFrame;
    } else if (repeats == 0) {
        isPlaying = false;
        return;
    } else {
        currentFrame = 0;
        if (repeats != -1) --repeats;
    }
}

DrawContent SpriteAnimation::content(double) {
    // Covers an empty name, a picture without frames and a destroyed animation.
    if (!frames_ || currentFrame >= frames_->count()) return {};
    const SpriteFrames::Frame& frame = frames_->frame(currentFrame);
    return {frame.image.get(), double(frame.x), double(frame.y), isSmoothing};
}

void SpriteAnimation::destroy() {
    if (parent()) parent()->removeChild(this);
    // Removal from the list does not clear isVisible; hide does.
    sprites_->hide(this);
    Sprite::destroy();
    frames_.reset();
    isPlaying = false;
}
