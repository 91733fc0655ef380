/*
 * Plays whole runs through the real menu, mini-game and result screens and checks the coins and
 * level they leave behind. Every planned game is Sleep, so a run needs just two scripted endings,
 * a win or a loss. The fixture starts a run from the menu, its helpers step frames until a named
 * state or phase appears, and the tests then compare the live run values with the stored text. In
 * these runs a win pays ten coins times its level and a replay costs the same amount.
 */
#include <gtest/gtest.h>

#include "engine/gui/Label.h"
#include "engine/StoredSettings.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/minigames/Sleep/SleepGame.h"
#include "game/run/Sequencer.h"
#include "game/screens/ResultScreen.h"
#include "GameHarness.h"

namespace {

// A game whose runs are seven times Sleep, started from the menu with `coins` in the store.
struct SleepRun : GameHarness {
    explicit SleepRun(int coins = 0) : GameHarness(mobileOptions()) {
        // Zero leaves the store untouched. Other amounts need the restart, so that the game starts
        // up with the stored value.
        if (coins) {
            ctx().settings.set(Stored::Coins, coins);
            restart();
        }
        manager().plannedGames.fill(indexOf<SleepGame>());
        manager().activate(ScreenId::Menu);
        // The menu ignores taps in its first half second, and 40 frames at 60 a second is about
        // 0.67 s.
        step(40);
        tapCell(4, 8);  // the play arrow
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and does
        // not compile in a constructor.
        EXPECT_GT(stepUntil([&] { return activeName() == "HeroStateSleep"; }, 100), 0);
    }
    static Options mobileOptions() {
        Options o;
        o.mobile = true;
        return o;
    }
    // Plays the active Sleep to its end and waits for the result screen.
    void playSleep(bool win) {
        step(31);
        tap(180, 320);
        // After the starting tap, leaving Sleep alone wins it and one more tap loses it.
        if (win) {
            stepUntil([&] { return active<GameState>()->state != DefsGame::GAME_START; }, 400);
        } else {
            step(5);
            tap(100, 100);
        }
        ASSERT_GT(stepUntil([&] { return activeName() == "HeroStateDone"; }, 100), 0);
    }
    ResultScreen* done() { return active<ResultScreen>(); }
    void waitForChoice() {
        // The null check comes first because done() yields a result screen only while one is
        // active. A failure here leaves the helper, not the calling test.
        ASSERT_GT(stepUntil([&] { return done() && done()->phase == ResultScreen::Phase::Waiting; }, 300), 0);
    }
    // Waits for the menu of a new run.
    int waitForMenu() { return stepUntil([&] { return activeName() == "HeroStateMenu"; }, 3000); }
};
}  // namespace

namespace {
void winSeven(SleepRun& game) {
    for (int win = 1; win <= 7; ++win) {
        game.playSleep(true);
        // The seventh win is the last of the run, so no further Sleep follows it.
        if (win < 7) {
            ASSERT_GT(game.stepUntil([&] { return game.activeName() == "HeroStateSleep"; }, 400), 0) << win;
        }
    }
}
}  // namespace

TEST(RunRoad, SevenWinsCollectTwoHundredEightyCoins) {
    SleepRun game;
    winSeven(game);
    EXPECT_EQ(game.ctx().run.level, 8);
    ASSERT_GT(game.waitForMenu(), 0);
    // 10 + 20 + ... + 70 = 280, one payment for each level won.
    EXPECT_EQ(game.ctx().run.coins, 280);
    EXPECT_EQ(game.stored("gamePoints"), "280");
    EXPECT_TRUE(game.sawEvent("analytics GAME FINISHED"));
    EXPECT_EQ(game.ctx().run.level, 1);  // a new run
}

TEST(RunRoad, TheCoinTotalStopsAtItsLargestValue) {
    // The run earns 280 but just 100 fit below the maximum, so plain addition would overflow by
    // 180.
    SleepRun game(DefsGame::MAX_COINS - 100);
    winSeven(game);
    ASSERT_GT(game.waitForMenu(), 0);
    EXPECT_EQ(game.ctx().run.coins, DefsGame::MAX_COINS);
    EXPECT_EQ(game.stored("gamePoints"), "2147483647");
}

