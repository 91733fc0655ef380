/*
 * Flies a simulated player through scrolling walls and checks the falling and flapping, the speed
 * of the scroll, the openings, the bar and the ways a run ends. The helpers read the maze for the
 * next opening and choose between a tap and a plain step, each of which advances one frame. Most
 * tests notice a scroll step by comparing moveCoeff with its last value, then look at column 8 for
 * a new wall or at the column behind the creature for one just passed. The starting tap already
 * runs the first frame of play, so frame counts begin at 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/Gui.h"
#include "engine/gui/Label.h"
#include "engine/StoredSettings.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/GridCell.h"
#include "game/core/TimeBar.h"
#include "game/minigames/Flappy/FlappyGame.h"
#include "game/minigames/Sleep/SleepGame.h"
#include "GameHarness.h"

namespace {

int count(const std::vector<std::string>& names, const std::string& name) {
    return int(std::count(names.begin(), names.end(), name));
}

// Starts Flappy at a level; `gap` scripts every wall's draw (nothing else draws during play but the noise
// band, which may take some of the same values).
FlappyGame* start(GameHarness& game, int level, std::optional<double> gap = std::nullopt) {
    game.ctx().run.level = level;
    // Scripted before the game starts, so that the first wall already gets the chosen opening.
    if (gap) game.random().script(std::vector<double>(3000, *gap));
    game.startMiniGame<FlappyGame>();
    return game.active<FlappyGame>();
}

// The row whose centre the creature should hover around: the gap of the nearest wall not yet passed.
int targetRow(const FlappyGame& f) {
    // The search begins at the creature's own column, so a wall stays the target until it has
    // moved out behind the creature.
    for (int x = FlappyGame::COLUMN; x < 9; ++x) {
        if (f.maze[size_t(x)][0] != 1) continue;
        // The first open row plus 2 is the middle of a five-row opening: rows 6..10 give 8.
        for (int y = 2; y < 16; ++y)
            if (f.maze[size_t(x)][size_t(y)] == 0) return y + 2;
    }
    // With no wall ahead, hold about the height at which play starts.
    return 7;
}

// One frame of a steady player: flap when falling below the target's centre.
void flyFrame(GameHarness& game, const FlappyGame& f, int row) {
    // Rows are 40 high and centred on multiples of 40 in flappyY, so the limit is the top of the
    // row two below the target, the last open one. For row 8 it is 380. The speed test prevents a
    // second flap while the creature still rises.
    if (f.flappyY >= row * 40 + 60 && f.flappySpeedY >= 0)
        game.tap(180, 320);
    else
        game.step();
}

// A win and a loss both end here; isWon tells them apart.
bool over(const FlappyGame& f) { return f.stateValue() == DefsGame::GAME_CLOSING; }

// Expected figures for one level. The walls to win follow from the bar: at 0.24 each, four walls
// give 0.96, so a fifth is needed.
struct FlappyLevel {
    int level;
    int framesPerStep;
    int stepsBetweenWalls;
    double barPerWall;
    int wallsToWin;
};

class FlappyLevels : public ::testing::TestWithParam<FlappyLevel> {};
}  // namespace

TEST_P(FlappyLevels, ScrollsAndCountsWallsByLevel) {
    const FlappyLevel c = GetParam();
    GameHarness game;
    FlappyGame* f = start(game, c.level);
    std::vector<int> stepFrames, wallSteps;
    std::vector<double> bars;
    int frame = 1, lastCoeff = 0;  // the starting tap was frame 1 of play
    while (!over(*f) && frame < 3000) {
        if (f->moveCoeff != lastCoeff) {
            lastCoeff = f->moveCoeff;
            stepFrames.push_back(frame);
            // New walls appear in column 8. Row 0 is never part of an opening, so a 1 there marks
            // a wall column.
            if (f->maze[8][0] == 1) wallSteps.push_back(f->moveCoeff);
            const double bar = game.ctx().timeBar.value;
            // Keeps each new height of the bar once and skips the empty bar at the start.
            if (bars.empty() ? bar > 0 : bar != bars.back()) bars.push_back(bar);
        }
        flyFrame(game, *f, targetRow(*f));
        ++frame;
    }
    ASSERT_TRUE(over(*f));
    EXPECT_TRUE(f->isWon);
    ASSERT_GE(stepFrames.size(), 2u);
    // The first step takes as long as the later ones: at level 1 they fall on frames 36 and 72.
    EXPECT_EQ(stepFrames[0], c.framesPerStep);
    EXPECT_EQ(stepFrames[1] - stepFrames[0], c.framesPerStep);
    ASSERT_GE(wallSteps.size(), 2u);
    EXPECT_EQ(wallSteps[0], 1);
    EXPECT_EQ(wallSteps[1] - wallSteps[0], c.stepsBetweenWalls);
    ASSERT_FALSE(bars.empty());
    EXPECT_NEAR(bars[0], c.barPerWall, 1e-9);
    // The winning step ends the game before it is recorded, so the bar shows one wall less.
    EXPECT_EQ(int(bars.size()) + 1, c.wallsToWin);
    // The wall that wins plays the winning sound instead, hence one fewer.
    EXPECT_EQ(count(game.audio().played(), "sfx_flappyOk"), c.wallsToWin - 1);
    EXPECT_EQ(game.audio().played().back(), "sfx_yes");
}

INSTANTIATE_TEST_SUITE_P(FlappyGame, FlappyLevels,
                         ::testing::Values(FlappyLevel{1, 36, 8, 0.25, 4}, FlappyLevel{2, 32, 9, 0.24, 5},
                                           FlappyLevel{3, 28, 9, 0.23, 5}, FlappyLevel{4, 24, 10, 0.22, 5},
                                           FlappyLevel{5, 19, 11, 0.21, 5}, FlappyLevel{6, 15, 13, 0.20, 5},
                                           FlappyLevel{7, 11, 16, 0.19, 6}));

TEST(FlappyGame, FirstFrameOfPlayDropsIntoRow8AndLightsIt) {
    GameHarness game;
    game.ctx().run.level = 1;
    game.activateState<FlappyGame>();
    game.step(31);
    EXPECT_EQ(game.creature().currentY, 7);
    // Read before the tap, because the tap's own frame already lights the cell.
    const double before = game.color(2, 8).red;
    game.tap(180, 320);
    FlappyGame* f = game.active<FlappyGame>();
    // The fall starts at 300 with a speed of 1. The row is the nearest multiple of 40, and 301 /
    // 40 = 7.5 and a little gives row 8.
    EXPECT_DOUBLE_EQ(f->flappyY, 301);
    EXPECT_EQ(game.creature().currentX, 2);
    EXPECT_EQ(game.creature().currentY, 8);
    EXPECT_GT(game.color(2, 8).red, before + 0.7);  // +0.75, less one fade step
    EXPECT_EQ(count(game.audio().played(), "sfx_flappyJump"), 0);  // the starting tap is no flap
}

TEST(FlappyGame, FallingIntoRow15LosesThere) {
    GameHarness game;
    FlappyGame* f = start(game, 1);
    // Row 15 begins at 14.5 x 40 = 580. After 71 frames the creature is at 578, and the next 4
    // take it to 582.
    const int frames = game.stepUntil([&] { return over(*f); }, 500);
    EXPECT_EQ(frames + 1, 72);  // 1 + 2 + 3 + 4 + 4 + ... reaches 580 on frame 72
    EXPECT_FALSE(f->isWon);
    EXPECT_EQ(game.creature().currentY, 15);
    EXPECT_EQ(game.audio().played().back(), "sfx_no");
}

TEST(FlappyGame, FlappingEveryFrameCannotSkipRow1) {
    GameHarness game;
    FlappyGame* f = start(game, 1);
    std::vector<double> ys;
    while (!over(*f) && ys.size() < 20) {
        // Letting go first makes every frame's press a new one; a finger held down would flap just
        // once.
        game.release(180, 320);
        game.press(180, 320);
        game.step();
        ys.push_back(f->flappyY);
    }
    ASSERT_TRUE(over(*f));
    EXPECT_FALSE(f->isWon);
    EXPECT_EQ(game.creature().currentY, 1);
    // From 301 the rises are 18, 37 and then 40 each. The limit of 40 is one row's height, so the
    // creature cannot jump over row 1: it goes from 86 in row 2 to 46 in row 1.
    EXPECT_EQ(ys, (std::vector<double>{283, 246, 206, 166, 126, 86, 46}));
}

TEST(FlappyGame, OnlyTheFrameOfAPressLifts) {
    struct Case {
        bool pressAgain;
        double rise;
    };
    // After a first flap at speed -18, one frame of gravity leaves a rise of 17. A new press in
    // that frame adds 20, which makes 37.
    for (const Case c : {Case{false, 17}, Case{true, 37}}) {
        GameHarness game;
        FlappyGame* f = start(game, 1);
        game.press(180, 320);
        game.step();
        const double y = f->flappyY;
        if (c.pressAgain) {
            game.release(180, 320);
            game.press(180, 320);
        }
        game.step();
        EXPECT_DOUBLE_EQ(y - f->flappyY, c.rise) << "press again: " << c.pressAgain;
        EXPECT_EQ(count(game.audio().played(), "sfx_flappyJump"), c.pressAgain ? 2 : 1);
    }
}

TEST(FlappyGame, AWallReachingTheCreatureOutsideItsGapLoses) {
    GameHarness game;
    FlappyGame* f = start(game, 1, 0.0);  // gaps at rows 2..6
    int frames = 1;
    while (!over(*f) && frames < 1000) {
        // A fixed row is used instead of targetRow(), which would steer the creature into the
        // opening.
        flyFrame(game, *f, 10);  // hovering around rows 8..11
        ++frames;
    }
    ASSERT_TRUE(over(*f));
    EXPECT_FALSE(f->isWon);
    EXPECT_EQ(f->moveCoeff, 7);  // made in column 8 on the first step, in column 2 on the seventh
    EXPECT_EQ(frames, 7 * 36);
    EXPECT_EQ(f->maze[2][size_t(game.creature().currentY)], 1);
}

TEST(FlappyGame, BoardHasRedEdgesAndAScrollingCheckerboard) {
    GameHarness game;
    FlappyGame* f = start(game, 1, 0.5);  // gaps at rows 6..10
    EXPECT_DOUBLE_EQ(game.cell(0, 1).targetColor.red, 1);
    EXPECT_DOUBLE_EQ(game.cell(8, 15).targetColor.green, 0);
    const double before = game.cell(4, 4).targetColor.red;
    while (f->moveCoeff < 1) flyFrame(game, *f, targetRow(*f));
    EXPECT_NE(game.cell(4, 4).targetColor.red, before);  // the phase moved with the step
    // color() is what the cell shows and targetColor is what it fades towards, so a full red here
    // means that the wall did not fade in.
    EXPECT_DOUBLE_EQ(game.color(8, 5).red, 1);            // the new wall, painted at once
    EXPECT_DOUBLE_EQ(game.color(8, 5).green, 0);
    EXPECT_DOUBLE_EQ(game.color(8, 6).red, game.cell(8, 6).targetColor.red);
    EXPECT_LT(game.color(8, 6).red, 0.1);  // the gap
    EXPECT_LT(game.color(8, 11).green, 0.1);
    EXPECT_DOUBLE_EQ(game.color(8, 11).red, 1);
}

TEST(FlappyGame, HintShowsUntilWonTwice) {
    for (const bool wonTwice : {false, true}) {
        GameHarness game;
        if (wonTwice) game.ctx().settings.set(Stored::HintWins, 2, "HeroStateFlappy");
        game.restart();
        // Counted after the restart and before activation, so that the difference is the hint's
        // panel alone.
        const size_t panels = game.ctx().gui.panels().size();
        game.activateState<FlappyGame>();
        game.step();
        EXPECT_EQ(game.active<FlappyGame>()->hint() != nullptr, !wonTwice);
        EXPECT_EQ(game.ctx().gui.panels().size(), panels + (wonTwice ? 0 : 1));
        game.activateState<SleepGame>();  // leaving removes the hint
        EXPECT_EQ(game.ctx().gui.panels().size(), panels);
    }
}

TEST(FlappyGame, TypesItsInstruction) {
    GameHarness game;
    game.activateState<FlappyGame>();
    // The text is typed out over several frames, so a label with the whole of it is not there at
    // first.
    EXPECT_GT(game.stepUntil([&] { return game.label("Flappy Zubo\nAvoid the walls") != nullptr; }, 300), 0);
    Label* info = game.label("Flappy Zubo\nAvoid the walls");
    EXPECT_NEAR(info->txt->y + info->txt->height() / 2, 120, 1);
}

TEST(FlappyGame, EveryWallHasOneFiveRowOpeningBetweenTheRedRows) {
    for (const uint64_t seed : {1u, 7u, 42u, 1234u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameHarness::Options options;
        options.seed = seed;
        GameHarness game(options);
        FlappyGame* f = start(game, 1);
        int walls = 0, lastCoeff = 0, frame = 0;
        while (!over(*f) && frame++ < 3000) {
            flyFrame(game, *f, targetRow(*f));
            // Column 8 changes on a scroll step, so looking once per step counts each wall once.
            if (f->moveCoeff == lastCoeff) continue;
            lastCoeff = f->moveCoeff;
            const auto& wall = f->maze[8];
            if (wall[0] != 1) continue;  // no new wall this step
            ++walls;
            std::vector<int> open;
            for (int y = 0; y < 16; ++y)
                if (wall[size_t(y)] == 0) open.push_back(y);
            // Stops the test on a wrong count, which also keeps front() and back() below from
            // being called on an empty list.
            ASSERT_EQ(open.size(), 5u) << "wall " << walls;
            // Five different rows that span only 4 must be adjacent.
            EXPECT_EQ(open.back() - open.front(), 4) << "wall " << walls;  // in one piece
            EXPECT_GE(open.front(), 2);
            EXPECT_LE(open.back(), 14);
        }
        EXPECT_TRUE(f->isWon);
        EXPECT_GE(walls, 4);
    }
}

TEST(FlappyGame, AWallFillsTheBarOnlyOnceItHasPassedTheCreature) {
    for (const int level : {1, 7}) {
        SCOPED_TRACE("level " + std::to_string(level));
        GameHarness game;
        FlappyGame* f = start(game, level);
        double bar = game.ctx().timeBar.value;
        int lastCoeff = 0, frame = 0, counted = 0;
        while (!over(*f) && frame++ < 3000) {
            // The frame runs before the bar is read, so the winning step is included here, unlike
            // in the level test.
            flyFrame(game, *f, targetRow(*f));
            if (f->moveCoeff == lastCoeff) continue;
            lastCoeff = f->moveCoeff;
            // Walls are several steps apart, so column 1 holds a wall only on the step just past the creature.
            const bool justPassed = f->maze[FlappyGame::COLUMN - 1][0] == 1;
            const double now = game.ctx().timeBar.value;
            // Checks both directions: the bar rises on a step that puts a wall behind the
            // creature, and on no other.
            EXPECT_EQ(now > bar, justPassed) << "step " << f->moveCoeff;
            counted += now > bar;
            bar = now;
        }
        ASSERT_TRUE(over(*f));
        EXPECT_TRUE(f->isWon);
        // At level 7 six walls at 0.19 would add up to 1.14, so this also shows that the bar stops
        // at 1.
        EXPECT_DOUBLE_EQ(bar, 1);
        EXPECT_GE(counted, 4);
    }
}
