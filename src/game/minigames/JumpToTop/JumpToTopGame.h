#pragma once
#include <array>

#include "engine/FrameTimer.h"
#include "game/minigames/MiniGame.h"

class Sound;

enum class JumpToTopPhase {
    Start = 1,   // a pause before the first platform
    Grow = 2,    // the platform grows
    Scroll = 3,  // the scene scrolls after a landing
};

// JumpToTop: a platform closes across row 8 while a red band rises; the creature in column 4 must have
// jumped to row 7 or above when it closes, lands on it and the scene scrolls down so that it becomes the
// new floor. Five landings win; a platform closing under the creature loses.
class JumpToTopGame : public PhasedMiniGame<JumpToTopPhase> {
public:
    using Phase = JumpToTopPhase;

    static constexpr int COLUMN = 4;
    static constexpr double flappyGravity = 1.5;
    static constexpr double flappyPower = -24.5;
    static constexpr double MAX_FALL_SPEED = 4;
    static constexpr double delayPrepare = 1;
    static constexpr double delayRandom = 0.1;
    static constexpr double delayCameraMove = 0.3;
    static constexpr int floorIDY = 12;
    static constexpr int pressIDY = 8;
    static constexpr int PRESS_FULL = 5;

    explicit JumpToTopGame(GameContext& context);
    void onActivate(Report cause) override;

    // The wall step times of a level, slowest first.
    static std::array<double, 4> pressSpeeds(int level);

    double flappyY = 380;
    double flappySpeedY = 0;
    int creatureY = 9;
    int flappyLastIDY = 9;
    bool isCanJump = false;
    int pressSize = 0;
    std::array<double, 4> arrPressSpeed{};
    int pressCurrentSpeedID = 0;
    int waterHeight = 0;
    int cameraMoveStep = 0;
    FrameTimer timerPrepare{delayPrepare};
    FrameTimer timerPress;
    FrameTimer timerRandom{delayRandom};
    FrameTimer timerCameraMove{delayCameraMove};

private:
    void onStart() override;
    void play() override;
    void grow();
    void fall();
    bool closedPlatform();  // true when it ended the frame
    void scrollStep();
    void drawScene(int step);
    void drawFloor(int offset = 0);
    void drawPress(int offset = 0);
    void drawWater();
    void paintCell(int x, int y, double r, double g, double b);  // colour and target at once

    Sound* sndJump;
    Sound* sndOk;
};
