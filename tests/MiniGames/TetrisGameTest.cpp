#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/GridCell.h"
#include "game/core/TimeBar.h"
#include "game/minigames/Tetris/TetrisGame.h"
#include "GameHarness.h"

namespace {
using T = TetrisGame;

// Field rows 7 to 12 (grid rows 10 to 15), top first: 'Y', 'B', 'O' or '.' (only in row 7). The rows
// above are always empty. Returns the random values that the starting draw turns into that stack.
std::vector<double> drawsFor(const std::vector<std::string>& rows) {
    std::vector<double> r;
    for (int row = 0; row < T::FIELD_HEIGHT; ++row)
        for (int c = 0; c < T::FIELD_WIDTH; ++c) {
            const char tile = row < 7 ? '.' : rows[size_t(row - 7)][size_t(c)];
            r.push_back(row == 7 && tile != '.' ? 0.9 : 0.0);  // the coin
            if (tile != '.') r.push_back(tile == 'Y' ? 0.0 : tile == 'B' ? 0.5 : 0.9);
        }
    return r;
}

int tileOf(char c) { return c == 'Y' ? 0 : c == 'B' ? 1 : c == 'O' ? 2 : T::EMPTY; }

// A stack without any group: yellow and orange in a checkerboard, row 7 full.
std::vector<std::string> checkerboard() {
    std::vector<std::string> rows;
    for (int r = 7; r <= 12; ++r) {
        std::string s;
        for (int c = 0; c < 9; ++c) s += (r + c) % 2 ? 'Y' : 'O';
        rows.push_back(s);
    }
    return rows;
}

struct Tetris : ::testing::Test {
    GameHarness game;
    T* g = nullptr;

    void activate(int level, const std::vector<std::string>& rows) {
        game.ctx().run.level = level;
        game.random().script(drawsFor(rows));
        game.activateState<TetrisGame>();
        g = game.active<T>();
        ASSERT_NE(g, nullptr);
    }
    // Through the tap and the second's wait, to the first frame that takes presses.
    void start(int level, const std::vector<std::string>& rows) {
        activate(level, rows);
        game.step(31);
        game.tap(180, 320);
        ASSERT_EQ(game.stepUntil([&] { return in(T::Phase::Pick); }, 100), 59);
    }
    void tapField(int column, int fieldRow) { game.tapCell(column, T::FIELD_START_Y + fieldRow); }
    // A game that is over is in none of its phases.
    bool in(T::Phase p) const { return g->stateValue() == static_cast<int>(p); }
    double bar() const { return game.ctx().timeBar.value; }
    bool waitForPresses() {
        return game.stepUntil([&] { return in(T::Phase::Pick) && !g->isFallDown; }, 200) > 0;
    }
    int removalSounds() {
        int n = 0;
        for (const std::string& s : game.audio().played()) n += s == "sfx_erasingBlock";
        return n;
    }
    bool lost() const { return g->stateValue() == DefsGame::GAME_CLOSING && !g->isWon; }
};

void expectColor(const Color& c, double r, double gr, double b) {
    EXPECT_NEAR(c.red, r, 1e-9);
    EXPECT_NEAR(c.green, gr, 1e-9);
    EXPECT_NEAR(c.blue, b, 1e-9);
}
}  // namespace

TEST_F(Tetris, FadesInTheStackUnderTheRedLine) {
    activate(1, {"Y.B.O....", "YBOYBOYBO", "YYYYYYYYY", "BBBBBBBBB", "OOOOOOOOO", "YBYBYBYBY"});
    EXPECT_EQ(g->tileArray[7][0], 0);
    EXPECT_EQ(g->tileArray[7][1], T::EMPTY);
    EXPECT_EQ(g->tileArray[7][4], 2);
    EXPECT_EQ(g->tileArray[10][3], 1);
    game.step(40);
    for (int x = 0; x < 9; ++x) expectColor(game.color(x, 3), 1, 0, 0);
    expectColor(game.color(0, 10), 1, 1, 0);
    expectColor(game.color(2, 10), 0, 0.6, 1);
    expectColor(game.color(4, 10), 0.98, 0.5, 0);
    expectColor(game.color(3, 10), 0.06, 0.06, 0.06);  // odd background
    expectColor(game.color(0, 4), 0, 0, 0);
    expectColor(game.color(1, 4), 0.06, 0.06, 0.06);
    expectColor(game.color(1, 2), 0, 0, 0);  // above the red line: black
    EXPECT_FALSE(game.creature().visible);
    EXPECT_EQ(game.audio().playing("sfx_loop2"), 1);
}

