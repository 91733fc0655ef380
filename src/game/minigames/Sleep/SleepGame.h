#pragma once
#include "engine/FrameTimer.h"
#include "game/minigames/MiniGame.h"

// Sleep: do not touch the screen for five seconds while colour bursts light up around the sleeping
// creature; any press wakes it and loses.
class SleepGame : public MiniGame {
public:
    explicit SleepGame(GameContext& context);
    void onActivate(Report cause) override;

    static constexpr double delaySleep = 5;
    static constexpr double delayRandom = 0.3;
    double timerSleep = 0;

private:
    void onStart() override;
    void play() override;
    void burst();
    FrameTimer timerRandom_{delayRandom};
};
