/*
 * Checks how runs are planned and how the game moves from state to state. Planning draws seven
 * mini-games from the pool and counts each one drawn, and those counters decide what may be drawn
 * next; the tests set them by hand and plan again. Activation is checked through the calls that
 * the harness records for ads and analytics. A small state of its own shows when a reported change
 * is carried out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/run/Sequencer.h"
#include "GameHarness.h"

namespace {
// The whole pool with every counter at zero and a run planned.
struct FullPool : GameHarness {
    explicit FullPool(bool mobile = false) : GameHarness(options(mobile)) {
        // Equal counters leave the whole pool open to the plan; after startNewRun the planned
        // mini-games stand at 1 and the rest at 0.
        setCounters([](int) { return 0; });
        manager().startNewRun();
        step();
    }
    static Options options(bool mobile) {
        Options o;
        o.mobile = mobile;
        return o;
    }
    void setCounters(const std::function<int(int index)>& value) {
        for (int index : manager().pool()) manager().gameCounter(index) = value(index);
    }
    int countersAt(int value) {
        return int(std::count_if(manager().pool().begin(), manager().pool().end(),
                                 [&](int index) { return manager().gameCounter(index) == value; }));
    }
    // As a set, so that plans compare without regard to order, and a repeated mini-game makes the
    // set smaller than seven.
    std::set<int> plan() const { return {manager().plannedGames.begin(), manager().plannedGames.end()}; }
};
}  // namespace

TEST(Sequencer, TheFirstRunHoldsSevenDifferentMiniGamesEachCountedOnce) {
    FullPool game;
    const auto& plan = game.manager().plannedGames;
    std::set<int> distinct(plan.begin(), plan.end());
    EXPECT_EQ(distinct.size(), 7u);
    for (int index : plan) {
        EXPECT_GE(index, kFirstMiniGame);
        EXPECT_EQ(game.manager().gameCounter(index), 1);
    }
    const int pool = int(game.manager().pool().size());
    EXPECT_EQ(pool, game.manager().stateCount() - kFirstMiniGame);  // every mini-game of the table
    EXPECT_EQ(game.countersAt(0), pool - 7);
}

TEST(Sequencer, AfterTheFirstRunAMiniGameCountedTwiceIsNeverPlanned) {
    FullPool game;
    const int twice = game.manager().pool()[9];
    // One plan might leave the mini-game out by chance, so fifty are made. The counters are set
    // again before each, because planning changes them.
    for (int run = 0; run < 50; ++run) {
        game.setCounters([&](int index) { return index == twice ? 2 : 0; });
        game.manager().startNewRun();
        EXPECT_FALSE(game.plan().count(twice)) << "run " << run;
    }
}

TEST(Sequencer, WhenSevenMiniGamesRemainThePlanIsExactlyThoseSeven) {
    FullPool game;
    // With the others at 2, only these seven may be planned. Each goes from 0 to 1 and the other
    // twelve stay at 2, which accounts for a pool of 19.
    const std::set<int> remaining = {4, 7, 9, 12, 15, 18, 22};
    game.setCounters([&](int index) { return remaining.count(index) ? 0 : 2; });
    game.manager().startNewRun();
    EXPECT_EQ(game.plan(), remaining);
    EXPECT_EQ(game.countersAt(1), 7);
    EXPECT_EQ(game.countersAt(2), 12);
}

TEST(Sequencer, CountersAreLoweredByTheirMinimumBeforeEachRun) {
    FullPool game;
    Sequencer& m = game.manager();
    int distinctRuns = 0;
    // The counters carry over from run to run here, without a reset, so this covers the long-term
    // balance of the plan.
    for (int run = 0; run < 200; ++run) {
        m.startNewRun();
        const std::set<int> distinct(m.plannedGames.begin(), m.plannedGames.end());
        distinctRuns += distinct.size() == 7;
    }
    EXPECT_GE(distinctRuns, 180);  // a repeat only when fewer than seven allowed games are left
    game.setCounters([](int) { return 2; });
    // The minimum is now 1, so index 9 drops to 0 and the others to 1 before planning. Its counter
    // must then equal the number of times it was planned; without the lowering it would be one
    // higher.
    m.gameCounter(9) = 1;
    m.startNewRun();
    EXPECT_EQ(m.gameCounter(9), 0 + std::count(m.plannedGames.begin(), m.plannedGames.end(), 9));
}

TEST(Sequencer, ANegativeIndexChangesNothing) {
    FullPool game;
    GameState* before = game.activeState();
    // The activation count is checked as well as the state, because it decides when an ad is due.
    const int counter = game.ctx().run.activations;
    game.manager().activateAt(-1);
    EXPECT_EQ(game.activeState(), before);
    EXPECT_EQ(game.ctx().run.activations, counter);
}

TEST(Sequencer, EverySixthCountedActivationAsksForAnInterstitial) {
    FullPool game(true);
    // Counts both ways an ad can be asked for: a call that starts with "load", or "show".
    auto interstitials = [&] {
        return std::count_if(game.ads().calls.begin(), game.ads().calls.end(), [](const std::string& c) {
            return c.rfind("load", 0) == 0 || c == "show";
        });
    };
    const auto atStart = interstitials();  // the one loaded at start-up
    // Five counted activations, at indexes 5 to 9, with the result screen between them; the sixth
    // follows below.
    for (int i = 1; i <= 5; ++i) {
        game.manager().activateAt(4 + i);
        game.manager().activate(ScreenId::Result);  // the result screen does not count
    }
    EXPECT_EQ(interstitials(), atStart);
    game.manager().activateAt(4);
    EXPECT_EQ(interstitials(), atStart + 1);
    EXPECT_EQ(game.ads().calls.back().rfind("load", 0), 0u);  // none ready: only requested
    game.ads().ready = true;
    // Activations 7 to 12; the twelfth is the next one due, and with an ad ready it is shown
    // instead of requested.
    for (int i = 0; i < 6; ++i) game.manager().activateAt(5);  // replays count too
    EXPECT_EQ(game.ads().calls.back(), "show");
    EXPECT_EQ(game.ctx().run.activations, 12);
}

TEST(Sequencer, StartUpOnAPhoneSetsUpAdsAndAnalytics) {
    FullPool game(true);
    // Stops the test here if calls are missing, as the next lines index the first two.
    ASSERT_GE(game.ads().calls.size(), 2u);
    EXPECT_EQ(game.ads().calls[0].rfind("init ", 0), 0u);
    EXPECT_NE(game.ads().calls[1].find(" wait "), std::string::npos);
    EXPECT_EQ(game.analytics().calls.back(), "version v0.0.1");
    EXPECT_NE(std::find(game.analytics().calls.begin(), game.analytics().calls.end(), "session"), game.analytics().calls.end());
}

TEST(Sequencer, OnTheDesktopThereAreNoAdsOrAnalytics) {
    GameHarness game;
    game.manager().activateAt(4);
    // Thirteen activations in all, which on a phone would pass the sixth and the twelfth.
    for (int i = 0; i < 12; ++i) game.manager().activateAt(4);
    EXPECT_TRUE(game.ads().calls.empty());
    EXPECT_TRUE(game.analytics().calls.empty());
    EXPECT_EQ(game.ctx().analytics, nullptr);
}

namespace {
// A state that reports in its first frame and notes whether it was deactivated while that frame ran.
class Reporter : public GameState {
public:
    explicit Reporter(GameContext& context) : GameState(context, "Reporter") {}
    void update() override {
        // Raised for the length of the frame, so that onDeactivate can tell a switch made inside
        // report() from one made after update() has returned.
        inUpdate_ = true;
        closeBoard();
        report(Report::Back);
        inUpdate_ = false;
    }
    bool leftDuringItsFrame = false;
    Report arrivedWith = Report::None;

private:
    void onActivate(Report cause) override { arrivedWith = cause; }
    void onDeactivate() override { leftDuringItsFrame = inUpdate_; }
    bool inUpdate_ = false;
};
}  // namespace

// States only report; the sequencer switches once the state's frame is over, and passes the report on.
TEST(Sequencer, AReportIsAppliedAfterTheStatesFrame) {
    GameHarness::Options options;
    options.extraStates = {StateEntry::screen<Reporter>({})};
    GameHarness game(options);
    // The extra state comes last in the table.
    const int index = game.manager().stateCount() - 1;
    auto* reporter = dynamic_cast<Reporter*>(game.manager().state(index));
    ASSERT_NE(reporter, nullptr);
    game.manager().activateAt(index, Report::Replay);
    EXPECT_EQ(reporter->arrivedWith, Report::Replay);
    // One frame is enough: the state reports Back in update(), and the menu is active when the
    // step ends.
    game.step();
    EXPECT_EQ(game.activeName(), "HeroStateMenu");
    EXPECT_FALSE(reporter->leftDuringItsFrame);
    EXPECT_EQ(game.manager().previousIndex, index);
}
