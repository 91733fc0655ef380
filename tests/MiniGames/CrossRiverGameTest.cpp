#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/gui/Panel.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/GridCell.h"
#include "game/core/TimeBar.h"
#include "game/minigames/CrossRiver/CrossRiverGame.h"
#include "GameHarness.h"

namespace {
constexpr int WAIT_FRAMES = 60;  // 1 s of play before the first hop counts

using Line = CrossRiverGame::Line;
constexpr int HOP = static_cast<int>(CrossRiverGame::Phase::Hop);  // as stateValue() shows it

// Every draw 0.99: each log is three cells long and starts at the left edge moving right at the top speed,
// so all logs of a new landscape slide in step.
std::vector<double> fastLogs() { return std::vector<double>(4000, 0.99); }

struct CrossRiver : ::testing::Test {
    GameHarness game;
    CrossRiverGame* g = nullptr;

    void activate(int level, const std::vector<double>& randoms = fastLogs()) {
        game.ctx().run.level = level;
        game.random().script(randoms);
        game.activateState<CrossRiverGame>();
        g = game.active<CrossRiverGame>();
        ASSERT_NE(g, nullptr);
    }
    void startHopping(int level, const std::vector<double>& randoms = fastLogs()) {
        activate(level, randoms);
        game.step(31);
        game.tap(180, 320);
        game.step(WAIT_FRAMES - 1);
        ASSERT_EQ(g->stateValue(), HOP);
    }
    void hop() { game.tap(100, 400); }
    const Line& lineAt(int row) const {
        for (const Line& l : g->cars)
            if (l.idY == row) return l;
        throw std::runtime_error("no line at row " + std::to_string(row));
    }
    bool safeAhead() const { return !lineAt(11).water || lineAt(11).covers(game.creature().currentX); }
    // Waits for grass or a log ahead, then hops.
    void hopSafely() {
        if (!safeAhead()) {
            ASSERT_GT(game.stepUntil([&] { return safeAhead(); }, 300), 0);
        }
        hop();
    }
    double bar() const { return game.ctx().timeBar.value; }
    bool lost() const { return g->stateValue() == DefsGame::GAME_CLOSING && !g->isWon; }
    bool won() const { return g->stateValue() == DefsGame::GAME_CLOSING && g->isWon; }
};

bool same(const Color& a, const Color& b) {
    return std::abs(a.red - b.red) < 1e-9 && std::abs(a.green - b.green) < 1e-9 && std::abs(a.blue - b.blue) < 1e-9;
}
}  // namespace

TEST_F(CrossRiver, ActivationBuildsTheRiverTypesTheInstructionAndShowsTheHintOverTheGrid) {
    activate(1);
    EXPECT_EQ(g->cars.size(), 15u);
    EXPECT_EQ(game.creature().currentX, 4);
    EXPECT_EQ(game.creature().currentY, 12);
    ASSERT_NE(g->hint(), nullptr);
    EXPECT_EQ(g->hint()->spr()->parent(), &game.ctx().layers.gui);
    EXPECT_EQ(g->instruction, "<font color='#ffffff'>Cross The </font><font color='#0099ff'>River</font>"
                           "<font color='#ffffff'></font>");
    game.step(120);
    EXPECT_NE(game.label("Cross The River"), nullptr);
    EXPECT_TRUE(same(game.color(4, 12), CrossRiverGame::GRASS));
    EXPECT_TRUE(same(game.color(4, 9), CrossRiverGame::WATER));  // line 6, column 4: even
    EXPECT_TRUE(same(game.color(5, 9), CrossRiverGame::WATER_ODD));
    EXPECT_TRUE(same(game.color(5, 8), CrossRiverGame::WATER));
    EXPECT_TRUE(same(game.color(0, 9), CrossRiverGame::GRASS));  // the log, from column 0
    EXPECT_TRUE(same(game.color(2, 9), CrossRiverGame::GRASS));
}

TEST_F(CrossRiver, NewLogsTakeTheirLengthDirectionAndSpeedFromThreeDraws) {
    // Row 9: tail 2 + round(0.49) = 2, right (0.51), speed 1 + 3.5 * 0.2, left end in column 0.
    // Row 8: tail 2 + round(0.5) = 3, left (0.5 is not above a half), speed -1 - 3.5 * 1/7, right end at 8.
    activate(1, {0.49, 0.51, 0.2, 0.5, 0.5, 1.0 / 7});
    const Line& right = lineAt(9);
    EXPECT_EQ(right.tail, 2);
    EXPECT_EQ(right.x, 40);
    EXPECT_DOUBLE_EQ(right.speed, 1.7);
    EXPECT_EQ(right.firstColumn(), 0);
    const Line& left = lineAt(8);
    EXPECT_EQ(left.tail, 3);
    EXPECT_EQ(left.x, 320);
    EXPECT_DOUBLE_EQ(left.speed, -1.5);
    EXPECT_EQ(left.firstColumn(), 6);
}

// Rows 9 down to 1 (W water, G grass), the bar's drain per frame, and the frames it takes without hops to
// run the bar from half to empty and lose, by level.
namespace {
struct LevelCase {
    int level;
    const char* rows9to1;
    double drain;
    int framesToEmpty;
};
class CrossRiverLevels : public CrossRiver, public ::testing::WithParamInterface<LevelCase> {};
}  // namespace

