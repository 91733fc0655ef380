#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Defs.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/GridCell.h"
#include "game/core/TimeBar.h"
#include "game/minigames/JumpToTop/JumpToTopGame.h"
#include "GameHarness.h"

namespace {
using Played = JumpToTopGame;

Played* start(GameHarness& game, int level) {
    game.ctx().run.level = level;
    game.startMiniGame<JumpToTopGame>();
    return game.active<Played>();
}

// The phases as stateValue() shows them; it shows GAME_CLOSING instead once the game is over.
constexpr int GROW = static_cast<int>(Played::Phase::Grow);
constexpr int SCROLL = static_cast<int>(Played::Phase::Scroll);

bool over(const Played& g) { return g.stateValue() == DefsGame::GAME_CLOSING; }

// Frames until the timer fires, counted the way it counts.
int framesLeft(const FrameTimer& t) {
    double time = t.time;
    int n = 0;
    while (time < t.delay) {
        time += Defs::timeStep;
        ++n;
    }
    return n;
}

// The draw after which a new platform grows at speed entry k (nearest whole number to r x 3).
double entry(int k) { return std::min(k / 3.0, 0.99); }

int count(const std::vector<std::string>& names, const std::string& name) {
    return int(std::count(names.begin(), names.end(), name));
}

// A player who jumps so that the platform closes about at the top of the jump.
void playerFrame(GameHarness& game, const Played& g) {
    if (g.stateValue() == GROW && g.pressSize == 4 && g.isCanJump && framesLeft(g.timerPress) <= 16)
        game.tap(180, 320);
    else
        game.step();
}

int countLandings(const std::vector<std::string>& played) { return count(played, "sfx_flappyOk"); }

bool isColor(const Color& c, double r, double g, double b) {
    return std::abs(c.red - r) < 1e-9 && std::abs(c.green - g) < 1e-9 && std::abs(c.blue - b) < 1e-9;
}
}  // namespace

TEST(JumpToTop, BoardAtActivation) {
    GameHarness game;
    game.ctx().run.level = 1;
    game.activateState<JumpToTopGame>();
    game.step(40);
    auto* g = game.active<Played>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(game.creature().currentX, 4);
    EXPECT_EQ(game.creature().currentY, 9);
    for (int x = 0; x < 9; ++x) EXPECT_TRUE(isColor(game.color(x, 12), 1, 1, 1));
    EXPECT_TRUE(isColor(game.cell(0, 1).targetColor, 0.04, 0.04, 0.04));
    EXPECT_TRUE(isColor(game.cell(1, 1).targetColor, 0, 0, 0));
    EXPECT_DOUBLE_EQ(game.cell(3, 5).fadeSpeed, 0.05);
    EXPECT_EQ(g->hint(), nullptr);  // this game has no hint animation
    EXPECT_EQ(game.audio().played().back(), "sfx_loop4");
}

// Each level plays five platforms, the later ones at scripted speed entries 1, 2, 3 and 0, and checks
// the frames per wall step against the level's table.
struct JumpLevelCase {
    int level;
    std::array<int, 4> frames;  // per wall step, entries 0..3
};
class JumpToTopLevels : public ::testing::TestWithParam<JumpLevelCase> {};

TEST_P(JumpToTopLevels, PlatformsGrowAtTheLevelsSpeedsAndFiveLandingsWin) {
    const JumpLevelCase c = GetParam();
    GameHarness game;
    Played* g = start(game, c.level);
    const std::array<int, 5> entries{0, 1, 2, 3, 0};
    std::vector<int> stepFrames;
    int platform = 0, lastSize = 0, sinceStep = 0;
    while (!over(*g) && game.frame() < 5000) {
        if (g->stateValue() == SCROLL && g->cameraMoveStep == 3 && framesLeft(g->timerCameraMove) == 1)
            game.random().script({entry(entries[size_t(platform + 1)])});
        playerFrame(game, *g);
        ++sinceStep;
        if (g->pressSize != lastSize) {
            if (g->pressSize > lastSize && lastSize > 0) {
                EXPECT_EQ(sinceStep, c.frames[size_t(entries[size_t(platform)])])
                    << "platform " << platform << " step " << g->pressSize;
            }
            if (g->pressSize < lastSize) ++platform;
            lastSize = g->pressSize;
            sinceStep = 0;
        }
    }
    ASSERT_TRUE(over(*g));
    EXPECT_TRUE(g->isWon);
    EXPECT_EQ(platform, 4);
    // The fifth landing wins: the win sound instead of the landing one.
    EXPECT_EQ(countLandings(game.audio().played()), 4);
    EXPECT_EQ(game.audio().played().back(), "sfx_yes");
}

INSTANTIATE_TEST_SUITE_P(Table, JumpToTopLevels,
                         ::testing::Values(JumpLevelCase{1, {27, 17, 15, 13}}, JumpLevelCase{2, {26, 17, 14, 13}},
                                           JumpLevelCase{3, {25, 17, 14, 13}}, JumpLevelCase{4, {24, 16, 14, 12}},
                                           JumpLevelCase{5, {23, 16, 14, 12}}, JumpLevelCase{6, {22, 15, 13, 12}},
                                           JumpLevelCase{7, {21, 15, 13, 12}}));