TEST(TetrisStart, TheStartingStackNeverHoldsAFloatingTile) {
    for (uint64_t seed : {1u, 7u, 42u}) {
        GameHarness::Options options;
        options.seed = seed;
        GameHarness game(options);
        game.activateState<TetrisGame>();
        const auto& tiles = game.active<T>()->tileArray;
        int inRow7 = 0;
        for (int c = 0; c < 9; ++c) {
            for (int r = 0; r < 7; ++r) EXPECT_EQ(tiles[r][c], T::EMPTY) << seed;
            for (int r = 8; r < 13; ++r) EXPECT_NE(tiles[r][c], T::EMPTY) << seed;
            inRow7 += tiles[7][c] != T::EMPTY;
        }
        EXPECT_GT(inRow7, 0) << seed;
        EXPECT_LT(inRow7, 9) << seed;
    }
}

TEST_F(Tetris, AGroupThatFillsTheBarWinsAtOnceWithoutARise) {
    start(1, std::vector<std::string>(6, "YYYYYYYYY"));
    EXPECT_DOUBLE_EQ(bar(), 0.5);
    tapField(4, 12);
    EXPECT_EQ(g->stateValue(), DefsGame::GAME_CLOSING);
    EXPECT_TRUE(g->isWon);
    EXPECT_EQ(removalSounds(), 0);
    EXPECT_FALSE(g->isFallDown);
    EXPECT_EQ(game.ctx().run.level, 2);
    ASSERT_GE(game.stepUntil([&] { return game.activeName() == "HeroStateDone"; }, 60), 0);
}

TEST_F(Tetris, RisingIntoTheRedLineLosesAtLevelOne) {
    // Columns 2 to 8 each carry a pair on top; removing them one by one raises the stack seven times,
    // and the seventh rise lifts columns 0 and 1 into the red line.
    start(1, {"YYOBOBOBO", "YYOBOBOBO", "YYYYYYYYY", "YYYYYYYYY", "YYYYYYYYY", "YYYYYYYYY"});
    for (int c = 2; c <= 8; ++c) {
        const int rises = c - 2;
        tapField(c, 7 - rises);
        ASSERT_TRUE(g->isFallDown) << c;
        EXPECT_EQ(removalSounds(), rises + 1);
        if (c == 8) break;
        ASSERT_TRUE(waitForPresses()) << c;
        EXPECT_EQ(g->tileArray[7 - rises - 1][0], 0) << c;  // the stack has risen by one
    }
    ASSERT_GT(game.stepUntil([&] { return !in(T::Phase::Pick); }, 100), 0);
    ASSERT_GT(game.stepUntil([&] { return !in(T::Phase::Fall); }, 100), 0);
    EXPECT_TRUE(lost());
    EXPECT_EQ(g->tileArray[0][0], 0);
    EXPECT_GT(bar(), 0.4);
}

struct DrainCase {
    int level;
    double drain;
    int framesFromHalfToEmpty;
};

class TetrisDrain : public Tetris, public ::testing::WithParamInterface<DrainCase> {};

