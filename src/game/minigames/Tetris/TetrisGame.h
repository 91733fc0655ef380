#pragma once
#include <array>

#include "engine/Color.h"
#include "engine/FrameTimer.h"
#include "game/core/GridSize.h"
#include "game/minigames/common/TileField.h"
#include "game/minigames/MiniGame.h"

class Sound;

// Pick takes presses; Fall drops the stack into the gaps, then it rises. Start waits out the first second.
enum class TetrisPhase { Start = 1, Pick = 2, Fall = 3 };

// Tetris: a stack of yellow, blue and orange cells below a red line. Tapping a group of two or more
// touching cells of one colour removes it and refills the draining bar; the stack then closes its gaps
// and rises by a row. A full bar wins; an empty bar or the stack reaching the red line loses.
class TetrisGame : public PhasedMiniGame<TetrisPhase> {
public:
    using Phase = TetrisPhase;
    static constexpr int FIELD_START_Y = 3;  // field row 0 is the red line
    static constexpr int FIELD_WIDTH = kGridColumns;
    static constexpr int FIELD_HEIGHT = kGridRows - FIELD_START_Y;
    static constexpr double delayPrepare = 1;
    static constexpr double delayRemoveAnim = 0.21;
    static constexpr double delayFall = 0.07;

    using Field = TileField<FIELD_WIDTH, FIELD_HEIGHT>;
    static constexpr int EMPTY = Field::EMPTY;

    explicit TetrisGame(GameContext& context);
    void onActivate(Report cause) override;

    // The bar's drain per frame at a level and its gain for removing a group of n cells.
    static double drainPerFrame(int level) { return 0.00007 + 0.00004 * level; }
    static double gainFor(int n) { return 0.0001 + 0.0003 * n * n; }

    const std::array<Color, 3> arrColor{Color(1, 1, 0), Color(0, 0.6, 1), Color(0.98, 0.5, 0)};
    Field tileArray{};
    bool isFallDown = false;

private:
    void onStart() override;
    void play() override;
    void onCreate();
    void turn();  // the bar drains, then a press, the fall or the rise
    void pickTile();
    void fallDown();
    bool moveToTop();
    void addBottomLine();
    void showTile(int row, int column);   // colour and target at once
    void showEmpty(int row, int column);  // the emptied background, at once

    FrameTimer timerPrepare_{delayPrepare};
    FrameTimer timerRemoveAnim_{delayRemoveAnim};
    FrameTimer timerFall_{delayFall};
    Sound* sndDeleteBlock;
};
