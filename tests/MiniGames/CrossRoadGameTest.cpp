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
#include "game/minigames/CrossRoad/CrossRoadGame.h"
#include "GameHarness.h"

namespace {
constexpr int WAIT_FRAMES = 60;  // 1 s of play before the first hop counts

using Line = CrossRoadGame::Line;
constexpr int HOP = static_cast<int>(CrossRoadGame::Phase::Hop);  // as stateValue() shows it

// With every draw 0 each car drives left from column 8 at the slowest speed, yellow and two cells long:
// it needs about 150 frames to reach the creature's column.
std::vector<double> slowCars() { return std::vector<double>(4000, 0.0); }

struct CrossRoad : ::testing::Test {
    GameHarness game;
    CrossRoadGame* g = nullptr;

    void activate(int level, const std::vector<double>& randoms = slowCars()) {
        game.ctx().run.level = level;
        game.random().script(randoms);
        game.activateState<CrossRoadGame>();
        g = game.active<CrossRoadGame>();
        ASSERT_NE(g, nullptr);
    }
    // Activates, taps to play and waits out the still first second.
    void startHopping(int level, const std::vector<double>& randoms = slowCars()) {
        activate(level, randoms);
        game.step(31);
        game.tap(180, 320);
        game.step(WAIT_FRAMES - 1);
        ASSERT_EQ(g->stateValue(), HOP);
    }
    void hop(int times = 1) {
        for (int i = 0; i < times; ++i) game.tap(100, 400);
    }
    const Line& lineAt(int row) const {
        for (const Line& l : g->cars)
            if (l.idY == row) return l;
        throw std::runtime_error("no line at row " + std::to_string(row));
    }
    bool lost() const { return g->stateValue() == DefsGame::GAME_CLOSING && !g->isWon; }
    bool won() const { return g->stateValue() == DefsGame::GAME_CLOSING && g->isWon; }
    int jumps() {
        int n = 0;
        for (const std::string& s : game.audio().played()) n += s == "sfx_frogJump";
        return n;
    }
};

bool same(const Color& a, const Color& b) {
    return std::abs(a.red - b.red) < 1e-9 && std::abs(a.green - b.green) < 1e-9 && std::abs(a.blue - b.blue) < 1e-9;
}
}  // namespace

TEST_F(CrossRoad, ActivationBuildsTheLandscapeTypesTheInstructionAndShowsTheHint) {
    activate(1);
    EXPECT_EQ(g->cars.size(), 15u);
    EXPECT_EQ(g->cars.front().idY, 15);
    EXPECT_EQ(g->cars.back().idY, 1);
    EXPECT_EQ(game.creature().currentX, 4);
    EXPECT_EQ(game.creature().currentY, 12);
    EXPECT_TRUE(game.creature().visible);
    ASSERT_NE(g->hint(), nullptr);
    EXPECT_EQ(g->hint()->spr()->parent(), &game.ctx().layers.objects);
    EXPECT_EQ(g->instruction, "<font color='#ffffff'>Cross The </font><font color='#555555'>Road</font>"
                           "<font color='#ffffff'></font>");
    game.step(120);
    EXPECT_NE(game.label("Cross The Road"), nullptr);
    // The landscape fades in through the targets while the instruction shows.
    EXPECT_TRUE(same(game.color(4, 12), CrossRoadGame::GRASS));
    EXPECT_TRUE(same(game.color(4, 9), CrossRoadGame::ROAD));
}

