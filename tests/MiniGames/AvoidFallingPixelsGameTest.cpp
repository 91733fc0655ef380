#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Defs.h"
#include "engine/gui/Gui.h"
#include "engine/StoredSettings.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/GridCell.h"
#include "game/core/TimeBar.h"
#include "game/minigames/AvoidFallingPixels/AvoidFallingPixelsGame.h"
#include "GameHarness.h"

namespace {
using Played = AvoidFallingPixelsGame;

Played* start(GameHarness& game, int level) {
    game.ctx().run.level = level;
    game.startMiniGame<AvoidFallingPixelsGame>();
    return game.active<Played>();
}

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

bool over(const Played& g) { return g.stateValue() == DefsGame::GAME_CLOSING; }

// A tap on the left or right button: pressed and released before one frame.
void pressButton(GameHarness& game, bool right) { game.tap(right ? 300 : 60, 600); }

// The draw that makes a new pixel pick column c (k = nearest whole number to r x 8).
double pick(int column) { return std::min(column / 8.0, 0.99); }

// Runs up to the frame whose pixel step brings a new pixel and scripts its column's draw just before it
// (the noise band draws too, but later in the frame).
void stepWithPick(GameHarness& game, const Played& g, int column) {
    while (!(g.drops.counterUpdate >= 2 && framesLeft(g.timerUpdate) == 1)) game.step();
    game.random().script({pick(column)});
    game.step();
}

// A pixel falling in column x.
bool threatens(const Played& g, int x) {
    for (const auto& p : g.activeTiles)
        if (p.idX == x) return true;
    return false;
}

// One frame of a careful player: leaves a column as soon as a pixel is coming down it, for a free
// neighbour, and otherwise waits.
void dodgeFrame(GameHarness& game, const Played& g) {
    const int x = game.creature().currentX;
    if (!threatens(g, x)) return game.step();
    const bool leftFree = x > 0 && !threatens(g, x - 1);
    const bool rightFree = x < 8 && !threatens(g, x + 1);
    if (rightFree || leftFree)
        pressButton(game, rightFree);
    else
        game.step();
}

bool isColor(const Color& c, double r, double g, double b) {
    return std::abs(c.red - r) < 1e-9 && std::abs(c.green - g) < 1e-9 && std::abs(c.blue - b) < 1e-9;
}

bool hasLabel(GameHarness& game, const std::string& text) {
    for (const auto& l : game.ctx().gui.labels())
        if (l->txt && l->txt->text() == text) return true;
    return false;
}
}  // namespace

TEST(AvoidFallingPixels, BoardAtActivation) {
    GameHarness game;
    game.ctx().run.level = 1;
    game.activateState<AvoidFallingPixelsGame>();
    game.step(40);
    auto* g = game.active<Played>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(game.creature().currentX, 4);
    EXPECT_EQ(game.creature().currentY, 11);
    for (int x = 0; x < 9; ++x) {
        EXPECT_TRUE(g->isSolid(x, 12));
        EXPECT_TRUE(isColor(game.cell(x, 12).targetColor, 1, 1, 1));
    }
    EXPECT_TRUE(isColor(game.cell(2, 13).targetColor, 1, 1, 1));
    EXPECT_TRUE(isColor(game.cell(1, 14).targetColor, 1, 1, 1));
    EXPECT_TRUE(isColor(game.cell(0, 13).targetColor, 0.3, 0.7, 0.3));
    EXPECT_TRUE(isColor(game.cell(4, 15).targetColor, 0.2, 0.6, 0.2));
    EXPECT_TRUE(isColor(game.cell(7, 14).targetColor, 1, 1, 1));
    EXPECT_TRUE(isColor(game.cell(0, 1).targetColor, 0.06, 0.06, 0.06));
    ASSERT_NE(g->lblDir, nullptr);
    EXPECT_GT(g->lblDir->txt->alpha, 0.5);  // fades in with the hint while waiting
    EXPECT_NE(g->hint(), nullptr);
    EXPECT_EQ(game.audio().played().back(), "sfx_loop3");
}

TEST(AvoidFallingPixels, CarefulPlayerSurvivesTwentySecondsAtLevel1) {
    GameHarness game;
    Played* g = start(game, 1);
    int frames = 1;  // the starting tap was the first frame of play
    int moves = 0;
    while (!over(*g) && frames < 1300) {
        const int x = game.creature().currentX;
        dodgeFrame(game, *g);
        if (game.creature().currentX != x) ++moves;
        ++frames;
        if (frames == 600) {
            EXPECT_NEAR(game.ctx().timeBar.value, 0.5, 1e-9);
        }
    }
    ASSERT_TRUE(over(*g));
    EXPECT_TRUE(g->isWon);
    EXPECT_EQ(frames, 1200);
    EXPECT_GT(moves, 0);
    EXPECT_EQ(game.ctx().run.level, 2);
    // Landed pixels stack up as solid white cells.
    int landed = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 3; y < 12; ++y) landed += g->isSolid(x, y);
    EXPECT_GT(landed, 10);
}

