#pragma once
#include "engine/FrameTimer.h"
#include "game/minigames/MiniGame.h"

class Sound;

// Start begins a later turn; Pause shows the cups over the creature, Down lowers them, then a swap
// (Swap) follows each wait (BetweenSwaps) until the Choice, and Up lifts them for the verdict.
enum class ThimblesPhase { Start = 1, Pause = 10, Down = 11, BetweenSwaps = 12, Swap = 13, Choice = 14, Up = 15 };

// Thimbles: three cups come down, the middle one over the creature, and swap places pairwise; the player
// taps the cup that hides it. Two right choices win, a wrong one loses.
class ThimblesGame : public PhasedMiniGame<ThimblesPhase> {
public:
    using Phase = ThimblesPhase;
    static constexpr int CREATURE_ROW = 9;
    static constexpr int RAISED_Y = 6;
    static constexpr int LOWERED_Y = 8;
    static constexpr int DOWN = 0;
    static constexpr int UP = 1;
    static constexpr double delayShow = 0.4;
    static constexpr double delayMove = 0.5;

    explicit ThimblesGame(GameContext& context);
    void onActivate(Report cause) override;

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
    void onStart() override;
    void play() override;
    void choose();
    void verdict();
    bool thimblesUpDown(int direction);  // true when the cups have arrived
    bool shuffle();                      // true when the turn's swaps are all made
    bool drawShuffle();                  // true at the end of the swap
    void showThimbles();
    void paintCup(int x, int y);
    void clearCell(int x, int y);

    Sound* sndMove;
};
