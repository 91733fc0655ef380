#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Defs.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/GridCell.h"
#include "game/core/TimeBar.h"
#include "game/minigames/WhiteTile/WhiteTileGame.h"
#include "GameHarness.h"

namespace {
using Played = WhiteTileGame;

Played* start(GameHarness& game, int level) {
    game.ctx().run.level = level;
    game.startMiniGame<WhiteTileGame>();
    return game.active<Played>();
}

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

// The draw that puts a new tile in lane 0, 1 or 2 (k = nearest whole number to r x 2).
double lane(int k) { return k == 0 ? 0.0 : (k == 1 ? 0.5 : 0.99); }

// Runs up to the frame whose tile step brings a new tile and scripts its lane's draw just before it
// (the noise band draws too, but later in the frame).
void stepWithLane(GameHarness& game, const Played& g, int k) {
    while (!(g.counterUpdate >= 3 && framesLeft(g.timerUpdate) == 1)) game.step();
    game.random().script({lane(k)});
    game.step();
}

// One frame of a good player: taps the oldest untapped tile in sight, in its middle.
void playerFrame(GameHarness& game, const Played& g) {
    for (const auto& t : g.tiles) {
        if (t.color != -1 || t.idY + 3 < 1) continue;
        return game.tapCell(t.idX + 1, std::clamp(t.idY + 2, 1, 15));
    }
    game.step();
}

bool isColor(const Color& c, double r, double g, double b) {
    return std::abs(c.red - r) < 1e-9 && std::abs(c.green - g) < 1e-9 && std::abs(c.blue - b) < 1e-9;
}

}  // namespace

TEST(WhiteTile, BoardAtActivation) {
    GameHarness game;
    game.ctx().run.level = 1;
    game.activateState<WhiteTileGame>();
    game.step(40);
    auto* g = game.active<Played>();
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(game.creature().visible);
    EXPECT_TRUE(isColor(game.cell(0, 1).targetColor, 0.06, 0.06, 0.06));
    EXPECT_TRUE(isColor(game.cell(0, 0).targetColor, 0, 0, 0));
    EXPECT_NE(g->hint(), nullptr);
    EXPECT_TRUE(g->tiles.empty());
    EXPECT_EQ(game.audio().played().back(), "sfx_loop4");
}

struct TileLevelCase {
    int level;
    int framesPerStep;
};
class WhiteTileLevels : public ::testing::TestWithParam<TileLevelCase> {};

// A player tapping every tile survives the twelve seconds; the stream moves at the level's speed.
TEST_P(WhiteTileLevels, TilesMoveAtTheLevelsSpeedAndTappingThemAllWins) {
    const TileLevelCase c = GetParam();
    GameHarness game;
    Played* g = start(game, c.level);
    const int tapFrame = game.frame();
    game.stepUntil([&] { return !g->tiles.empty(); }, 20);
    EXPECT_EQ(game.frame() - tapFrame + 1, c.framesPerStep);  // the first tile comes at the first step
    EXPECT_EQ(g->tiles[0].idY, -3);
    const int first = game.frame();
    game.stepUntil([&] { return g->tiles[0].idY == -2; }, 20);
    EXPECT_EQ(game.frame() - first, c.framesPerStep);

    while (!over(*g) && game.frame() - tapFrame < 800) {
        playerFrame(game, *g);
        if (game.frame() - tapFrame + 1 == 360) {
            EXPECT_NEAR(game.ctx().timeBar.value, 0.5, 1e-9);
        }
    }
    int taps = 0;
    for (const auto& name : game.audio().played())
        if (name.rfind("sfx_Gblock", 0) == 0) ++taps;
    ASSERT_TRUE(over(*g));
    EXPECT_TRUE(g->isWon);
    EXPECT_EQ(game.frame() - tapFrame + 1, 720);
    EXPECT_GE(taps, 12 * 60 / (4 * c.framesPerStep) - 4);  // about one tap per tile that left
    EXPECT_EQ(game.audio().played().back(), "sfx_yes");
}

INSTANTIATE_TEST_SUITE_P(Table, WhiteTileLevels,
                         ::testing::Values(TileLevelCase{1, 6}, TileLevelCase{2, 6}, TileLevelCase{3, 5}, TileLevelCase{4, 5},
                                           TileLevelCase{5, 5}, TileLevelCase{6, 4}, TileLevelCase{7, 4}));

// An untapped tile is judged once it has left the grid: at the 20th step, 18 after its first row showed.
struct TileLeaveCase {
    int level;
    int frames;
};
class WhiteTileLeave : public ::testing::TestWithParam<TileLeaveCase> {};

TEST_P(WhiteTileLeave, UntappedTileLeavingLoses) {
    const TileLeaveCase c = GetParam();
    GameHarness game;
    Played* g = start(game, c.level);
    const int tapFrame = game.frame();
    game.stepUntil([&] { return over(*g); }, 300);
    EXPECT_EQ(game.frame() - tapFrame + 1, c.frames);
    EXPECT_FALSE(g->isWon);
    EXPECT_EQ(game.audio().played().back(), "sfx_no");
}

INSTANTIATE_TEST_SUITE_P(Levels, WhiteTileLeave, ::testing::Values(TileLeaveCase{1, 20 * 6}, TileLeaveCase{7, 20 * 4}));

