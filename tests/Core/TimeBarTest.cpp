/*
 * Checks the time bar in row 0 of the grid, both its numbers and the cells it colours. The bar
 * keeps a target value and a shown value: set() moves both at once, add() changes the value and
 * blinks the columns crossed, update() lets the shown one follow, and draw() gives the cells their
 * target colours. The tests call these directly, without running frames, so no fade alters the
 * colours before they are read.
 */
#include <gtest/gtest.h>

#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/Grid.h"
#include "game/core/TimeBar.h"
#include "game/run/Sequencer.h"
#include "GameHarness.h"

namespace {
struct Bar : GameHarness {
    Bar() {
        step();
        manager().runPlanned = false;
        ctx().grid.setColorAll(0, 0, 0);
    }
    TimeBar& timeBar() { return ctx().timeBar; }
    // Which columns of row 0 blinked to the given colour.
    std::string blinked(double r, double g, double b) {
        // One character for each of the nine columns, '#' where the colour matches exactly.
        std::string s;
        for (int c = 0; c < 9; ++c) {
            const Color& k = color(c, 0);
            s += (k.red == r && k.green == g && k.blue == b) ? '#' : '.';
        }
        return s;
    }
};
}  // namespace

TEST(TimeBar, SizesAreClampedWithoutBlinks) {
    Bar game;
    game.timeBar().set(1.2);
    EXPECT_EQ(game.timeBar().value, 1);
    game.timeBar().set(-1);
    EXPECT_EQ(game.timeBar().value, 0);
    EXPECT_EQ(game.blinked(1, 1, 1), ".........");
}

TEST(TimeBar, ChangesBlinkTheColumnsTheyCross) {
    struct Case {
        double from, change;
        double r, g, b;
        const char* columns;
    };
    // A column is a ninth of the bar. From 0 to 0.5 reaches 4.5 columns, so columns 0 to 4 blink;
    // from 1 down to 0.66 reaches 5.94, so 5 to 8 do; 0.3 less 0.5 stops at 0, and 2.7 columns
    // make 0 to 2.
    const Case cases[] = {
        {0, 0.5, 1, 1, 1, "#####...."},
        {1, -0.34, 1, 0, 0, ".....####"},
        {0.9, 0.5, 1, 1, 1, "........."},  // to the top: shown full at once, so no white
        {0.5, 0.5, 1, 1, 1, "........."},  // exactly to the top, as two halves fill it
        {0.3, -0.5, 1, 0, 0, "###......"},
    };
    Bar game;
    for (const Case& c : cases) {
        // Clears the blinks of the case before, which would otherwise be counted again.
        game.ctx().grid.setColorAll(0, 0, 0);
        game.timeBar().set(c.from);
        game.timeBar().add(c.change);
        EXPECT_EQ(game.blinked(c.r, c.g, c.b), c.columns) << c.from << " " << c.change;
    }
    // After the last case the value is 0, but the shown value waits for update() to bring it down.
    EXPECT_EQ(game.timeBar().shown, 0.3);
}

TEST(TimeBar, TheShownValueFollowsAndTheCellsTakeItsGreen) {
    Bar game;
    TimeBar& bar = game.timeBar();
    bar.inUse = true;
    bar.set(0);
    // Written directly, so that the shown value stays at 0 and has a distance to cover.
    bar.value = 0.1;
    bar.update();
    EXPECT_NEAR(bar.shown, 0.033, 1e-12);
    bar.update();
    bar.update();
    // The fourth step of 0.033 would reach 0.132 and is cut to 0.1.
    bar.update();
    EXPECT_EQ(bar.shown, 0.1);  // never passes the value
    bar.draw();
    const Color& target = game.cell(0, 0).targetColor;
    // 0.1 of nine columns is 0.9 of the first.
    EXPECT_NEAR(target.green, 0.9 * bar.pulse.value, 1e-9);  // the last filled column shows its fraction
    EXPECT_EQ(game.cell(1, 0).targetColor.green, 0.05);        // the checkerboard after it
}

TEST(TimeBar, AFullBarLightsAllNineCellsInThePulsesGreen) {
    Bar game;
    TimeBar& bar = game.timeBar();
    bar.inUse = true;
    // At 1 the bar covers exactly nine columns with no fraction left over, so the last column must
    // be as bright as the others.
    bar.set(1);
    for (int frame = 0; frame < 30; ++frame) {  // the pulse moves; every cell follows it
        bar.update();
        bar.draw();
        ASSERT_GT(bar.pulse.value, 0.5);
        for (int c = 0; c < 9; ++c) {
            const Color& target = game.cell(c, 0).targetColor;
            EXPECT_EQ(target.red, 0) << "column " << c;
            EXPECT_EQ(target.green, bar.pulse.value) << "column " << c;
            EXPECT_EQ(target.blue, 0) << "column " << c;
        }
    }
}
