#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/GridCell.h"
#include "game/core/TimeBar.h"
#include "game/minigames/Memory/MemoryGame.h"
#include "GameHarness.h"

namespace {

// Random values that the card draw (nearest whole number to r x (size² - 1)) turns into these cards.
std::vector<double> drawsFor(const std::vector<int>& cards, int size) {
    std::vector<double> r;
    for (int c : cards) r.push_back(std::max(c - 0.25, 0.0) / (size * size - 1));
    return r;
}

struct Memory : ::testing::Test {
    GameHarness game;
    MemoryGame* g = nullptr;

    // Activates at `level` and taps to start; the first turn's cards are drawn on that tap's frame.
    void start(int level, const std::vector<int>& cards, int size = 5) {
        game.ctx().run.level = level;
        game.activateState<MemoryGame>();
        g = game.active<MemoryGame>();
        ASSERT_NE(g, nullptr);
        game.step(31);
        game.random().script(drawsFor(cards, size));
        game.tap(180, 600);
    }
    // A game that is over is in none of its phases.
    bool in(MemoryGame::Phase p) const { return g->stateValue() == static_cast<int>(p); }
    void waitForRecall() { ASSERT_GE(game.stepUntil([&] { return in(MemoryGame::Phase::Recall); }, 600), 0); }
    void tapCard(int card) { game.tapCell(g->cardX(card), g->cardY(card)); }
    void findAll() {
        const std::vector<int> cards = g->memCards;
        for (int c : cards) tapCard(c);
    }
    // From the pause after a won turn into the next turn's cards, drawn as scripted.
    void nextTurn(const std::vector<int>& cards) {
        ASSERT_GE(game.stepUntil([&] { return in(MemoryGame::Phase::Start); }, 200), 0);
        game.step(31);
        game.random().script(drawsFor(cards, g->memFieldSize));
        game.tap(180, 600);  // past half a second, a press shows the cards at once
        ASSERT_TRUE(in(MemoryGame::Phase::Show));
    }
    bool lost() const { return g->stateValue() == DefsGame::GAME_CLOSING && !g->isWon; }
    bool won() const { return g->stateValue() == DefsGame::GAME_CLOSING && g->isWon; }
};

void expectColor(const Color& c, double r, double gr, double b) {
    EXPECT_NEAR(c.red, r, 1e-9);
    EXPECT_NEAR(c.green, gr, 1e-9);
    EXPECT_NEAR(c.blue, b, 1e-9);
}
}  // namespace

TEST_F(Memory, PaintsAFramedFieldAndHidesTheCreature) {
    game.ctx().run.level = 1;
    game.activateState<MemoryGame>();
    game.step(40);
    EXPECT_FALSE(game.creature().visible);
    for (int x = 1; x <= 7; ++x) {
        expectColor(game.color(x, 5), 1, 1, 1);
        expectColor(game.color(x, 11), 1, 1, 1);
    }
    for (int y = 6; y <= 10; ++y) {
        expectColor(game.color(1, y), 1, 1, 1);
        expectColor(game.color(7, y), 1, 1, 1);
    }
    expectColor(game.color(2, 6), 0.05, 0.05, 0.05);
    expectColor(game.color(3, 6), 0, 0, 0);
    expectColor(game.color(0, 8), 0, 0, 0);  // outside the frame
    EXPECT_EQ(game.audio().playing("sfx_loop6"), 1);
}