TEST(RunRoad, TheNextMiniGameStartsAboutTwoPointSevenSecondsAfterAWin) {
    SleepRun game;
    game.playSleep(true);
    const int frames = game.stepUntil([&] { return game.activeName() == "HeroStateSleep"; }, 400);
    // 2.7 s is 162 frames, and the tolerance allows 9 frames either way.
    EXPECT_NEAR(frames / 60.0, 2.7, 0.15);
}

TEST(RunRoad, LosingTheFirstAndFinishingCollectsNothing) {
    SleepRun game(33);
    game.playSleep(false);
    game.waitForChoice();
    EXPECT_EQ(game.label("-10") != nullptr, true);
    game.tapCell(6, 8);  // Finish
    EXPECT_TRUE(game.sawEvent("analytics [DONE] Btn Finish touched"));
    ASSERT_GT(game.waitForMenu(), 0);
    EXPECT_EQ(game.ctx().run.coins, 33);
    EXPECT_EQ(game.stored("gamePoints"), "33");
}

TEST(RunRoad, AReplayThatCannotBePaidIsRefusedAndFinishCountsCoinByCoin) {
    SleepRun game(25);
    // These wins earn 10 + 20 + 30 = 60, which stays out of the store until the run is finished:
    // 25 is still stored below, and 85 at the end.
    for (int i = 0; i < 3; ++i) {
        game.playSleep(true);
        game.stepUntil([&] { return game.activeName() == "HeroStateSleep"; }, 400);
    }
    game.playSleep(false);  // the fourth
    game.waitForChoice();
    game.tapCell(2, 9);  // Replay costs 40
    EXPECT_EQ(game.activeName(), "HeroStateDone");
    EXPECT_EQ(game.done()->phase, ResultScreen::Phase::Waiting);
    EXPECT_EQ(game.audio().played().back(), "sfx_no");
    EXPECT_GT(game.color(1, 15).red, 0.7);  // the reddish blink beside the coins
    EXPECT_EQ(game.stored("gamePoints"), "25");
    game.tapCell(6, 9);  // Finish
    game.step();
    const int before = game.ctx().run.coins;
    game.step();
    EXPECT_EQ(game.ctx().run.coins, before + 1);  // one coin a frame
    ASSERT_GT(game.waitForMenu(), 0);
    EXPECT_EQ(game.ctx().run.coins, 85);
    EXPECT_EQ(game.stored("gamePoints"), "85");
}

TEST(RunRoad, APaidReplayStoresAtOnceAndReplaysAtTheSameLevel) {
    SleepRun game(100);
    for (int i = 0; i < 2; ++i) {
        game.playSleep(true);
        game.stepUntil([&] { return game.activeName() == "HeroStateSleep"; }, 400);
    }
    game.playSleep(false);  // the third
    game.waitForChoice();
    game.tapCell(1, 8);
    // The third level's price of 30 is taken from 100 at the tap. The 30 coins won so far are not
    // in it yet.
    EXPECT_EQ(game.stored("gamePoints"), "70");
    EXPECT_TRUE(game.sawEvent("analytics [DONE] Btn Replay touched"));
    ASSERT_GT(game.stepUntil([&] { return game.activeName() == "HeroStateSleep"; }, 100), 0);
    EXPECT_EQ(game.ctx().run.level, 3);
    game.playSleep(true);
    EXPECT_EQ(game.ctx().run.level, 4);
}

TEST(RunRoad, ChoicesBeforeTheMarkersHaveFadedInAreIgnored) {
    SleepRun game(100);
    game.playSleep(false);
    game.stepUntil([&] { return game.done()->phase == ResultScreen::Phase::MarkersFadeIn; }, 200);
    game.tapCell(2, 8);
    game.tapCell(6, 8);
    // An accepted replay would have left 90 here, and an accepted Finish would keep the wait below
    // from succeeding.
    EXPECT_EQ(game.stored("gamePoints"), "100");
    game.waitForChoice();
}
