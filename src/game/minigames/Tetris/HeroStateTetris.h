#pragma once
#include <array>

#include "engine/Color4V.h"
#include "engine/FrameTimer.h"
#include "game/run/HeroState.h"

class Sound;

// Tetris: a stack of yellow, blue and orange cells below a red line. Tapping a group of two or more
// touching cells of one colour removes it and refills the draining bar; the stack then closes its gaps
// and rises by a row. A full bar wins; an empty bar or the stack reaching the red line loses.
class HeroStateTetris : public HeroState {
public:
    static constexpr int FIELD_WIDTH = 9;
    static constexpr int FIELD_HEIGHT = 13;
    static constexpr int FIELD_START_Y = 3;  // field row 0 is the red line
    static constexpr int EMPTY = -1;
    static constexpr int STATE_PICK = 2;
    static constexpr int STATE_FALL = 3;  // dropping into the gaps, then the rise
    static constexpr double delayPrepare = 1;
    static constexpr double delayRemoveAnim = 0.21;
    static constexpr double delayFall = 0.07;

    using Field = std::array<std::array<int, FIELD_WIDTH>, FIELD_HEIGHT>;  // [row][column]

    HeroStateTetris();
    void activate() override;
    void update() override;

    // The bar's drain per frame at a level and its gain for removing a group of n cells.
    static double drainPerFrame(int level) { return 0.00007 + 0.00004 * level; }
    static double gainFor(int n) { return 0.0001 + 0.0003 * n * n; }

    const std::array<Color4V, 3> arrColor{Color4V(1, 1, 0), Color4V(0, 0.6, 1), Color4V(0.98, 0.5, 0)};
    Field tileArray{};
    bool isFallDown = false;

private:
    void onCreate();
    void play();
    void pickTile();
    int findSameColor(int row, int column, int colour);
    void floodFill(int row, int column, int colour);
    void fallDown();
    bool moveToTop();
    void addBottomLine();
    bool findHoles() const;
    int holesBelow(int row, int column) const;
    void showTile(int row, int column);   // colour and target at once
    void showEmpty(int row, int column);  // the emptied background, at once

    Field arrToFind{};
    FrameTimer timerPrepare_{delayPrepare};
    FrameTimer timerRemoveAnim_{delayRemoveAnim};
    FrameTimer timerFall_{delayFall};
    Sound* sndDeleteBlock;
};
