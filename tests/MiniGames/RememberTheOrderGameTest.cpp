/*
 * Plays the row-memory minigame through a simulated harness: scripted random draws fix the row,
 * frame steps move time on, and taps enter colours. Level and draws have to be in place before the
 * state is activated, because the row is drawn during activation. After some frames one tap ends
 * the showing phase, and from then on button presses are compared with the row. Results are read
 * from the game's fields, the painted cells, the sound log and the run's level.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/TimeBar.h"
#include "game/minigames/RememberTheOrder/RememberTheOrderGame.h"
#include "GameHarness.h"

namespace {
// The numbers are both the values stored in arrColorInGame and the left-to-right order of the
// buttons, so pressButton can turn a colour into a column.
constexpr int SALMON = 0, GREEN = 1, BLUE = 2;

// A random value that the row's draw (nearest whole number to 2r) turns into that colour.
double drawFor(int colour) { return 0.1 + colour * 0.4; }

struct RememberTheOrder : ::testing::Test {
    GameHarness game;

    // Takes one draw per cell, so the row needs level + 2 colours. The draws 0.1, 0.5 and 0.9
    // double to 0.2, 1.0 and 1.8, which round to 0, 1 and 2.
    RememberTheOrderGame* activate(int level, const std::vector<int>& row) {
        game.ctx().run.level = level;
        std::vector<double> randoms;
        for (int c : row) randoms.push_back(drawFor(c));
        game.random().script(randoms);
        game.activateState<RememberTheOrderGame>();
        return game.active<RememberTheOrderGame>();
    }
    RememberTheOrderGame* start(int level, const std::vector<int>& row) {
        RememberTheOrderGame* g = activate(level, row);
        game.step(31);
        game.tap(180, 320);
        return g;
    }
    // Buttons are three columns wide and this aims at the middle one: BLUE gives 2 * 3 + 1 =
    // column 7.
    void pressButton(int colour, int row = 14) { game.tapCell(colour * 3 + 1, row); }
    // Matches part of a name, so a recorded sound with a prefix or suffix counts too.
    int soundsPlayed(const std::string& name) {
        int n = 0;
        for (const std::string& s : game.audio().played()) n += s.find(name) != std::string::npos;
        return n;
    }
};

void expectColor(const Color& c, double r, double g, double b) {
    EXPECT_NEAR(c.red, r, 1e-9);
    EXPECT_NEAR(c.green, g, 1e-9);
    EXPECT_NEAR(c.blue, b, 1e-9);
}
}  // namespace

TEST_F(RememberTheOrder, ShowsTheRowAndButtonsUntilTheTapThenGreysTheRow) {
    RememberTheOrderGame* g = activate(1, {SALMON, GREEN, BLUE});
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->arrColorInGame, (std::vector<int>{SALMON, GREEN, BLUE}));
    EXPECT_FALSE(game.ctx().timeBar.inUse);
    EXPECT_EQ(soundsPlayed("sfx_loop6"), 1);
    game.step(300);  // looking as long as one likes
    expectColor(game.color(3, 7), 1, 0.34, 0.25);
    expectColor(game.color(4, 7), 0.33, 0.70, 0);  // odd place: a shade darker
    expectColor(game.color(5, 7), 0, 0.6, 1);
    expectColor(game.color(0, 13), 1, 0.34, 0.25);
    expectColor(game.color(4, 15), 0.38, 0.75, 0);
    expectColor(game.color(8, 14), 0, 0.6, 1);
    expectColor(game.color(2, 7), 0.05, 0.05, 0.05);  // outside the row: the checkerboard
    expectColor(game.color(2, 8), 0, 0, 0);
    EXPECT_FALSE(game.creature().visible);

    game.tap(180, 620);  // the start tap lands on a button but enters nothing
    EXPECT_EQ(g->stateValue(), static_cast<int>(RememberTheOrderGame::Phase::Input));
    EXPECT_EQ(g->currentIndex, 0);
    EXPECT_EQ(soundsPlayed("sfx_selectFace"), 0);
    // The fade to grey must have finished, as the colours are compared to within 1e-9.
    game.step(40);
    expectColor(game.color(3, 7), 0.5, 0.5, 0.5);
    expectColor(game.color(4, 7), 0.45, 0.45, 0.45);
    expectColor(game.color(5, 7), 0.5, 0.5, 0.5);
}

TEST_F(RememberTheOrder, RepeatingTheRowWinsAtLevelOne) {
    RememberTheOrderGame* g = start(1, {BLUE, SALMON, BLUE});
    pressButton(BLUE);
    // The button flashes white (one fade step taken in the same frame) and the row's cell takes the colour.
    expectColor(game.color(6, 13), 0.967, 0.967, 1);
    expectColor(game.color(3, 7), 0, 0.6, 1);
    expectColor(game.color(0, 13), 1, 0.34, 0.25);
    pressButton(SALMON);
    // Column 4 is an odd place, so each channel of salmon is 0.05 lower than on its button.
    expectColor(game.color(4, 7), 0.95, 0.29, 0.20);
    EXPECT_NE(g->stateValue(), DefsGame::GAME_CLOSING);
    pressButton(BLUE);
    EXPECT_EQ(g->stateValue(), DefsGame::GAME_CLOSING);
    EXPECT_TRUE(g->isWon);
    EXPECT_EQ(game.ctx().run.level, 2);
    EXPECT_EQ(soundsPlayed("sfx_selectFace"), 3);
    // The win is decided in the frame of the last press, but the next state follows 31 frames
    // later. The limit of 40 keeps a longer delay from running on.
    EXPECT_EQ(game.stepUntil([&] { return game.activeName() == "HeroStateDone"; }, 40), 31);
}

TEST_F(RememberTheOrder, TheFirstWrongColourLoses) {
    RememberTheOrderGame* g = start(1, {GREEN, GREEN, SALMON});
    pressButton(GREEN);
    // The second place wants green. A wrong press still plays the button sound but leaves
    // currentIndex at 1, hence two sounds and one entry at the end.
    pressButton(BLUE);
    EXPECT_EQ(g->stateValue(), DefsGame::GAME_CLOSING);
    EXPECT_FALSE(g->isWon);
    EXPECT_EQ(game.ctx().run.level, 1);
    EXPECT_EQ(game.creature().emotion(), Creature::FACE_SAD);
    // A later press changes nothing: there is no second try.
    pressButton(GREEN);
    EXPECT_EQ(g->currentIndex, 1);
    EXPECT_EQ(soundsPlayed("sfx_selectFace"), 2);
}

TEST_F(RememberTheOrder, OnlyPressesFromRowTwelveDownCount) {
    RememberTheOrderGame* g = start(1, {SALMON, SALMON, SALMON});
    // Green is wrong for this row, and a wrong press does not move currentIndex, so the sound
    // count is what would reveal a press that was taken.
    for (int row : {0, 5, 7, 11}) pressButton(GREEN, row);
    game.tap(1, 479.9);  // still row 11
    EXPECT_EQ(g->currentIndex, 0);
    EXPECT_EQ(soundsPlayed("sfx_selectFace"), 0);
    game.tap(1, 480);  // row 12, the left third
    EXPECT_EQ(g->currentIndex, 1);
    // Cells are 40 wide, so 119.9 is still column 2 (salmon) and 120 is column 3 (green).
    game.tap(119.9, 500);
    EXPECT_EQ(g->currentIndex, 2);
    game.tap(120, 500);  // the green third
    EXPECT_FALSE(g->isWon);
    EXPECT_EQ(g->stateValue(), DefsGame::GAME_CLOSING);
}

TEST_F(RememberTheOrder, LevelSevenFillsRowSevenAndNeedsNineEntries) {
    const std::vector<int> row{GREEN, BLUE, SALMON, GREEN, GREEN, BLUE, SALMON, SALMON, BLUE};
    RememberTheOrderGame* g = activate(7, row);
    game.step(40);
    // The checkerboard adds up to at most 0.15 over the three channels, so a sum above 0.5 means
    // the cell belongs to the row.
    for (int x = 0; x < 9; ++x) EXPECT_GT(game.color(x, 7).red + game.color(x, 7).green + game.color(x, 7).blue, 0.5) << x;
    game.step(1);
    game.tap(180, 320);
    // Stops one short of the end to show that eight right entries do not win yet. Rows 12 and 15
    // are the top and bottom edges of the buttons.
    for (size_t i = 0; i + 1 < row.size(); ++i) pressButton(row[i], 12);
    EXPECT_NE(g->stateValue(), DefsGame::GAME_CLOSING);
    pressButton(row.back(), 15);
    EXPECT_TRUE(g->isWon);
    EXPECT_EQ(game.ctx().run.level, 8);
}

TEST_F(RememberTheOrder, RowLengthAndPlaceByLevel) {
    struct Case { int level, first, last; };
    for (const Case& c : {Case{1, 3, 5}, Case{2, 2, 5}, Case{3, 2, 6}, Case{4, 1, 6}, Case{5, 1, 7}, Case{6, 0, 7}, Case{7, 0, 8}}) {
        // The row is centred with the start rounded down: level 2 has 4 cells, and (9 - 4) / 2
        // gives column 2. All cells are blue so that one channel tells row from background.
        RememberTheOrderGame* g = activate(c.level, std::vector<int>(size_t(c.level + 2), BLUE));
        game.step(40);
        EXPECT_EQ(g->startIndex, c.first) << "level " << c.level;
        EXPECT_EQ(int(g->arrColorInGame.size()), c.last - c.first + 1) << "level " << c.level;
        for (int x = 0; x < 9; ++x) {
            const bool inRow = x >= c.first && x <= c.last;
            EXPECT_EQ(game.color(x, 7).blue > 0.5, inRow) << "level " << c.level << " column " << x;
        }
    }
}

TEST_F(RememberTheOrder, ColoursAreDrawnWithGreenTwiceAsLikely) {
    // Nearest whole number to 2r: below 0.25 salmon, from 0.75 blue, green between.
    game.ctx().run.level = 2;
    // Values on either side of both limits: doubled they are 0.4998, 0.5, 1.4998 and 1.5, and
    // halves round up.
    game.random().script({0.2499, 0.25, 0.7499, 0.75});
    game.activateState<RememberTheOrderGame>();
    EXPECT_EQ(game.active<RememberTheOrderGame>()->arrColorInGame, (std::vector<int>{SALMON, GREEN, GREEN, BLUE}));
}
