#pragma once
#include <memory>

#include "engine/Defs.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrames.h"

// A sprite that plays a multi-frame picture, one frame every second game frame (30 a second), looping
// `repeats` more times (-1: for ever). It draws its current frame itself, which is drawn and cut when it is
// first shown, not when the animation reaches it: play that is never drawn never rasterises a frame.
class SpriteAnimation : public Sprite {
public:
    SpriteAnimation(EngineContext& ctx, const std::string& name);

    void setRepeats(int times) { repeats = times; }
    void play();
    void stop() { isPlaying = false; }
    void update() override;
    void destroy() override;
    DrawContent content(double density) override;

    int currentFrame = 0;
    int totalFrames = 0;
    bool isPlaying = false;
    int repeats = 0;

private:
    std::shared_ptr<SpriteFrames> frames_;  // shared by every animation of the same picture
    double time_ = 0;
    double delay_ = Defs::animationTimeStep;
};