TEST_F(CrossRoad, NewRoadsTakeTheirDirectionSpeedColourAndLengthFromFourDraws) {
    // Row 9: right (0.9), speed 0.8 + 4 * 0.25, colour round(3.5) = 4, tail 2 + round(1.6) = 4.
    // Row 8: left (0.5 is not above a half), speed -0.8 - 4 * 0.5, colour round(0.5) = 1, tail 2 + round(3.5).
    activate(1, {0.9, 0.25, 0.35, 0.4, 0.5, 0.5, 0.05, 0.875});
    const Line& right = lineAt(9);
    EXPECT_TRUE(right.road);
    EXPECT_DOUBLE_EQ(right.speed, 1.8);
    EXPECT_EQ(right.x, 0);
    EXPECT_EQ(right.tail, 4);
    EXPECT_TRUE(same(right.color, g->arrColor[4]));
    const Line& left = lineAt(8);
    EXPECT_DOUBLE_EQ(left.speed, -2.8);
    EXPECT_EQ(left.x, 320);
    EXPECT_EQ(left.tail, 6);
    EXPECT_TRUE(same(left.color, g->arrColor[1]));
    // A car driving right has its body behind its front, off the grid on the left.
    EXPECT_TRUE(same(game.cell(0, 9).targetColor, g->arrColor[4]));
    EXPECT_TRUE(same(game.cell(1, 9).targetColor, CrossRoadGame::ROAD));
    EXPECT_TRUE(same(game.cell(8, 8).targetColor, g->arrColor[1]));
    EXPECT_TRUE(same(game.cell(7, 8).targetColor, CrossRoadGame::ROAD));
}

// Rows 9 down to 1 of a new landscape: R road, G grass. Groups of 1 + L roads, then three grass lines.
namespace {
struct LevelCase {
    int level;
    const char* rows9to1;
};
class CrossRoadLevels : public CrossRoad, public ::testing::WithParamInterface<LevelCase> {};
}  // namespace

TEST_P(CrossRoadLevels, RoadGroupsGrowWithTheLevel) {
    activate(GetParam().level);
    const std::string expected = GetParam().rows9to1;
    std::string rows;
    for (int y = 9; y >= 1; --y) rows += same(game.cell(4, y).targetColor, CrossRoadGame::ROAD) ? 'R' : 'G';
    EXPECT_EQ(rows, expected);
    for (int y = 10; y <= 15; ++y) EXPECT_FALSE(lineAt(y).road) << "row " << y;
}

INSTANTIATE_TEST_SUITE_P(, CrossRoadLevels,
                         ::testing::Values(LevelCase{1, "RRGGGRRGG"}, LevelCase{2, "RRRGGGRRR"},
                                           LevelCase{3, "RRRRGGGRR"}, LevelCase{4, "RRRRRGGGR"},
                                           LevelCase{5, "RRRRRRGGG"}, LevelCase{6, "RRRRRRRGG"},
                                           LevelCase{7, "RRRRRRRRG"}));

TEST_F(CrossRoad, PressesInTheFirstSecondOfPlayAreIgnoredAndCarsStandStill) {
    activate(1);
    game.step(31);
    game.tap(180, 320);
    const double carX = lineAt(9).x;
    for (int i = 1; i < WAIT_FRAMES; ++i) game.tap(180, 320);
    EXPECT_EQ(g->stateValue(), HOP);
    EXPECT_FALSE(lineAt(10).road);  // not hopped: the first road is still in row 9
    EXPECT_EQ(lineAt(9).x, carX);
    EXPECT_EQ(game.ctx().timeBar.value, 0);
    EXPECT_EQ(jumps(), 0);
    hop();
    EXPECT_EQ(jumps(), 1);
    EXPECT_DOUBLE_EQ(game.ctx().timeBar.value, 0.045);
    EXPECT_LT(lineAt(10).x, carX);  // the old row 9, now one row down, drives
}

TEST_F(CrossRoad, HoldingThePointerDownHopsOnce) {
    startHopping(1);
    game.press(180, 320);
    game.step(20);
    game.release(180, 320);
    game.step();
    EXPECT_EQ(jumps(), 1);
    EXPECT_DOUBLE_EQ(game.ctx().timeBar.value, 0.045);
    EXPECT_TRUE(lineAt(10).road);  // the first road, one row down
    EXPECT_EQ(g->cars.size(), 15u);
}