TEST(WhiteTile, TapsOutsideTheTilesLose) {
    struct Case {
        const char* what;
        int steps;  // tile steps before the tap
        bool overTile;  // tap in the first tile's lane (else in an empty lane)
        int row;
    };
    for (const Case c : {Case{"before the first tile", 0, true, 8}, Case{"on the bar over a tile coming in", 1, true, 0},
                         Case{"on an empty cell", 6, false, 3}, Case{"on the row just below a tile", 6, true, 6}}) {
        SCOPED_TRACE(c.what);
        GameHarness game;
        Played* g = start(game, 1);
        if (c.steps > 0) stepWithLane(game, *g, 1);
        for (int i = 1; i < c.steps; ++i) game.stepUntil([&] { return framesLeft(g->timerUpdate) == 6; }, 10);
        if (c.steps > 0) {
            ASSERT_EQ(g->tiles.front().idY, -4 + c.steps);
        }
        game.tapCell(c.overTile ? 4 : 0, c.row);
        EXPECT_TRUE(over(*g));
        EXPECT_FALSE(g->isWon);
    }
}

TEST(WhiteTile, TappedTileTakesAColourAndMayBeTappedAgain) {
    GameHarness game;
    Played* g = start(game, 1);
    stepWithLane(game, *g, 2);
    game.stepUntil([&] { return g->tiles[0].idY == 2 && framesLeft(g->timerUpdate) == 3; }, 200);
    game.random().script({5 / 11.0, 0.0});
    game.tapCell(7, 4);
    ASSERT_FALSE(over(*g));
    EXPECT_EQ(g->tiles[0].color, 5);
    EXPECT_EQ(game.audio().played().back(), "sfx_Gblock1b");
    game.stepUntil([&] { return framesLeft(g->timerUpdate) == 6; }, 10);  // repainted at the step
    const Color& green = DefsGame::allColors[5];
    EXPECT_TRUE(isColor(game.color(6, 4), green.red, green.green, green.blue));
    EXPECT_TRUE(isColor(game.color(8, 6), green.red, green.green, green.blue));
    game.random().script({0.99, 0.99});
    game.tapCell(6, 5);
    ASSERT_FALSE(over(*g));
    EXPECT_EQ(g->tiles[0].color, 11);
    EXPECT_EQ(game.audio().played().back(), "sfx_Gblock3b");
}

TEST(WhiteTile, SameLaneTilesAlternateAndTheOldRowsReturnToTheBackground) {
    GameHarness game;
    Played* g = start(game, 1);
    stepWithLane(game, *g, 1);
    stepWithLane(game, *g, 1);
    ASSERT_EQ(g->tiles.size(), 2u);
    game.stepUntil([&] { return g->tiles[1].idY == 1 && framesLeft(g->timerUpdate) == 6; }, 50);
    // The older tile (id 0) is white below the lighter grey of the newer one (id 1); they touch.
    for (int x = 3; x < 6; ++x) {
        for (int y = 1; y <= 4; ++y) EXPECT_TRUE(isColor(game.color(x, y), 0.8, 0.8, 0.8)) << x << "," << y;
        for (int y = 5; y <= 8; ++y) EXPECT_TRUE(isColor(game.color(x, y), 1, 1, 1)) << x << "," << y;
        EXPECT_FALSE(game.cell(x, 8).isFading);
    }
}

TEST(WhiteTile, TileLeavingAtTheBottomCanStillBeTapped) {
    GameHarness game;
    Played* g = start(game, 1);
    stepWithLane(game, *g, 0);
    // Keep the stream tapped except the first tile, until only its top row is left on the grid.
    while (g->tiles[0].idY < 15 && !over(*g)) {
        bool tapped = false;
        for (size_t i = 1; i < g->tiles.size() && !tapped; ++i) {
            const auto& t = g->tiles[i];
            if (t.color == -1 && t.idY + 3 >= 1 && framesLeft(g->timerUpdate) > 1) {
                game.tapCell(t.idX + 1, std::clamp(t.idY + 2, 1, 15));
                tapped = true;
            }
        }
        if (!tapped) game.step();
    }
    ASSERT_FALSE(over(*g));
    ASSERT_EQ(g->tiles[0].idY, 15);
    game.tapCell(1, 15);
    ASSERT_FALSE(over(*g));
    EXPECT_NE(g->tiles[0].color, -1);
    const int id = g->tiles[0].id;
    game.stepUntil([&] { return g->tiles.empty() || g->tiles[0].id != id; }, 20);
    EXPECT_FALSE(over(*g));  // judged after leaving: it was tapped
    EXPECT_TRUE(game.cell(1, 15).isFading);
}

TEST(WhiteTile, HoldingThePointerCountsOnce) {
    GameHarness game;
    Played* g = start(game, 1);
    stepWithLane(game, *g, 1);
    game.stepUntil([&] { return g->tiles[0].idY == 1; }, 50);
    game.press(180, 40 * 4 + 20);  // on the tile, then held while it slides away
    game.step();
    ASSERT_NE(g->tiles[0].color, -1);
    const size_t sounds = game.audio().played().size();
    game.step(60);
    EXPECT_EQ(game.audio().played().size(), sounds);
    EXPECT_FALSE(over(*g));
    game.release(180, 40 * 4 + 20);
    game.step();
}