// Standing still: after the 1 s pause, five wall steps close the platform over the creature.
struct JumpLossCase {
    int level;
    int frames;
};
class JumpToTopLoss : public ::testing::TestWithParam<JumpLossCase> {};

TEST_P(JumpToTopLoss, PlatformClosingOverTheCreatureLoses) {
    const JumpLossCase c = GetParam();
    GameHarness game;
    Played* g = start(game, c.level);
    const int frames = game.stepUntil([&] { return over(*g); }, 400) + 1;  // the tap was the first
    EXPECT_EQ(frames, c.frames);
    EXPECT_FALSE(g->isWon);
    EXPECT_EQ(game.creature().currentY, 11);
    EXPECT_EQ(game.audio().played().back(), "sfx_no");
}

INSTANTIATE_TEST_SUITE_P(Levels, JumpToTopLoss, ::testing::Values(JumpLossCase{1, 60 + 5 * 27}, JumpLossCase{7, 60 + 5 * 21}));

TEST(JumpToTop, CreatureFallsToTheFloorBeforeItCanJump) {
    GameHarness game;
    Played* g = start(game, 1);
    game.tap(180, 320);  // still in the pause
    game.step(58);
    ASSERT_EQ(g->stateValue(), GROW);
    EXPECT_EQ(game.creature().currentY, 9);  // hangs still during the pause
    game.step();
    game.tap(180, 320);  // falling
    EXPECT_EQ(count(game.audio().played(), "sfx_flappyJump"), 0);
    game.stepUntil([&] { return g->isCanJump; }, 30);
    EXPECT_EQ(game.creature().currentY, 11);
    EXPECT_DOUBLE_EQ(g->flappyY, 440);
}

TEST(JumpToTop, EarlyJumpComesBackAndMayJumpAgain) {
    GameHarness game;
    Played* g = start(game, 1);
    game.stepUntil([&] { return g->stateValue() == GROW && g->isCanJump; }, 100);
    game.tap(180, 320);
    EXPECT_FALSE(g->isCanJump);
    int top = 11;
    const int frames = game.stepUntil(
        [&] {
            top = std::min(top, game.creature().currentY);
            return g->isCanJump;
        },
        120);
    EXPECT_EQ(top, 6);   // the jump peaks in row 6
    EXPECT_GT(frames, 30);
    EXPECT_EQ(g->stateValue(), GROW);
    game.tap(180, 320);
    EXPECT_EQ(count(game.audio().played(), "sfx_flappyJump"), 2);
    EXPECT_LT(g->flappySpeedY, 0);
}

// A creature above row 7, or rising through it, when the platform closes goes on and lands on its way down.
TEST(JumpToTop, CreatureAboveOrRisingLandsOnItsWayDown) {
    struct Case {
        int jumpFrames;  // the platform closes in this frame of the jump
        int row;         // where the creature is then, rising
    };
    for (const Case c : {Case{13, 6}, Case{9, 7}}) {
        SCOPED_TRACE(c.jumpFrames);
        GameHarness game;
        Played* g = start(game, 1);
        game.stepUntil([&] { return g->pressSize == 4 && framesLeft(g->timerPress) == c.jumpFrames; }, 300);
        game.tap(180, 320);
        game.stepUntil([&] { return g->pressSize == 5; }, 30);
        EXPECT_EQ(g->creatureY, c.row);
        EXPECT_LT(g->flappySpeedY, 0);
        EXPECT_EQ(g->stateValue(), GROW);
        const int frames = game.stepUntil([&] { return g->stateValue() != GROW; }, 60);
        EXPECT_GT(frames, 5);
        EXPECT_EQ(g->stateValue(), SCROLL);
        EXPECT_EQ(game.creature().currentY, 7);
        EXPECT_DOUBLE_EQ(game.ctx().timeBar.value, 0.2);
        EXPECT_EQ(game.creature().emotion(), Creature::FACE_GOOD);
        EXPECT_EQ(game.audio().played().back(), "sfx_flappyOk");
        // The red band had covered the floor and the creature's row; only the platform decided.
        EXPECT_TRUE(isColor(game.cell(4, 11).targetColor, 1, 0, 0));
    }
}

TEST(JumpToTop, ScrollMakesThePlatformTheNewFloor) {
    GameHarness game;
    Played* g = start(game, 1);
    while (g->stateValue() != SCROLL && !over(*g) && game.frame() < 1000) playerFrame(game, *g);
    ASSERT_EQ(g->stateValue(), SCROLL);
    const int frames = game.stepUntil([&] { return g->stateValue() == GROW; }, 100);
    EXPECT_EQ(frames, 4 * 18);
    EXPECT_EQ(game.creature().currentY, 11);
    EXPECT_EQ(g->pressSize, 0);
    EXPECT_EQ(g->waterHeight, 1);
    EXPECT_EQ(game.creature().emotion(), Creature::FACE_NORMAL);
    for (int x = 0; x < 9; ++x) {
        EXPECT_TRUE(isColor(game.cell(x, 12).targetColor, 0.8, 0.8, 0.8));
        EXPECT_TRUE(isColor(game.cell(x, 15).targetColor, 1, 0, 0));
        EXPECT_FALSE(isColor(game.cell(x, 14).targetColor, 1, 0, 0));
        EXPECT_FALSE(isColor(game.cell(x, 8).targetColor, 0.8, 0.8, 0.8));
    }
}