TEST_P(CrossRiverLevels, WaterGroupsGrowAndTheBarDrainsFaster) {
    startHopping(GetParam().level);
    std::string rows;
    for (int y = 9; y >= 1; --y) rows += lineAt(y).water ? 'W' : 'G';
    EXPECT_EQ(rows, GetParam().rows9to1);
    EXPECT_EQ(bar(), 0.5);  // nothing drained while everything stood still
    game.step();
    EXPECT_NEAR(0.5 - bar(), GetParam().drain, 1e-12);
    const int frames = game.stepUntil([&] { return g->stateValue() != HOP; }, 4000);
    EXPECT_EQ(1 + frames, GetParam().framesToEmpty);
    EXPECT_TRUE(lost());
    EXPECT_EQ(bar(), 0);
}

INSTANTIATE_TEST_SUITE_P(, CrossRiverLevels,
                         ::testing::Values(LevelCase{1, "WWGGGWWGG", 0.00016, 3126},  // 52.1 s
                                           LevelCase{2, "WWWGGGWWW", 0.00021, 2381},  // 39.7 s
                                           LevelCase{3, "WWWWGGGWW", 0.00026, 1924},  // 32.1 s
                                           LevelCase{4, "WWWWWGGGW", 0.00031, 1613},  // 26.9 s
                                           LevelCase{5, "WWWWWWGGG", 0.00036, 1389},  // 23.1 s
                                           LevelCase{6, "WWWWWWWGG", 0.00041, 1220},  // 20.3 s
                                           LevelCase{7, "WWWWWWWWG", 0.00046, 1087}));  // 18.1 s

TEST_F(CrossRiver, PressesInTheFirstSecondOfPlayAreIgnoredAndLogsStandStill) {
    activate(1);
    game.step(31);
    game.tap(180, 320);
    const double logX = lineAt(9).x;
    for (int i = 1; i < WAIT_FRAMES; ++i) game.tap(180, 320);
    EXPECT_EQ(g->stateValue(), HOP);
    EXPECT_EQ(g->moveIndex, 0);
    EXPECT_EQ(lineAt(9).x, logX);
    EXPECT_EQ(bar(), 0.5);
    hop();
    EXPECT_EQ(g->moveIndex, 1);
    EXPECT_GT(lineAt(10).x, logX);
}

TEST_F(CrossRiver, HoldingThePointerDownHopsOnce) {
    startHopping(1);
    game.press(180, 320);
    game.step(20);
    game.release(180, 320);
    game.step();
    EXPECT_EQ(g->moveIndex, 1);
}

TEST_F(CrossRiver, HoppingFromLogToLogAndGrassFillsTheBarAndWinsAtLevelOne) {
    startHopping(1);
    int hops = 0;
    while (!won() && !lost() && hops < 20) {
        hopSafely();
        ++hops;
    }
    EXPECT_TRUE(won());
    EXPECT_GE(hops, 12);  // from half, twelve would do without the drain
    EXPECT_EQ(game.ctx().run.level, 2);
    game.step(31);
    EXPECT_EQ(game.activeName(), "HeroStateDone");
    EXPECT_TRUE(g->cars.empty());
}

TEST_F(CrossRiver, LandingInTheWaterLosesBeforeTheBarCounts) {
    startHopping(1);
    hop();
    hop();
    ASSERT_TRUE(lineAt(11).water);
    ASSERT_FALSE(lineAt(11).covers(4));  // the log is still at the left edge
    game.ctx().timeBar.set(0.97);  // this hop would fill it
    hop();
    EXPECT_TRUE(lost());
    EXPECT_EQ(bar(), 0.97);
}

TEST_F(CrossRiver, ACreatureOnALogRidesItToColumnNineAndBackWithoutLeavingIt) {
    startHopping(1);
    hopSafely();
    hopSafely();
    hopSafely();  // onto the first log
    ASSERT_TRUE(lineAt(12).water);
    bool sawColumnNine = false;
    for (int i = 0; i < 200 && !lost(); ++i) {
        game.step();
        const int x = game.creature().currentX;
        EXPECT_TRUE(lineAt(12).covers(x)) << "frame " << i;
        EXPECT_GE(x, 0);
        if (x == 9) {
            sawColumnNine = true;
            game.step();
            EXPECT_LE(game.creature().currentX, 8);
        }
    }
    EXPECT_FALSE(lost());
    EXPECT_TRUE(sawColumnNine);
}

TEST_F(CrossRiver, WaterKeepsItsCheckerPhaseAsItMovesDown) {
    startHopping(1);
    hop();
    game.step();
    const Color before = game.color(5, 8);  // not under the log, which is at the left edge
    hop();
    EXPECT_TRUE(same(game.color(5, 9), before));
}

TEST(CrossRiverLine, LogsTurnAtTheEdgesWithTheLeftEndNeverPastColumnZero) {
    Line left;
    left.water = true;
    left.tail = 2;
    left.speed = -3;
    left.x = 81;
    left.idX = 2;
    EXPECT_EQ(left.slide(), -1);  // 78: still drawn with its right end in column 1
    EXPECT_EQ(left.x, 40);
    EXPECT_EQ(left.speed, 3);
    EXPECT_EQ(left.firstColumn(), 0);
    EXPECT_EQ(left.slide(), 0);
    EXPECT_EQ(left.firstColumn(), 0);

    Line right;
    right.water = true;
    right.tail = 3;
    right.speed = 3;
    right.x = 358;
    right.idX = 8;
    EXPECT_EQ(right.slide(), 1);  // 361: the right end reaches column 9 for this frame
    EXPECT_EQ(right.x, 320);
    EXPECT_EQ(right.slide(), -2);
    EXPECT_EQ(right.idX, 7);
}

TEST_F(CrossRiver, DeactivationLeavesNothingBehind) {
    activate(1);
    game.step(10);
    game.activateState(ScreenId::Menu);
    EXPECT_TRUE(g->cars.empty());
    EXPECT_EQ(g->hint(), nullptr);
}
