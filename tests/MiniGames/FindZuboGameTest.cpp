/*
 * Plays the search for a hidden creature through a test harness and checks where it hides, what a
 * wrong tap costs, when a running ripple blocks input and how a ring passing over the creature
 * gives it away. Random values must be scripted before the state is activated, because the hiding
 * cell is drawn there. The fixture then waits, taps once to begin, and sends one probe per ripple.
 * Frame counts are exact throughout, since a tap itself runs the first frame of its ripple.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/TimeBar.h"
#include "game/minigames/FindZubo/FindZuboGame.h"
#include "GameHarness.h"

namespace {
constexpr int RIPPLE_FRAMES = 28;  // four rings, 7 frames apart, counting the tap's frame

struct FindZubo : ::testing::Test {
    GameHarness game;

    // Random values that the hiding draws (1 + nearest of 7r, 2 + nearest of 12r) turn into that cell.
    static std::vector<double> hideAt(int x, int y) { return {std::max(0.0, x - 1.3) / 7, std::max(0.0, y - 2.3) / 12}; }

    // Level and script have to be set before activation, since the cell is drawn while the state
    // is being entered. Play has not begun when this returns.
    FindZuboGame* activate(int level, int hideX, int hideY) {
        game.ctx().run.level = level;
        game.random().script(hideAt(hideX, hideY));
        game.activateState<FindZuboGame>();
        return game.active<FindZuboGame>();
    }
    FindZuboGame* start(int level, int hideX, int hideY) {
        FindZuboGame* g = activate(level, hideX, hideY);
        // The tap after these 31 frames begins play and costs nothing, so a test starts with a
        // full bar.
        game.step(31);
        game.tap(180, 320);
        return g;
    }
    // A tap and the frames of its ripple, after which the next tap is taken.
    void probe(int x, int y) {
        game.tapCell(x, y);
        // The tap has already run frame 1, so 27 more complete the 28.
        game.step(RIPPLE_FRAMES - 1);
    }
    double bar() const { return game.ctx().timeBar.value; }
    int played(const std::string& name) {
        const auto all = game.audio().played();
        return int(std::count_if(all.begin(), all.end(), [&](const std::string& s) { return s.find(name) != std::string::npos; }));
    }
    int probeSounds() { return played("sfx_action8"); }
    // The ripple adds more red than blue; the flicker adds the same to all three channels.
    std::vector<std::pair<int, int>> rippleCells() {
        std::vector<std::pair<int, int>> out;
        // Row 0 is left out here and in square(), and both go row by row from the left, so the two
        // lists can be compared directly.
        for (int y = 1; y < 16; ++y)
            for (int x = 0; x < 9; ++x)
                if (game.color(x, y).red - game.color(x, y).blue > 0.05) out.emplace_back(x, y);
        return out;
    }
};

// Outline of the square whose sides lie r cells from the centre, clipped to columns 0..8 and rows
// 1..15. For (1, 3) and r = 3 the left and top sides fall off the grid, which leaves column 4 in
// rows 1..5 and row 6 in columns 0..4, ten cells.
std::vector<std::pair<int, int>> square(int cx, int cy, int r) {
    std::vector<std::pair<int, int>> out;
    for (int y = std::max(1, cy - r); y <= std::min(15, cy + r); ++y)
        for (int x = std::max(0, cx - r); x <= std::min(8, cx + r); ++x)
            if (std::abs(x - cx) == r || std::abs(y - cy) == r) out.emplace_back(x, y);
    return out;
}
}  // namespace

TEST_F(FindZubo, HidesInvisiblyAndATapOnItsCellWins) {
    FindZuboGame* g = start(1, 5, 9);
    EXPECT_EQ(g->hideIDX, 5);
    EXPECT_EQ(g->hideIDY, 9);
    EXPECT_EQ(game.creature().currentX, 5);
    EXPECT_EQ(game.creature().currentY, 9);
    EXPECT_TRUE(game.creature().visible);
    EXPECT_DOUBLE_EQ(game.creature().color().alpha, 0);
    EXPECT_DOUBLE_EQ(bar(), 1);
    EXPECT_EQ(played("sfx_loop7"), 1);
    EXPECT_EQ(probeSounds(), 0);  // the start tap is not a probe

    probe(1, 2);
    EXPECT_NEAR(bar(), 1 - 1.0 / 11, 1e-12);
    EXPECT_EQ(probeSounds(), 1);
    game.tapCell(5, 9);
    EXPECT_EQ(g->stateValue(), DefsGame::GAME_CLOSING);
    EXPECT_TRUE(g->isWon);
    EXPECT_NEAR(game.creature().color().alpha, 1 - 0.033, 1e-9);  // shown white, then the closing fade's first step
    EXPECT_NEAR(game.creature().color().red, 1 - 0.033, 1e-9);
    EXPECT_EQ(game.ctx().run.level, 2);
    EXPECT_EQ(probeSounds(), 1);
}

TEST_F(FindZubo, TheHidingDrawAvoidsTheEdges) {
    struct Case { double rx, ry; int x, y; };
    // The middle two cases sit on either side of a rounding step: 7 x 0.0714 = 0.4998 gives column
    // 1 and 7 x 0.0715 = 0.5005 gives column 2. The outer two show the full range, columns 1..8
    // and rows 2..14.
    for (const Case& c : {Case{0, 0, 1, 2}, Case{0.0714, 0.0416, 1, 2}, Case{0.0715, 0.0417, 2, 3}, Case{0.9999, 0.9999, 8, 14}}) {
        game.ctx().run.level = 1;
        game.random().script({c.rx, c.ry});
        game.activateState<FindZuboGame>();
        FindZuboGame* g = game.active<FindZuboGame>();
        EXPECT_EQ(g->hideIDX, c.x) << c.rx;
        EXPECT_EQ(g->hideIDY, c.y) << c.ry;
        game.activateState(ScreenId::Menu);
    }
}

TEST_F(FindZubo, EmptyingTheBarLosesOnceTheLastRippleHasRunOut) {
    FindZuboGame* g = start(1, 8, 14);
    for (int i = 0; i < 10; ++i) probe(i % 9, 0);  // row 0 is an ordinary place to tap
    // Ten taps at 1/11 each leave about 0.09, so the eleventh is the one that empties the bar.
    EXPECT_GT(bar(), 0);
    game.tapCell(0, 1);
    EXPECT_DOUBLE_EQ(bar(), 0);
    game.step(RIPPLE_FRAMES - 1);
    EXPECT_EQ(g->counterTouch, FindZuboGame::RIPPLE_IDLE);
    // The bar is already empty, but the game stays in play through the ripple's 28th frame; the
    // loss comes in the next one.
    EXPECT_EQ(g->stateValue(), DefsGame::GAME_START);
    game.step();
    EXPECT_EQ(g->stateValue(), DefsGame::GAME_CLOSING);
    EXPECT_FALSE(g->isWon);
    EXPECT_EQ(game.creature().emotion(), Creature::FACE_SAD);
    EXPECT_EQ(probeSounds(), 11);
}

TEST_F(FindZubo, WrongTapsThatEmptyTheBarByLevel) {
    struct Case { int level, taps; };
    for (const Case& c : {Case{1, 11}, Case{2, 11}, Case{3, 9}, Case{4, 8}, Case{5, 8}, Case{6, 7}, Case{7, 6}}) {
        FindZuboGame* g = start(c.level, 8, 14);
        int taps = 0;
        // The limit of 20 ends the loop even if the bar never runs out.
        while (g->stateValue() == DefsGame::GAME_START && taps < 20) {
            probe(0, 1);
            ++taps;
            // The loss shows one frame after the ripple ends. Without this step the loop would
            // count one tap too many.
            game.step();
        }
        EXPECT_EQ(taps, c.taps) << "level " << c.level;
        EXPECT_FALSE(g->isWon) << "level " << c.level;
        game.activateState(ScreenId::Menu);
    }
}

TEST_F(FindZubo, AtLevelSevenTheLastWrongTapLeftStillAllowsTheWin) {
    FindZuboGame* g = start(7, 3, 4);
    for (int i = 0; i < 5; ++i) probe(7, 12);
    EXPECT_NEAR(bar(), 0, 1e-12);
    // Five taps cost about a fifth each, but rounding leaves a tiny positive rest. The bar is
    // therefore not empty, and a sixth tap is still taken.
    EXPECT_GT(bar(), 0);
    game.tapCell(3, 4);
    EXPECT_TRUE(g->isWon);
    EXPECT_EQ(game.ctx().run.level, 8);
}

TEST_F(FindZubo, TapsDuringARippleAreIgnored) {
    FindZuboGame* g = start(1, 4, 4);
    game.tapCell(6, 10);
    const double afterOne = bar();
    // Counting the first tap as frame 1, these end at frame 11, the early tap runs frame 12, the
    // next steps reach 27, and the tap at (5, 5) falls on frame 28. The tap after that is the
    // first to count.
    game.step(10);
    game.tapCell(4, 4);  // the right cell, but too soon
    game.step(RIPPLE_FRAMES - 13);
    game.tapCell(5, 5);  // the ripple's last frame
    EXPECT_EQ(g->stateValue(), DefsGame::GAME_START);
    EXPECT_DOUBLE_EQ(bar(), afterOne);
    EXPECT_EQ(probeSounds(), 1);
    game.tapCell(4, 4);
    EXPECT_TRUE(g->isWon);
}

TEST_F(FindZubo, RingsSpreadOneSquareEverySevenFrames) {
    // The creature is hidden far from the tap so that its glimmer cannot disturb the colours
    // compared here.
    FindZuboGame* g = start(1, 8, 14);
    game.tapCell(1, 3);
    EXPECT_EQ(rippleCells(), square(1, 3, 0));  // the tapped cell lights up at once
    for (int ring = 1; ring <= 4; ++ring) {
        game.step(ring == 1 ? 5 : 6);  // the tap's frame is the first of ring 1's seven
        EXPECT_EQ(g->counterTouch, ring) << "ring " << ring;
        // Ring n completes on frame 7n: the counter moves on to n + 1 and the cells n - 1 away are
        // lit. Ring 4 thus ends on frame 28 at distance 3.
        game.step();
        EXPECT_EQ(g->counterTouch, ring + 1) << "ring " << ring;
        EXPECT_EQ(rippleCells(), square(1, 3, ring - 1)) << "ring " << ring;  // cut off at the grid's edges
    }
}

TEST_F(FindZubo, TheCreatureGlimmersWhenARingPassesOverIt) {
    // v = 1 - (column distance + row distance) / 8; colour (0.2, 0.25 + v, 0.2) at opacity 0.4 v
    struct Case { int tapX, tapY, ring; double v; };
    // The ring that reaches the creature is the larger of the two distances plus one. A tap at (6,
    // 8) is 2 columns and 1 row from (4, 7), so ring 3 touches it with v = 1 - 3 / 8 = 0.625.
    for (const Case& c : {Case{5, 7, 2, 0.875}, Case{6, 8, 3, 0.625}, Case{1, 4, 4, 0.25}, Case{7, 10, 4, 0.25}}) {
        FindZuboGame* g = start(1, 4, 7);
        game.tapCell(c.tapX, c.tapY);
        for (int ring = 1; ring <= c.ring; ++ring) {
            game.step(ring == 1 ? 6 : 7);
            const Color& creature = game.creature().color();
            if (ring < c.ring) {
                EXPECT_DOUBLE_EQ(creature.alpha, 0) << c.tapX << "," << c.tapY << " ring " << ring;
                continue;
            }
            // The creature's own fade takes its first step back in the same frame.
            EXPECT_NEAR(creature.alpha, 0.4 * c.v - 0.033, 1e-9) << c.tapX << "," << c.tapY;
            // The limit applies after the fade step: for v = 0.875 the sum is 1.092, which reads
            // as 1, not as 0.967.
            EXPECT_NEAR(creature.green, std::min(1.0, 0.25 + c.v - 0.033), 1e-9) << c.tapX << "," << c.tapY;
            EXPECT_NEAR(creature.red, 0.2 - 0.033, 1e-9);
            EXPECT_GT(game.color(4, 7).red - game.color(4, 7).blue, 0.05);  // the ring crosses its cell
        }
        game.step(40);
        EXPECT_DOUBLE_EQ(game.creature().color().alpha, 0);  // and it fades back to invisible
        EXPECT_EQ(g->stateValue(), DefsGame::GAME_START);
        game.activateState(ScreenId::Menu);
    }
}

TEST_F(FindZubo, AFarTapDoesNotMakeItGlimmer) {
    start(1, 4, 7);
    // Each of these cells is at least four columns or rows away from (4, 7), one more than the
    // widest ring reaches.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 7}, {8, 7}, {4, 11}, {4, 3}, {0, 2}}) {
        game.tapCell(x, y);
        // The tap and these 27 steps cover the whole ripple, so the next tap in the list is
        // accepted.
        for (int i = 1; i < RIPPLE_FRAMES; ++i) {
            game.step();
            ASSERT_DOUBLE_EQ(game.creature().color().alpha, 0) << x << "," << y;
        }
    }
}
