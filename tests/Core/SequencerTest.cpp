#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/Defs.h"
#include "game/core/DefsGame.h"
#include "game/core/Hero.h"
#include "game/run/HeroStateManager.h"
#include "GameHarness.h"
#include "TestMiniGame.h"

namespace {
// A pool of nineteen: the game's own mini-games and test mini-games wherever a slot is still empty.
struct FullPool : GameHarness {
    explicit FullPool(bool mobile = false) : GameHarness(options(mobile)) {
        for (int i = HeroStateManager::START_GAME_INDEX; i < HeroStateManager::STATES_COUNT; ++i)
            if (!manager().state(i)) manager().replaceState(i, std::make_unique<TestMiniGame>());
        manager().arrGamesCounters.fill(0);
        manager().playNewGame();
        step();
    }
    static Options options(bool mobile) {
        Options o;
        o.mobile = mobile;
        return o;
    }
};
}  // namespace

TEST(Sequencer, TheFirstRunHoldsSevenDifferentMiniGamesEachCountedOnce) {
    FullPool game;
    const auto& plan = game.manager().arrForThisGame;
    std::set<int> distinct(plan.begin(), plan.end());
    EXPECT_EQ(distinct.size(), 7u);
    for (int index : plan) {
        EXPECT_GE(index, 4);
        EXPECT_EQ(game.manager().arrGamesCounters[size_t(index - 4)], 1);
    }
    EXPECT_EQ(std::count(game.manager().arrGamesCounters.begin(), game.manager().arrGamesCounters.end(), 0), 12);
}

TEST(Sequencer, CountersAreLoweredByTheirMinimumBeforeEachRun) {
    FullPool game;
    HeroStateManager& m = game.manager();
    int distinctRuns = 0;
    for (int run = 0; run < 200; ++run) {
        m.playNewGame();
        const std::set<int> distinct(m.arrForThisGame.begin(), m.arrForThisGame.end());
        distinctRuns += distinct.size() == 7;
    }
    EXPECT_GE(distinctRuns, 180);  // a repeat only when fewer than seven allowed games are left
    m.arrGamesCounters.fill(2);
    m.arrGamesCounters[5] = 1;
    m.playNewGame();
    EXPECT_EQ(m.arrGamesCounters[5], 0 + std::count(m.arrForThisGame.begin(), m.arrForThisGame.end(), 9));
}

TEST(Sequencer, ANegativeIndexChangesNothing) {
    FullPool game;
    HeroState* before = game.activeState();
    const int counter = DefsGame::LevelCounter;
    game.manager().setActiveByID(-1);
    EXPECT_EQ(game.activeState(), before);
    EXPECT_EQ(DefsGame::LevelCounter, counter);
}

TEST(Sequencer, EverySixthCountedActivationAsksForAnInterstitial) {
    FullPool game(true);
    auto interstitials = [&] {
        return std::count_if(game.ads().calls.begin(), game.ads().calls.end(), [](const std::string& c) {
            return c.rfind("load", 0) == 0 || c == "show";
        });
    };
    const auto atStart = interstitials();  // the one loaded at start-up
    for (int i = 1; i <= 5; ++i) {
        game.manager().setActiveByID(4 + i);
        game.manager().setActiveByID(HeroStateManager::DONE);  // the result screen does not count
    }
    EXPECT_EQ(interstitials(), atStart);
    game.manager().setActiveByID(4);
    EXPECT_EQ(interstitials(), atStart + 1);
    EXPECT_EQ(game.ads().calls.back().rfind("load", 0), 0u);  // none ready: only requested
    game.ads().ready = true;
    for (int i = 0; i < 6; ++i) game.manager().setActiveByID(5);  // replays count too
    EXPECT_EQ(game.ads().calls.back(), "show");
    EXPECT_EQ(DefsGame::LevelCounter, 12);
}

TEST(Sequencer, StartUpOnAPhoneSetsUpAdsAndAnalytics) {
    FullPool game(true);
    ASSERT_GE(game.ads().calls.size(), 2u);
    EXPECT_EQ(game.ads().calls[0].rfind("init ", 0), 0u);
    EXPECT_NE(game.ads().calls[1].find(" wait "), std::string::npos);
    EXPECT_EQ(game.analytics().calls.back(), "version v0.0.1");
    EXPECT_NE(std::find(game.analytics().calls.begin(), game.analytics().calls.end(), "session"), game.analytics().calls.end());
}

TEST(Sequencer, OnTheDesktopThereAreNoAdsOrAnalytics) {
    GameHarness game;
    game.manager().setActiveByID(4);
    for (int i = 0; i < 12; ++i) game.manager().setActiveByID(4);
    EXPECT_TRUE(game.ads().calls.empty());
    EXPECT_TRUE(game.analytics().calls.empty());
    EXPECT_EQ(Defs::analytics, nullptr);
}
