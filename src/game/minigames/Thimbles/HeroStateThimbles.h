#pragma once
#include "engine/FrameTimer.h"
#include "game/run/HeroState.h"

class Sound;

// Thimbles: three cups come down, the middle one over the creature, and swap places pairwise; the player
// taps the cup that hides it. Two right choices win, a wrong one loses.
class HeroStateThimbles : public HeroState {
public:
    // Phases kept in `state`; GAME_START starts a later turn.
    static constexpr int PHASE_PAUSE = 10;
    static constexpr int PHASE_DOWN = 11;
    static constexpr int PHASE_BETWEEN_SWAPS = 12;
    static constexpr int PHASE_SWAP = 13;
    static constexpr int PHASE_CHOICE = 14;
    static constexpr int PHASE_UP = 15;

    static constexpr int HERO_ROW = 9;
    static constexpr int RAISED_Y = 6;
    static constexpr int LOWERED_Y = 8;
    static constexpr int DOWN = 0;
    static constexpr int UP = 1;
    static constexpr double delayShow = 0.4;
    static constexpr double delayMove = 0.5;

    HeroStateThimbles();
    void activate() override;
    void update() override;
    void setStartParams() override {}

    int shuffleY = RAISED_Y;
    int shuffleCounter = 0;
    int maxShuffleCounter = 5;
    int animationID = 0;     // 0: columns 2 and 4; 1: columns 4 and 6
    int animationClock = 0;  // 0: steps run 1..4; 1: steps run 3..0
    int animationIteration = 0;
    int currIDX = 0;
    FrameTimer timeShow{delayShow};
    FrameTimer timeMove{delayMove};
    FrameTimer timeShuffleAnimation{0.1};

private:
    void choose();
    void verdict();
    bool thimblesUpDown(int direction);  // true when the cups have arrived
    bool shuffle();                      // true when the turn's swaps are all made
    bool drawShuffle();                  // true at the end of the swap
    void showThimbles();
    static void paintCup(int x, int y);
    static void clearCell(int x, int y);

    Sound* sndMove;
};
