#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/GridCell.h"
#include "game/core/TimeBar.h"
#include "game/minigames/Match2/Match2Game.h"
#include "GameHarness.h"

namespace {
using Board = std::vector<std::string>;  // 12 rows of 9 tile types, top first; 'Z' marks the creature

void expectColor(const Color& c, double r, double g, double b) {
    EXPECT_NEAR(c.red, r, 1e-9);
    EXPECT_NEAR(c.green, g, 1e-9);
    EXPECT_NEAR(c.blue, b, 1e-9);
}

// The draw that a random tile (1 + the nearest whole number to r * (types - 2)) turns into that type.
double drawFor(int type, unsigned types) { return type - 1 == int(types) - 2 ? 0.999 : (type - 1) / (types - 2.0); }

// No two neighbours alike: nothing to remove.
Board noGroups() {
    Board b;
    for (int r = 0; r < 12; ++r) {
        std::string row;
        for (int c = 0; c < 9; ++c) row += char('1' + (r + c) % 3);
        b.push_back(row);
    }
    b[0][4] = 'Z';
    return b;
}

struct Match2 : ::testing::Test {
    GameHarness game;
    Match2Game* g = nullptr;

    void activate(int level, const Board& board) {
        game.ctx().run.level = level;
        const unsigned types = Match2Game::tileTypesAt(level);
        std::vector<double> draws;
        int zubo = 2;
        for (const std::string& row : board)
            for (size_t c = 0; c < row.size(); ++c) {
                if (row[c] == 'Z') zubo = int(c);
                draws.push_back(row[c] == 'Z' ? 0 : drawFor(row[c] - '0', types));
            }
        draws.push_back(zubo == 8 ? 0.999 : (zubo - 2) / 6.0);
        game.random().script(draws);
        game.activateState<Match2Game>();
        g = game.active<Match2Game>();
        ASSERT_NE(g, nullptr);
    }
    // Starts play and waits out the pause before the clock runs.
    void start(int level, const Board& board) {
        activate(level, board);
        game.step(31);
        game.tap(180, 320);
        ASSERT_EQ(game.stepUntil([&] { return in(Match2Game::Phase::Pick); }, 100), 59);
    }
    // A game that is over is in none of its phases.
    bool in(Match2Game::Phase p) const { return g->stateValue() == static_cast<int>(p); }
    bool playing() const { return g->stateValue() != DefsGame::GAME_CLOSING; }
    int type(int column, int gridRow) const { return g->tileArray[size_t(gridRow - 3)][size_t(column)]; }
    int removals() {
        int n = 0;
        for (const std::string& s : game.audio().played()) n += s == "sfx_erasingBlock";
        return n;
    }
};

// The creature on top of a column of one colour that goes down to the floor, beside a full column of it.
Board column4And5() {
    Board b;
    for (int r = 0; r < 12; ++r) b.push_back(std::string("3232") + (r == 0 ? 'Z' : '1') + "1232");
    return b;
}
}  // namespace

TEST_F(Match2, ActivationBuildsTheFieldTheFloorAndTheCreature) {
    activate(1, column4And5());
    EXPECT_EQ(g->tileTypes, 4u);
    EXPECT_EQ(g->hint(), nullptr);
    EXPECT_EQ(game.creature().currentX, 4);
    EXPECT_EQ(game.creature().currentY, 3);
    EXPECT_TRUE(game.creature().visible);
    EXPECT_EQ(type(4, 3), Match2Game::ZUBO_TILE);
    EXPECT_EQ(type(4, 4), 1);
    EXPECT_EQ(type(0, 3), 3);
    EXPECT_EQ(type(3, 14), 2);
    game.step(40);
    expectColor(game.color(4, 3), 1, 1, 0);
    expectColor(game.color(5, 9), 0.98, 0.5, 0);
    expectColor(game.color(3, 9), 0, 0.6, 1);
    expectColor(game.color(0, 4), 0.64, 0, 0.98);
    expectColor(game.color(3, 15), 0, 1, 0);
    expectColor(game.color(1, 2), 0.04, 0.04, 0.04);
    expectColor(game.color(0, 2), 0, 0, 0);
    EXPECT_EQ(g->instruction,
              "<font color = '#ffffff'>Put Zubo\non the </font><font color='#00ff00'>floor</font><font color='#ffffff'></font>");
}

