/*
 * Runs a small test mini-game inside the real game to check what the shared mini-game code does
 * around it: planning, the starting tap, the end of a game, hints and the time bar. The fixture
 * adds the mini-game as an extra state; a test activates it, steps frames, and sets finishWith and
 * finishNow to make it end as won or lost. The effects are then read from the grid, the run, the
 * store and the analytics events.
 */
#include <gtest/gtest.h>

#include "engine/gui/Panel.h"
#include "engine/StoredSettings.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/GridCell.h"
#include "game/core/TimeBar.h"
#include "game/run/Sequencer.h"
#include "GameHarness.h"
#include "TestMiniGame.h"

namespace {
// The game with the test mini-game's row after the table's own, as a new mini-game joins it.
struct BaseGame : GameHarness {
    explicit BaseGame(bool mobile = false) : GameHarness(options(mobile)) {
        // The extra row comes after the table's own, so the last index is the test mini-game's.
        slot = manager().stateCount() - 1;
        game = dynamic_cast<TestMiniGame*>(manager().state(slot));
        step();
    }
    // Static because it is called to build the argument of the base constructor, before this
    // object's own members exist.
    static Options options(bool mobile) {
        Options o;
        o.mobile = mobile;
        o.extraStates = {StateEntry::miniGame<TestMiniGame>({"gfx_HintTouch"})};
        return o;
    }
    TestMiniGame* game;
    int slot;
};
}  // namespace

TEST(MiniGameBase, AMiniGameAddedToTheTableJoinsThePoolAndIsPlanned) {
    BaseGame g;
    ASSERT_NE(g.game, nullptr);
    EXPECT_EQ(g.manager().pool().back(), g.slot);
    // A count of 2 keeps a mini-game out of the plan, which leaves the one at 0 as the sole
    // candidate.
    for (int index : g.manager().pool()) g.manager().gameCounter(index) = index == g.slot ? 0 : 2;
    g.manager().startNewRun();
    EXPECT_EQ(g.manager().plannedGames[0], g.slot);  // the only one left to plan
    g.step(40);
    g.tapCell(4, 8);  // the menu's play arrow
    g.stepUntil([&] { return g.activeState() != g.manager().state(ScreenId::Menu); }, 200);
    EXPECT_EQ(g.activeState(), g.game);
}

TEST(MiniGameBase, ATapInTheFirstHalfSecondIsIgnoredAndTheStartingTapIsNotSeen) {
    BaseGame g;
    g.activateState(g.slot);
    g.step(10);
    g.tap(100, 100);
    g.step(10);
    EXPECT_FALSE(g.game->isPlaying);
    // The first tap takes a frame too: 10 + 1 + 10 + 10 makes 31, just past the half second of 30
    // frames.
    g.step(10);  // 31 frames since activation: "Tap to play" is up
    g.tap(100, 100);
    EXPECT_TRUE(g.game->isPlaying);
    EXPECT_EQ(g.game->startFrames, 1);
    EXPECT_EQ(g.game->tapsSeen, 0);
    g.tap(100, 100);
    EXPECT_EQ(g.game->tapsSeen, 1);
}

TEST(MiniGameBase, AWinEndsOnceTurnsGreenAndMovesOnHalfASecondLater) {
    // Mobile, because on the desktop there are no analytics events to read.
    BaseGame g(true);
    g.startMiniGame(g.slot);
    const int level = g.ctx().run.level;
    g.game->finishWith = true;
    // Stays true through the frames that follow, so the second check of doneCalls shows that the
    // end is handled once and not again in each frame.
    g.game->finishNow = true;
    g.step();
    EXPECT_EQ(g.game->doneCalls, 1);
    EXPECT_NEAR(g.color(4, 9).green, 0.967, 1e-9);  // all green at once, then the frame's first fade step
    EXPECT_EQ(g.ctx().run.level, level + 1);
    EXPECT_EQ(g.ctx().run.progressPoints, 10);
    EXPECT_EQ(g.creature().emotion(), Creature::FACE_HAPPY);
    // The event carries the level that was played, taken before the win raised it.
    EXPECT_EQ(g.analytics().events.back(), "Mini Game Done - HeroStateTestGame | " + std::to_string(level));
    EXPECT_TRUE(g.sawEvent("sound sfx_yes"));
    const int frames = g.stepUntil([&] { return g.activeName() == "HeroStateDone"; }, 100);
    EXPECT_EQ(frames, 31);
    EXPECT_EQ(g.game->doneCalls, 1);
    EXPECT_TRUE(g.active<GameState>()->isWon);
}

TEST(MiniGameBase, ALossTurnsRedAndKeepsTheLevel) {
    BaseGame g(true);
    g.startMiniGame(g.slot);
    g.game->finishWith = false;
    g.game->finishNow = true;
    g.step();
    EXPECT_NEAR(g.color(0, 15).red, 0.967, 1e-9);
    // The tolerance leaves room for one fade step of 0.033 away from pure red.
    EXPECT_NEAR(g.color(0, 15).green, 0, 0.04);
    EXPECT_EQ(g.ctx().run.level, 1);
    EXPECT_EQ(g.creature().emotion(), Creature::FACE_SAD);
    EXPECT_EQ(g.analytics().events.back(), "Mini Game Fail - HeroStateTestGame | 1");
    g.stepUntil([&] { return g.activeName() == "HeroStateDone"; }, 100);
    EXPECT_FALSE(g.active<GameState>()->isWon);
}

TEST(MiniGameBase, HintsShowUntilTwoWinsAndTheCountIsStored) {
    BaseGame g;
    // The third win is the one beyond the limit: no hint appears and the stored count stays at 2.
    for (int win = 1; win <= 3; ++win) {
        g.activateState(g.slot);
        EXPECT_EQ(g.game->hint() != nullptr, win <= 2) << win;
        g.step(31);
        g.tap(10, 10);
        g.game->finishWith = true;
        g.game->finishNow = true;
        g.stepUntil([&] { return g.activeName() == "HeroStateDone"; }, 100);
        // Cleared so that the next round does not end as soon as it starts.
        g.game->finishNow = false;
        EXPECT_EQ(g.game->hint(), nullptr);  // faded and removed once play began
        EXPECT_EQ(g.stored("hint_HeroStateTestGame"), std::to_string(std::min(win, 2)));
    }
}

TEST(MiniGameBase, TheBarIsDrawnOnlyWhilePlaying) {
    BaseGame g;
    g.activateState(g.slot);
    g.ctx().timeBar.set(1);
    g.step(20);
    EXPECT_EQ(g.cell(0, 0).targetColor.green, 0);  // waiting for the tap: row 0 keeps black
    // 20 + 11 frames pass the half second in which a tap would be ignored.
    g.step(11);
    g.tap(10, 10);
    g.step(2);
    EXPECT_GT(g.cell(0, 0).targetColor.green, 0.7);
}