// A pixel down the creature's own column always reaches it before it could land: 15 steps from row -4.
struct AvoidLossCase {
    int level;
    int frames;
};
class AvoidFallingPixelsLoss : public ::testing::TestWithParam<AvoidLossCase> {};

TEST_P(AvoidFallingPixelsLoss, PixelOnTheCreatureLoses) {
    const AvoidLossCase c = GetParam();
    GameHarness game;
    Played* g = start(game, c.level);
    const int tapFrame = game.frame();
    stepWithPick(game, *g, 4);
    ASSERT_EQ(g->activeTiles.size(), 1u);
    game.stepUntil([&] { return over(*g); }, 400);
    EXPECT_EQ(game.frame() - tapFrame + 1, c.frames);
    EXPECT_FALSE(g->isWon);
    EXPECT_FALSE(g->isSolid(4, 11));  // the creature's column never grew under it
    EXPECT_EQ(game.audio().played().back(), "sfx_no");
}

INSTANTIATE_TEST_SUITE_P(Levels, AvoidFallingPixelsLoss,
                         ::testing::Values(AvoidLossCase{1, 15 * 10}, AvoidLossCase{7, 15 * 5}));

struct AvoidSpeedCase {
    int level;
    int framesPerStep;
};
class AvoidFallingPixelsSpeed : public ::testing::TestWithParam<AvoidSpeedCase> {};

TEST_P(AvoidFallingPixelsSpeed, PixelStepsByLevel) {
    const AvoidSpeedCase c = GetParam();
    GameHarness game;
    Played* g = start(game, c.level);
    // The first pixel comes at the first step; every third step brings another.
    const int first = game.stepUntil([&] { return !g->activeTiles.empty(); }, 50) + 1;
    EXPECT_EQ(first, c.framesPerStep);
    const int next = game.stepUntil([&] { return g->activeTiles.size() == 2; }, 100);
    EXPECT_EQ(next, 3 * c.framesPerStep);
    EXPECT_EQ(g->activeTiles[0].idY, -4 + 4);
}

INSTANTIATE_TEST_SUITE_P(Table, AvoidFallingPixelsSpeed,
                         ::testing::Values(AvoidSpeedCase{1, 10}, AvoidSpeedCase{2, 9}, AvoidSpeedCase{3, 8}, AvoidSpeedCase{4, 7},
                                           AvoidSpeedCase{5, 6}, AvoidSpeedCase{6, 6}, AvoidSpeedCase{7, 5}));

TEST(AvoidFallingPixels, WarningBrightensAndThePixelTurnsWhiteOnLanding) {
    GameHarness game;
    Played* g = start(game, 1);
    stepWithPick(game, *g, 1);
    std::vector<double> warning;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) game.stepUntil([&] { return !g->activeTiles.empty() && g->activeTiles[0].idY == -3 + i; }, 20);
        warning.push_back(game.color(1, 1).red + 0.033);  // the fade took one step this frame
    }
    EXPECT_NEAR(warning[0], 0.1, 1e-9);
    EXPECT_NEAR(warning[1], 0.1 + 0.8 / 3, 1e-9);
    EXPECT_NEAR(warning[2], 0.1 + 1.6 / 3, 1e-9);
    EXPECT_NEAR(warning[3], 0.9, 1e-9);
    game.stepUntil([&] { return g->activeTiles[0].idY == 10 && framesLeft(g->timerUpdate) == 1; }, 200);
    game.random().script({0.9});  // the landing sound's draw: the third one
    const size_t sounds = game.audio().played().size();
    game.stepUntil([&] { return g->isSolid(1, 11); }, 20);
    EXPECT_NE(g->activeTiles[0].idX, 1);  // the landed pixel left the falling ones
    EXPECT_TRUE(isColor(game.cell(1, 11).targetColor, 1, 1, 1));
    EXPECT_TRUE(game.cell(1, 11).isGlowOnScreen());
    ASSERT_GT(game.audio().played().size(), sounds);
    EXPECT_EQ(game.audio().played().back(), "sfx_blockDrop3");
}