namespace {
// Level, draw, the tile type it gives.
struct Match2Draw {
    int level;
    double draw;
    int type;
};
class Match2Draws : public Match2, public ::testing::WithParamInterface<Match2Draw> {};
}  // namespace

TEST_P(Match2Draws, RandomTilesRoundTheDrawHalvesUp) {
    const Match2Draw d = GetParam();
    game.ctx().run.level = d.level;
    game.random().script(std::vector<double>(108, d.draw));
    game.activateState<Match2Game>();
    g = game.active<Match2Game>();
    EXPECT_EQ(type(1, 8), d.type);
}

INSTANTIATE_TEST_SUITE_P(Table, Match2Draws,
                         ::testing::Values(Match2Draw{1, 0.0, 1}, Match2Draw{1, 0.249, 1}, Match2Draw{1, 0.25, 2},
                                           Match2Draw{1, 0.749, 2}, Match2Draw{1, 0.75, 3}, Match2Draw{1, 0.999, 3},
                                           Match2Draw{2, 0.166, 1}, Match2Draw{2, 0.5, 3}, Match2Draw{2, 0.84, 4},
                                           Match2Draw{3, 0.874, 4}, Match2Draw{3, 0.875, 5}, Match2Draw{7, 0.999, 5}),
                         [](const auto& test) { return "L" + std::to_string(test.param.level) + "_" + std::to_string(test.index); });

TEST_F(Match2, TheCreatureStartsInColumnsTwoToEight) {
    for (const auto& [draw, column] : std::vector<std::pair<double, int>>{{0.0, 2}, {0.083, 2}, {0.084, 3}, {0.5, 5}, {0.916, 7}, {0.917, 8}, {0.999, 8}}) {
        std::vector<double> draws(108, 0.0);
        draws.push_back(draw);
        game.random().script(draws);
        game.activateState<Match2Game>();
        g = game.active<Match2Game>();
        EXPECT_EQ(game.creature().currentX, column) << draw;
        EXPECT_EQ(type(column, 3), Match2Game::ZUBO_TILE) << draw;
    }
}

TEST_F(Match2, EmptyingTheCreaturesColumnLandsItOnTheFloorAndWins) {
    start(1, column4And5());
    game.tapCell(5, 10);  // the group: column 4 under the creature and all of column 5
    EXPECT_EQ(removals(), 1);
    EXPECT_EQ(type(4, 14), Match2Game::EMPTY);
    EXPECT_EQ(type(5, 3), Match2Game::EMPTY);
    EXPECT_EQ(type(3, 10), 2);  // column 3 is another colour
    EXPECT_NEAR(game.color(4, 10).red, 0.95, 1e-9);  // white, one faster fade step on
    game.step(16);  // the removal shows for 13 frames; the first fall step comes 5 frames into the fall
    EXPECT_EQ(game.creature().currentY, 3);
    game.step();
    EXPECT_EQ(game.creature().currentY, 4);
    EXPECT_EQ(game.creature().emotion(), Creature::FACE_GOOD);
    EXPECT_NE(type(4, 3), Match2Game::EMPTY);  // a new tile dropped in on top
    for (int row = 5; row <= 14; ++row) {
        game.step(4);
        EXPECT_EQ(game.creature().currentY, row - 1);
        game.step();
        EXPECT_EQ(game.creature().currentY, row);
    }
    EXPECT_FALSE(playing());
    EXPECT_TRUE(g->isWon);
    EXPECT_TRUE(g->isFallDown);  // column 5 was still filling
    EXPECT_EQ(type(5, 14), Match2Game::EMPTY);
    game.step(31);
    EXPECT_EQ(game.activeName(), "HeroStateDone");
}