TEST_F(CrossRoad, TwentyThreeHopsAcrossWinAtLevelOne) {
    startHopping(1);
    hop(22);
    EXPECT_FALSE(won());
    EXPECT_NEAR(game.ctx().timeBar.value, 0.99, 1e-9);
    hop();
    EXPECT_TRUE(won());
    EXPECT_EQ(jumps(), 23);
    EXPECT_EQ(game.ctx().run.level, 2);
    game.step(31);
    EXPECT_EQ(game.activeName(), "HeroStateDone");
    EXPECT_TRUE(g->cars.empty());
}

TEST_F(CrossRoad, HoppingOntoACarLoses) {
    startHopping(1);
    hop(2);  // rows 11 and 10 were grass; the first road is now just ahead
    ASSERT_TRUE(lineAt(11).road);
    ASSERT_GT(game.stepUntil([&] { return same(game.color(4, 11), g->arrColor[0]); }, 400), 0);
    ASSERT_FALSE(lost());
    hop();
    EXPECT_TRUE(lost());
    EXPECT_NEAR(game.ctx().timeBar.value, 0.09, 1e-9);  // no gain for a fatal hop
}

TEST_F(CrossRoad, ACarReachingTheWaitingCreatureLosesOnThatFrame) {
    startHopping(1);
    hop(3);
    ASSERT_TRUE(lineAt(12).road);
    const int frames = game.stepUntil([&] { return lost(); }, 400);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(lineAt(12).idX, 4);  // the front has just entered the creature's column
}

TEST_F(CrossRoad, AFatalTwentyThirdHopLosesWithTheBarAlmostFull) {
    startHopping(1);
    hop(22);
    ASSERT_TRUE(lineAt(11).road);
    ASSERT_GT(game.stepUntil([&] { return lineAt(11).covers(4); }, 400), 0);
    hop();
    EXPECT_TRUE(lost());
    EXPECT_EQ(game.ctx().run.level, 1);
}

// At level 7 row 5 starts as a road, at level 1 as grass: after seven hops the creature waits on it.
TEST_F(CrossRoad, AtLevelSevenTheLongerRoadGroupRunsTheCreatureOver) {
    startHopping(7);
    hop(7);
    ASSERT_TRUE(lineAt(12).road);
    EXPECT_GT(game.stepUntil([&] { return lost(); }, 400), 0);
}

TEST_F(CrossRoad, AtLevelOneTheSameWaitIsSafeOnGrass) {
    startHopping(1);
    hop(7);
    EXPECT_FALSE(lineAt(12).road);
    game.step(400);
    EXPECT_EQ(g->stateValue(), HOP);
}

// A car that has left the grid comes back at its own edge, the front entering first.
TEST(CrossRoadLine, ACarLeavingTheGridReentersAtItsEdgeOnTheNextFrame) {
    Line right;
    right.road = true;
    right.speed = 5;
    right.tail = 2;
    right.x = 437;  // 442 after the move: beyond 360 + 80
    right.drive();
    EXPECT_EQ(right.x, 0);
    EXPECT_EQ(right.idX, 11);  // still drawn where it was for this frame
    right.drive();
    EXPECT_EQ(right.idX, 0);
    EXPECT_EQ(right.firstColumn(), -1);

    Line left;
    left.road = true;
    left.speed = -5;
    left.tail = 3;
    left.x = -118;  // -123 after the move: below -120
    left.drive();
    EXPECT_EQ(left.x, 360);
    EXPECT_EQ(left.idX, -3);
    left.drive();
    EXPECT_EQ(left.idX, 8);
    EXPECT_EQ(left.lastColumn(), 10);
}

TEST_F(CrossRoad, DeactivationLeavesNothingBehind) {
    activate(1);
    game.step(10);
    game.activateState(ScreenId::Menu);
    EXPECT_TRUE(g->cars.empty());
    EXPECT_EQ(g->hint(), nullptr);
}