TEST_P(TetrisDrain, TheBarDrainsFasterWithTheLevel) {
    const DrainCase c = GetParam();
    start(c.level, checkerboard());
    game.step();
    EXPECT_NEAR(bar(), 0.5 - c.drain, 1e-15);
    EXPECT_EQ(game.stepUntil([&] { return lost(); }, 5000), c.framesFromHalfToEmpty - 1);
    EXPECT_EQ(bar(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, TetrisDrain,
                         ::testing::Values(DrainCase{1, 0.00011, 4546}, DrainCase{2, 0.00015, 3334},
                                           DrainCase{3, 0.00019, 2632}, DrainCase{4, 0.00023, 2174},
                                           DrainCase{5, 0.00027, 1852}, DrainCase{6, 0.00031, 1613},
                                           DrainCase{7, 0.00035, 1429}));

struct GainCase {
    int cells;
    double gain;
};

class TetrisGain : public Tetris, public ::testing::WithParamInterface<GainCase> {};

TEST_P(TetrisGain, BiggerGroupsRefillMore) {
    const GainCase c = GetParam();
    // A blue snake of the given length along the bottom rows of a group-free stack.
    std::vector<std::string> rows = checkerboard();
    for (int i = 0; i < c.cells; ++i) {
        const int row = 5 - i / 9, col = (i / 9) % 2 == 0 ? i % 9 : 8 - i % 9;
        rows[size_t(row)][size_t(col)] = 'B';
    }
    start(1, rows);
    const double before = bar();
    tapField(0, 12);
    EXPECT_NEAR(bar() - before, c.gain - T::drainPerFrame(1), 1e-12);
    int blue = 0;
    for (const auto& row : g->tileArray)
        for (int t : row) blue += t == 1;
    EXPECT_EQ(blue, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, TetrisGain,
                         ::testing::Values(GainCase{2, 0.0013}, GainCase{3, 0.0028}, GainCase{4, 0.0049},
                                           GainCase{5, 0.0076}, GainCase{10, 0.0301}, GainCase{20, 0.1201}));

TEST_F(Tetris, LoneCellsDiagonalsEmptyCellsAndTheRedLineDoNothing) {
    start(1, checkerboard());
    const T::Field before = g->tileArray;
    tapField(4, 10);      // a tile whose same-coloured cells touch it only diagonally
    tapField(4, 3);       // an empty cell
    tapField(4, 0);       // the red line
    game.tapCell(4, 1);   // above it
    game.tap(180, -5);    // off the grid
    EXPECT_FALSE(g->isFallDown);
    game.step(60);
    EXPECT_EQ(g->tileArray, before);
    EXPECT_EQ(removalSounds(), 0);
    EXPECT_TRUE(in(T::Phase::Pick));
}

TEST_F(Tetris, PressesDuringTheWaitThePauseAndTheDropDoNothing) {
    std::vector<std::string> rows = checkerboard();
    rows[5][0] = rows[4][0] = 'B';  // two pairs at the bottom of columns 0 and 8
    rows[5][8] = rows[4][8] = 'B';
    activate(1, rows);
    game.step(31);
    game.tap(180, 320);
    game.step(20);
    tapField(0, 12);  // still in the first second
    EXPECT_EQ(g->tileArray[12][0], 1);
    ASSERT_GT(game.stepUntil([&] { return in(T::Phase::Pick); }, 100), 0);

    tapField(0, 12);
    ASSERT_TRUE(g->isFallDown);
    game.step(5);
    tapField(8, 12);  // in the pause
    EXPECT_EQ(g->tileArray[12][8], 1);
    ASSERT_GT(game.stepUntil([&] { return in(T::Phase::Fall); }, 100), 0);
    tapField(8, 12);  // while dropping
    EXPECT_EQ(g->tileArray[12][8], 1);
    EXPECT_EQ(removalSounds(), 1);
}

TEST_F(Tetris, RemovedCellsFlashThenTheColumnDropsAndTheStackRises) {
    std::vector<std::string> rows = checkerboard();
    rows[5][4] = rows[4][4] = 'B';  // a pair at the bottom of column 4, four tiles above it
    start(1, rows);
    tapField(4, 12);  // white at once, and already one step of the faster fade
    expectColor(game.color(4, 15), 0.95, 0.95, 0.95);
    expectColor(game.color(4, 14), 0.95, 0.95, 0.95);
    game.step();
    expectColor(game.color(4, 15), 0.9, 0.9, 0.9);

    EXPECT_EQ(game.stepUntil([&] { return in(T::Phase::Fall); }, 100), 12);  // 13 frames in all
    game.step(5);
    EXPECT_EQ(g->tileArray[11][4], tileOf(rows[3][4]));  // one row down
    EXPECT_EQ(g->tileArray[12][4], T::EMPTY);
    EXPECT_TRUE(g->isFallDown);
    game.step(5);
    EXPECT_EQ(g->tileArray[12][4], tileOf(rows[3][4]));  // and the second
    EXPECT_FALSE(g->isFallDown);
    EXPECT_TRUE(in(T::Phase::Fall));
    game.step(5);  // the rise and a new bottom row
    EXPECT_TRUE(in(T::Phase::Pick));
    EXPECT_EQ(g->tileArray[8][4], tileOf(rows[0][4]));
    EXPECT_EQ(g->tileArray[11][4], tileOf(rows[3][4]));
    EXPECT_EQ(g->tileArray[6][0], tileOf(rows[0][0]));
    for (int c = 0; c < 9; ++c) {
        ASSERT_NE(g->tileArray[12][c], T::EMPTY);
        const Color& shown = g->arrColor[size_t(g->tileArray[12][c])];
        expectColor(game.color(c, 15), shown.red, shown.green, shown.blue);
    }
    const Color& moved = g->arrColor[size_t(tileOf(rows[3][4]))];
    expectColor(game.color(4, 14), moved.red, moved.green, moved.blue);
}