TEST_F(Memory, FindingBothTurnsWinsAtLevelOne) {
    start(1, {0, 24});
    EXPECT_EQ(g->memCards, (std::vector<int>{0, 24}));
    game.step(20);
    expectColor(game.color(2, 6), 0, 0.5, 0);
    expectColor(game.color(6, 10), 0, 0.5, 0);
    waitForRecall();
    game.step(20);
    expectColor(game.color(2, 6), 0.05, 0.05, 0.05);  // gone dark again

    tapCard(24);
    expectColor(game.color(6, 10), 0, 0.5, 0);  // lit at once
    tapCard(0);
    EXPECT_DOUBLE_EQ(game.ctx().timeBar.value, 0.5);
    EXPECT_TRUE(in(MemoryGame::Phase::Pause));
    game.step(20);
    expectColor(game.color(4, 8), 0.05, 0.55, 0.05);  // the field glows green during the pause

    nextTurn({6, 14, 22});
    EXPECT_EQ(g->memCardsCount, 3);
    waitForRecall();
    tapCard(22);
    tapCard(6);
    EXPECT_FALSE(won());
    tapCard(14);
    EXPECT_TRUE(won());
    EXPECT_EQ(game.ctx().run.level, 2);
}

TEST_F(Memory, AWrongCellLosesAtOnce) {
    start(1, {0, 1});
    waitForRecall();
    tapCard(0);
    game.tapCell(6, 10);  // far from both cards
    EXPECT_TRUE(lost());
    EXPECT_EQ(game.ctx().run.level, 1);
    ASSERT_GE(game.stepUntil([&] { return game.activeName() == "HeroStateDone"; }, 60), 0);
}

TEST_F(Memory, LevelSevenPlaysSevenAndEightCardsOnTheLargeField) {
    start(7, {0, 8, 16, 24, 32, 40, 48}, 7);
    EXPECT_EQ(g->memFieldSize, 7);
    EXPECT_EQ(g->memCards, (std::vector<int>{0, 8, 16, 24, 32, 40, 48}));
    expectColor(game.color(0, 4), 1, 1, 1);  // the frame reaches the grid's edges
    expectColor(game.color(8, 12), 1, 1, 1);
    waitForRecall();
    game.tapCell(7, 5);  // the top right corner: no card near it
    EXPECT_TRUE(lost());
}

TEST_F(Memory, LevelSevenWon) {
    start(7, {0, 8, 16, 24, 32, 40, 48}, 7);
    waitForRecall();
    findAll();
    nextTurn({1, 9, 17, 25, 33, 41, 47, 6});
    EXPECT_EQ(g->memCards.size(), 8u);
    waitForRecall();
    findAll();
    EXPECT_TRUE(won());
}

namespace {
struct MemoryLevelCase {
    int level;
    int cards1, size1, cards2, size2;
    int shownFrames;  // 1.1 + 0.9 x the first turn's cards, counted in 1/60 s steps
};

class MemoryLevels : public Memory, public ::testing::WithParamInterface<MemoryLevelCase> {};
}  // namespace

TEST_P(MemoryLevels, CardsFieldAndShowingTime) {
    const MemoryLevelCase c = GetParam();
    std::vector<int> first;
    for (int i = 0; i < c.cards1; ++i) first.push_back(i * 3);
    start(c.level, first, c.size1);
    EXPECT_EQ(g->memCardsCount, c.cards1);
    EXPECT_EQ(g->memFieldSize, c.size1);
    EXPECT_EQ(g->memFieldStartX, c.size1 == 5 ? 2 : 1);
    EXPECT_EQ(g->memFieldStartY, c.size1 == 5 ? 6 : 5);
    EXPECT_EQ(g->memCards.size(), size_t(c.cards1));

    EXPECT_EQ(game.stepUntil([&] { return in(MemoryGame::Phase::Recall); }, 1000), c.shownFrames);
    findAll();
    EXPECT_EQ(g->memCardsCount, c.cards2);
    EXPECT_EQ(g->memFieldSize, c.size2);

    std::vector<int> second;
    for (int i = 0; i < c.cards2; ++i) second.push_back(i * 2);
    nextTurn(second);
    EXPECT_EQ(g->memCards.size(), size_t(c.cards2));
    const int frameLeft = c.size2 == 5 ? 1 : 0, frameRight = c.size2 == 5 ? 7 : 8;
    game.step(40);
    expectColor(game.color(frameLeft, 8), 1, 1, 1);
    expectColor(game.color(frameRight, 8), 1, 1, 1);
    // The second turn shows as long as the first.
    EXPECT_EQ(game.stepUntil([&] { return in(MemoryGame::Phase::Recall); }, 1000), c.shownFrames - 40);
}

