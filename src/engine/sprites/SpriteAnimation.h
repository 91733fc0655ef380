#pragma once
#include <memory>

#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrames.h"
#include "engine/Defs.h"

// A sprite that plays a multi-frame picture, one frame every second game frame (30 a second), looping
// `repeate` more times (-1: for ever).
class SpriteAnimation : public Sprite {
public:
    SpriteAnimation(EngineContext& ctx, const std::string& name, bool screenSize = false, bool transparent = false,
                 bool empty = true);

    void setRepeats(int repeat) { repeate = repeat; }
    void play();
    void stop() { isPlaying = false; }
    void update() override;
    void destroy() override;

    int currentFrame = 0;
    int totalFrames = 0;
    bool isPlaying = false;
    int repeate = 0;

private:
    void showFrame();

    std::shared_ptr<const SpriteFrames> bmpFrames_;  // shared by every animation of the same picture
    double time_ = 0;
    double delay_ = Defs::animationTimeStep;
};
