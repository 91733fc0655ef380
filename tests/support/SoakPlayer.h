#pragma once
#include <cstdint>
#include <string>

#include "GameHarness.h"
#include "platform/RandomSource.h"

// A seeded random player: taps, holds and drags (also outside the screen), and now and then leaves and
// comes back to the foreground. After every frame it checks what must always hold.
class SoakPlayer {
public:
    SoakPlayer(GameHarness& game, uint64_t seed) : game_(game), dice_(seed) {}

    void play(int frames);
    // Empty while everything holds; otherwise the first broken rule and its frame.
    const std::string& failure() const { return failure_; }
    int statesSeen() const;

private:
    void act();
    void check();
    double roll() { return dice_.next(); }

    GameHarness& game_;
    RandomSource dice_;
    bool holding_ = false;
    int holdFrames_ = 0;
    bool away_ = false;
    std::string failure_;
    uint32_t seenStates_ = 0;
};
