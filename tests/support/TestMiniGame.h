#pragma once
#include "game/run/HeroState.h"

// A mini-game that exists only in the tests: it ends when told to, and notes what it saw.
class TestMiniGame : public HeroState {
public:
    TestMiniGame() : HeroState("HeroStateTestGame") { infoText = "Find Zubo"; }
    void activate() override;
    void update() override;

    bool finishWith = false;
    bool finishNow = false;
    int framesPlayed = 0;
    int tapsSeen = 0;
    int doneCalls = 0;
    int startFrames = 0;  // frames in which play began
    void done(bool won) override;
};