TEST(AvoidFallingPixels, RepeatedColumnShiftsRightAndPastTheEdgeFallsOnTheCreature) {
    GameHarness game;
    Played* g = start(game, 7);
    for (const int column : {2, 2, 8, 8}) stepWithPick(game, *g, column);
    std::vector<int> columns;
    for (const auto& p : g->activeTiles) columns.push_back(p.idX);
    EXPECT_EQ(columns, (std::vector<int>{2, 3, 8, 4}));
    EXPECT_EQ(g->drops.lastIDX, 4);
}

TEST(AvoidFallingPixels, FullColumnGetsNoPixel) {
    GameHarness game;
    Played* g = start(game, 1);
    g->tiles[6][3] = 1;  // a stack grown to row 3
    stepWithPick(game, *g, 6);
    EXPECT_TRUE(g->activeTiles.empty());
    EXPECT_EQ(g->drops.lastIDX, 6);
    stepWithPick(game, *g, 5);
    ASSERT_EQ(g->activeTiles.size(), 1u);
    EXPECT_EQ(g->activeTiles[0].idX, 5);
}

TEST(AvoidFallingPixels, MovesClimbStacksAndStopAtTheEdges) {
    GameHarness game;
    Played* g = start(game, 1);
    Creature& creature = game.creature();
    g->tiles[5][10] = 1;  // a stack two cells high next to the creature

    game.tap(300, 500);  // above the button area
    EXPECT_EQ(creature.currentX, 4);

    pressButton(game, true);
    EXPECT_EQ(creature.currentX, 5);
    EXPECT_EQ(creature.currentY, 9);
    const double centreX = g->lblDir->txt->x + g->lblDir->txt->width() / 2;
    const double centreY = g->lblDir->txt->y + g->lblDir->txt->height() / 2;
    EXPECT_NEAR(centreX, 220, 1e-6);
    EXPECT_NEAR(centreY, 40 * 9 + 17, 1e-6);

    game.tap(180, 600);  // the middle line counts as left
    EXPECT_EQ(creature.currentX, 4);
    EXPECT_EQ(creature.currentY, 11);

    for (int i = 0; i < 4; ++i) pressButton(game, false);
    ASSERT_EQ(creature.currentX, 0);
    const size_t sounds = game.audio().played().size();
    game.press(60, 600);  // past the edge: sound, lit button, grey cell, no move
    game.step();
    EXPECT_EQ(creature.currentX, 0);
    EXPECT_EQ(game.audio().played().size(), sounds + 1);
    EXPECT_EQ(game.audio().played().back(), "sfx_selectFace");
    EXPECT_NEAR(game.color(0, 11).red, 0.5 - 0.033, 1e-9);
    EXPECT_GT(game.color(0, 13).red, 0.9);   // lit, fading back while held
    EXPECT_LT(game.color(0, 13).red, 1.0);
    EXPECT_TRUE(isColor(game.color(5, 13), 0.3, 0.7, 0.3));
    game.step(5);  // held: no further moves
    EXPECT_EQ(game.audio().played().size(), sounds + 1);
    game.release(60, 600);
    game.step();
    EXPECT_TRUE(isColor(game.color(0, 13), 0.3, 0.7, 0.3));
    EXPECT_TRUE(isColor(game.color(2, 13), 1, 1, 1));
}

TEST(AvoidFallingPixels, DirectionHintFadesAfterTheFirstMoveAndIsRemovedOnDeactivation) {
    GameHarness game;
    Played* g = start(game, 1);
    ASSERT_NE(g->lblDir, nullptr);
    const double before = g->lblDir->txt->alpha;
    game.step(3);
    EXPECT_EQ(g->lblDir->txt->alpha, before);  // stays until the player moves
    pressButton(game, true);
    game.step(2);
    EXPECT_LT(g->lblDir->txt->alpha, before);
    ASSERT_TRUE(hasLabel(game, "<          >"));
    stepWithPick(game, *g, 5);
    game.stepUntil([&] { return game.activeName() == "HeroStateDone"; }, 400);
    EXPECT_EQ(g->lblDir, nullptr);
    EXPECT_FALSE(hasLabel(game, "<          >"));
    EXPECT_TRUE(g->activeTiles.empty());
}

TEST(AvoidFallingPixels, NoDirectionHintOnceWonTwice) {
    GameHarness game;
    game.ctx().settings.set(Stored::HintWins, 2, "HeroStateAvoidFallingPixels");
    game.restart();
    game.ctx().run.level = 1;
    game.activateState<AvoidFallingPixelsGame>();
    game.step(40);
    auto* g = game.active<Played>();
    EXPECT_EQ(g->lblDir, nullptr);
    EXPECT_EQ(g->hint(), nullptr);
}