INSTANTIATE_TEST_SUITE_P(Table, MemoryLevels,
                         ::testing::Values(MemoryLevelCase{1, 2, 5, 3, 5, 175}, MemoryLevelCase{2, 2, 5, 3, 5, 175},
                                           MemoryLevelCase{3, 3, 5, 4, 5, 229}, MemoryLevelCase{4, 4, 5, 5, 5, 283},
                                           MemoryLevelCase{5, 5, 5, 6, 7, 337}, MemoryLevelCase{6, 6, 5, 7, 7, 391},
                                           MemoryLevelCase{7, 7, 7, 8, 7, 445}));

TEST_F(Memory, ANeighbourFindsTheFirstDrawnCardAndLightsItsOwnCell) {
    // Cards 8 (5, 7) and 7 (4, 7), drawn in that order.
    start(1, {8, 7});
    ASSERT_EQ(g->memCards, (std::vector<int>{8, 7}));
    waitForRecall();
    game.tapCell(4, 6);  // diagonal to (5, 7), above (4, 7): the first drawn is found
    EXPECT_EQ(g->gotchaArr, (std::vector<int>{8}));
    expectColor(game.color(5, 7), 0, 0.5, 0);
    EXPECT_NE(game.color(4, 6).green, 0.5);
    game.tapCell(5, 7);  // the found card's cell, with the other card beside it: finds that one
    EXPECT_EQ(g->gotchaArr, (std::vector<int>{8, 7}));
    EXPECT_TRUE(in(MemoryGame::Phase::Pause));
}

TEST_F(Memory, AFoundCardsCellIsIgnoredAndOutsideTheFieldNeverLoses) {
    start(3, {0, 12, 24});
    waitForRecall();
    tapCard(0);
    tapCard(0);  // already found, nothing unfound beside it
    game.tapCell(1, 5);  // the frame
    game.tapCell(0, 14);
    game.tapCell(4, 0);
    EXPECT_TRUE(in(MemoryGame::Phase::Recall));
    EXPECT_EQ(g->gotchaCards, 1);
}

TEST_F(Memory, PressesWhileShowingOnlyShortenTheWait) {
    start(1, {0, 24});
    game.step(30);
    game.tapCell(4, 8);  // before one second: nothing
    EXPECT_TRUE(in(MemoryGame::Phase::Show));
    game.step(30);
    game.tapCell(4, 8);  // after one second: the cards hide at once
    EXPECT_TRUE(in(MemoryGame::Phase::Recall));
    tapCard(0);
    tapCard(24);
    ASSERT_TRUE(in(MemoryGame::Phase::Pause));
    game.tapCell(4, 8);  // during the pause: nothing
    EXPECT_TRUE(in(MemoryGame::Phase::Pause));
    ASSERT_GE(game.stepUntil([&] { return in(MemoryGame::Phase::Start); }, 200), 0);
    game.step(29);
    game.tapCell(4, 8);  // before half a second of waiting: nothing
    EXPECT_TRUE(in(MemoryGame::Phase::Start));
    // Otherwise the next cards come one second after the pause.
    EXPECT_EQ(game.stepUntil([&] { return in(MemoryGame::Phase::Show); }, 100), 60 - 30);
}

TEST_F(Memory, ATurnWhoseDrawsRunOutEndsWithItsDrawnCards) {
    start(2, std::vector<int>(30, 7));
    ASSERT_EQ(g->memCards, (std::vector<int>{7}));
    waitForRecall();
    tapCard(7);
    EXPECT_TRUE(in(MemoryGame::Phase::Pause));
    EXPECT_EQ(g->memCardsCount, 3);
}
