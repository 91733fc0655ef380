/*
 * Checks how grid cells fade, clamp and glow over an exact number of frames, and how positions map
 * to cells. The fixture first brings the grid to black with no glow, so each expected value can be
 * worked out from zero. Colours walk to a target by the cell's fade speed, while glows keep their
 * own alpha and either pulse steadily or fade out. Calls that set a colour or a glow act on the
 * cell at once, and stepping the game moves the fades on.
 */
#include <gtest/gtest.h>

#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/Grid.h"
#include "game/core/GridCell.h"
#include "game/run/Sequencer.h"
#include "GameHarness.h"

namespace {
// A quiet grid: the menu's own painting is stopped so that only the test touches the cells.
struct QuietGrid : GameHarness {
    QuietGrid() {
        step();
        manager().runPlanned = false;
        // The speed set here fixes the frame counts in the fade tests. Target and colour are both
        // made black, or the cells would start walking again as soon as frames run.
        grid().setCellFadeSpeedAll(0.033);
        grid().setCellTargetColorAll(0, 0, 0);
        grid().setColorAll(0, 0, 0);
        grid().hideGlow();
        // Hiding a glow starts a fade, so frames have to pass before the cells are free of it.
        step(40);
    }
    Grid& grid() { return ctx().grid; }
};
}  // namespace

TEST(Grid, AFadeFromZeroToOneTakesExactlyThirtyOneFrames) {
    QuietGrid game;
    game.grid().setCellTargetColor(2, 5, 1, 0.5, 0);
    game.step(30);
    EXPECT_LT(game.color(2, 5).red, 1);
    // Green needs 16 steps, since 15 give only 0.495, and then stops at exactly 0.5 instead of
    // stepping past it to 0.528.
    EXPECT_EQ(game.color(2, 5).green, 0.5);  // channels finish on their own
    game.step();
    EXPECT_EQ(game.color(2, 5).red, 1);
    EXPECT_EQ(game.color(2, 5).blue, 0);
}

TEST(Grid, ACellWithFadingOffKeepsItsColour) {
    QuietGrid game;
    game.grid().setCellFading(3, 3, false);
    game.grid().setColor(3, 3, 0.4, 0.4, 0.4);
    // With fading on, 0.4 would reach the black target in 13 frames, so 50 unchanged frames show
    // the switch works. Turned on again, one step gives 0.4 - 0.033 = 0.367.
    game.step(50);
    EXPECT_EQ(game.color(3, 3).red, 0.4);
    game.grid().setCellFading(3, 3, true);
    game.step();
    EXPECT_NEAR(game.color(3, 3).red, 0.367, 1e-9);
}

TEST(Grid, ColoursAreClampedAndOutsideCellsIgnored) {
    QuietGrid game;
    Grid& grid = game.grid();
    grid.setColor(0, 0, 2, -1, 0.5);
    EXPECT_EQ(game.color(0, 0).red, 1);
    EXPECT_EQ(game.color(0, 0).green, 0);
    grid.addColor(0, 0, 0, 0, 0.7);
    EXPECT_EQ(game.color(0, 0).blue, 1);
    // The grid is 9 columns by 16 rows, so these are the first cells past each edge. The setters
    // must simply return; getColor answers null, which callers have to check.
    for (auto [x, y] : {std::pair{9, 0}, {0, 16}, {-1, 3}, {4, -1}}) {
        grid.setColor(x, y, 1, 1, 1);
        grid.addColor(x, y, 1, 1, 1);
        grid.setCellTargetColor(x, y, 1, 1, 1);
        grid.setCellFading(x, y, false);
        grid.setCellFadeSpeed(x, y, 1);
        grid.addCellGlow(x, y);
        grid.hideCellGlow(x, y);
        grid.setCellGlowAlpha(x, y, 1);
        EXPECT_EQ(grid.getColor(x, y), nullptr);
    }
}

TEST(Grid, CellIndicesOfPositions) {
    // Cells are 40 wide and high. Positions round down, not towards zero, so -0.1 gives -1 and not
    // cell 0. Results are not limited to the grid: 640 gives 16 even for a column.
    const std::pair<double, int> cases[] = {{0, 0}, {39.9, 0}, {40, 1}, {359.9, 8}, {-0.1, -1}, {639.9, 15}, {640, 16}};
    for (auto [position, index] : cases) {
        EXPECT_EQ(Grid::columnAt(position), index) << position;
        EXPECT_EQ(Grid::rowAt(position), index) << position;
    }
}

TEST(Grid, ASparkleFlashesAndFadesOutCompletely) {
    QuietGrid game;
    GridCell& cell = game.cell(4, 4);
    game.grid().addCellGlow(4, 4);  // a steady glow first
    game.step(10);
    game.grid().sparkleGlow(4, 4);
    EXPECT_EQ(cell.glowAlpha(), 1);
    // From full alpha, 30 steps of 0.033 would leave 0.01 and the 31st ends it. The steady glow
    // from before does not come back, and the hide flag is cleared for the next glow.
    const int frames = game.stepUntil([&] { return !cell.isGlowOnScreen(); }, 100);
    EXPECT_EQ(frames, 31);
    EXPECT_FALSE(cell.isGlowHide);
}

TEST(Grid, SteadyGlowsPulseAndObeyTheFadingOutFlag) {
    QuietGrid game;
    GridCell& cell = game.cell(1, 1);
    game.grid().addCellGlow(1, 1);
    // The pulse rises 0.005 a frame, so 120 frames reach 0.6.
    game.step(120);
    EXPECT_NEAR(cell.glowAlpha(), 0.6, 1e-9);  // first peak
    game.step(1);
    EXPECT_NEAR(cell.glowAlpha(), 0.6, 1e-9);  // the turn
    game.step(1);
    EXPECT_NEAR(cell.glowAlpha(), 0.595, 1e-9);

    // A steady glow asked for while the last one still fades out goes with it.
    game.grid().hideCellGlow(1, 1);
    game.step(2);
    game.grid().addCellGlow(1, 1);
    game.step(1);
    EXPECT_FALSE(cell.isGlowOnScreen());

    // Once it has gone completely, a new steady glow pulses normally, even with hideGlow in between.
    game.grid().hideGlow();
    game.grid().addCellGlow(1, 1);
    // Thirty frames at 0.005 give 0.15, so the pulse started again from zero.
    game.step(30);
    EXPECT_TRUE(cell.isGlowOnScreen());
    EXPECT_NEAR(cell.glowAlpha(), 0.15, 1e-9);
}
