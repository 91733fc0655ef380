#pragma once
#include "game/minigames/MiniGame.h"

// A mini-game that exists only in the tests: it ends when told to, and notes what it saw.
class TestMiniGame : public MiniGame {
public:
    explicit TestMiniGame(GameContext& context) : MiniGame(context, "HeroStateTestGame") { instruction = "Find Zubo"; }

    bool finishWith = false;
    bool finishNow = false;
    int framesPlayed = 0;
    int tapsSeen = 0;
    int doneCalls = 0;
    int startFrames = 0;  // frames in which play began

private:
    void onActivate(Report cause) override;
    void onStart() override { ++startFrames; }
    void play() override;
};