TEST_F(Match2, WinsAtLevelSevenWithSixTileTypes) {
    Board b = column4And5();
    for (std::string& row : b) row[0] = '5', row[1] = '4', row[7] = '5', row[8] = '4';
    start(7, b);
    EXPECT_EQ(g->tileTypes, 6u);
    EXPECT_EQ(type(0, 7), 5);
    game.tapCell(4, 14);
    ASSERT_GT(game.stepUntil([&] { return !playing(); }, 200), 0);
    EXPECT_TRUE(g->isWon);
    EXPECT_EQ(game.creature().currentY, 14);
}

TEST_F(Match2, TapsWaitForASettledField) {
    Board b = noGroups();
    b[1][4] = '1', b[1][3] = '1';  // a pair right under the creature
    b[6][0] = '3', b[7][0] = '3';  // and another pair
    activate(1, b);
    game.step(31);
    game.tap(180, 320);
    game.tapCell(4, 4);  // in the pause before the clock: ignored
    EXPECT_EQ(removals(), 0);
    game.stepUntil([&] { return in(Match2Game::Phase::Pick); }, 100);

    game.tapCell(4, 4);
    EXPECT_EQ(removals(), 1);
    game.step(5);
    game.tapCell(0, 10);  // during the removal: dropped
    game.step(11);
    EXPECT_TRUE(in(Match2Game::Phase::Fall));
    game.tapCell(0, 10);  // during the fall: dropped
    EXPECT_EQ(removals(), 1);
    EXPECT_EQ(game.creature().currentY, 4);
    EXPECT_EQ(game.creature().emotion(), Creature::FACE_GOOD);
    game.stepUntil([&] { return in(Match2Game::Phase::Pick); }, 100);
    game.step();
    EXPECT_EQ(game.creature().emotion(), Creature::FACE_NORMAL);  // settled
    EXPECT_EQ(type(0, 9), 3);
    game.tapCell(0, 10);
    EXPECT_EQ(removals(), 2);
    EXPECT_EQ(type(0, 10), Match2Game::EMPTY);
}

TEST_F(Match2, LoneTilesTheCreatureAndCellsOffTheFieldGiveNothing) {
    start(1, noGroups());
    const Match2Game::Field before = g->tileArray;
    game.tapCell(0, 3);    // a lone tile
    game.tapCell(4, 3);    // the creature
    game.tapCell(4, 2);    // above the field
    game.tapCell(4, 15);   // the floor
    game.tap(-5, 400);     // left of the screen
    EXPECT_EQ(removals(), 0);
    EXPECT_FALSE(g->isFallDown);
    EXPECT_EQ(g->tileArray, before);
}

TEST_F(Match2, WithNothingToRemoveTheClockLosesAtLevelOne) {
    start(1, noGroups());
    game.tapCell(3, 8);
    EXPECT_EQ(game.stepUntil([&] { return !playing(); }, 10000), 7693 - 2);  // the first two frames are counted
    EXPECT_FALSE(g->isWon);
    EXPECT_EQ(game.ctx().timeBar.value, 0);
    EXPECT_EQ(game.audio().played().back(), "sfx_no");
}

namespace {
// Level, tile types, bar lost per frame.
struct Match2Clock {
    int level;
    unsigned types;
    double perFrame;
};
class Match2Clocks : public Match2, public ::testing::WithParamInterface<Match2Clock> {};
}  // namespace

TEST_P(Match2Clocks, TheBarDrainsByTheLevelsRate) {
    const Match2Clock c = GetParam();
    start(c.level, noGroups());
    EXPECT_EQ(g->tileTypes, c.types);
    const double afterFill = game.ctx().timeBar.value;  // the fill frame drains once
    EXPECT_NEAR(afterFill, 1 - c.perFrame, 1e-12);
    game.step(100);
    EXPECT_NEAR(game.ctx().timeBar.value, 1 - 101 * c.perFrame, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, Match2Clocks,
                         ::testing::Values(Match2Clock{1, 4, 0.00013}, Match2Clock{2, 5, 0.00016}, Match2Clock{3, 6, 0.00019},
                                           Match2Clock{4, 6, 0.00022}, Match2Clock{5, 6, 0.00025}, Match2Clock{6, 6, 0.00028},
                                           Match2Clock{7, 6, 0.00031}),
                         [](const auto& test) { return "L" + std::to_string(test.param.level); });
