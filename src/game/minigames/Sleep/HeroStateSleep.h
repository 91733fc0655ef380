#pragma once
#include "engine/FrameTimer.h"
#include "game/run/HeroState.h"

// Sleep: do not touch the screen for five seconds while colour bursts light up around the sleeping
// creature; any press wakes it and loses.
class HeroStateSleep : public HeroState {
public:
    HeroStateSleep();
    void activate() override;
    void update() override;

    static constexpr double delaySleep = 5;
    static constexpr double delayRandom = 0.3;
    double timerSleep = 0;

private:
    void burst();
    FrameTimer timerRandom_{delayRandom};
};
