/*
 * Checks a minigame that is won by leaving the pointer alone: one tap starts it, and a new press
 * after that loses. Frames of play are counted with the starting tap as frame 1, so the tests step
 * exact numbers of frames around the limit. Each test builds its own harness, already waiting for
 * the starting tap.
 */
#include <gtest/gtest.h>

#include "engine/Pointer.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/Grid.h"
#include "game/core/GridCell.h"
#include "game/core/TimeBar.h"
#include "game/minigames/Sleep/SleepGame.h"
#include "GameHarness.h"

namespace {

struct Sleep : GameHarness {
    Sleep() {
        step();
        activateState<SleepGame>();
        step(31);
    }
    SleepGame* sleep() { return active<SleepGame>(); }
};
}  // namespace

TEST(Sleep, WonOnThe301stFrameOfPlayCountingTheTap) {
    Sleep game;
    game.tap(180, 320);  // frame 1 of play
    ASSERT_TRUE(game.sleep()->isPlaying);
    game.step(299);
    EXPECT_EQ(game.sleep()->state, DefsGame::GAME_START);
    game.step();
    EXPECT_EQ(game.sleep()->state, DefsGame::GAME_CLOSING);
    EXPECT_TRUE(game.sleep()->isWon);
    EXPECT_EQ(game.ctx().timeBar.value, 1);
}

TEST(Sleep, AnyLaterPressLosesEvenInTheBarRow) {
    // The press lands on frame at + 1 of play: the first frame after the tap, one midway, and
    // frame 300, the last before the win.
    for (int at : {1, 150, 299}) {
        Sleep game;
        game.tap(180, 320);
        game.step(at - 1);
        game.press(20, 10);
        game.step();
        EXPECT_EQ(game.sleep()->state, DefsGame::GAME_CLOSING) << at;
        EXPECT_FALSE(game.sleep()->isWon) << at;
        EXPECT_EQ(game.ctx().timeBar.value, 0);
    }
}

TEST(Sleep, HoldingWithoutANewPressDoesNotWake) {
    Sleep game;
    game.press(180, 320);  // the starting press, held
    game.step(100);
    EXPECT_EQ(game.sleep()->state, DefsGame::GAME_START);
    // Confirms the pointer was down throughout, so a held button alone does not count as a press.
    EXPECT_TRUE(game.ctx().pointer.left);
}

TEST(Sleep, BurstsEveryEighteenFramesWithinRowsOneToFifteen) {
    Sleep game;
    game.tap(180, 320);
    game.random().script(std::vector<double>(400, 0.99));  // bursts centred on the last column and row
    std::vector<int> frames;
    for (int f = 1; f <= 100; ++f) {
        game.step();
        // The glow fades after a burst, so the high alpha limit picks out the frame in which a
        // burst is fresh.
        if (game.cell(8, 15).isGlowOnScreen() && game.cell(8, 15).glowAlpha() > 0.96) frames.push_back(f);
    }
    ASSERT_GE(frames.size(), 5u);
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 18);

    game.random().seed(3);
    game.random().script(std::vector<double>(100, 0.0));  // the topmost burst: centre (0, 2)
    // One full period, so a burst falls within it wherever the cycle stood.
    game.step(18);
    EXPECT_TRUE(game.cell(0, 2).isGlowOnScreen());
    EXPECT_FALSE(game.cell(0, 1).isGlowOnScreen());
    EXPECT_FALSE(game.cell(0, 0).isGlowOnScreen());
}
