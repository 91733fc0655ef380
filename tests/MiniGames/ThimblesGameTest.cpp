#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Defs.h"
#include "engine/gui/Label.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/GridCell.h"
#include "game/core/TimeBar.h"
#include "game/minigames/Thimbles/ThimblesGame.h"
#include "GameHarness.h"

namespace {
using T = ThimblesGame;

// The two draws of one swap: above 0.5 picks columns 2 and 4 (else 4 and 6), then above 0.5 clock 0.
struct Swap {
    double pair;
    double clock;
};
constexpr Swap LEFT{0.9, 0.9};       // columns 2 and 4, the left cup passing above
constexpr Swap LEFT_BELOW{0.9, 0.1};  // columns 2 and 4, the left cup passing below
constexpr Swap RIGHT{0.2, 0.2};      // columns 4 and 6

T* start(GameHarness& game, int level) {
    game.ctx().run.level = level;
    game.startMiniGame<ThimblesGame>();
    return game.active<T>();
}

// A game that is over is in none of its phases.
bool in(const T& t, T::Phase p) { return t.stateValue() == static_cast<int>(p); }

bool swapStartsNextFrame(const T& t) {
    return in(t, T::Phase::BetweenSwaps) && t.timeMove.time + Defs::timeStep >= t.timeMove.delay;
}

// Plays the turn up to the choice, scripting each swap's draws just before the frame that makes them (so
// the noise band cannot take them first). Without swaps the game's own random draws are used.
void watchTurn(GameHarness& game, const T& t, const std::vector<Swap>& swaps = {}) {
    size_t next = 0;
    for (int i = 0; i < 5000 && !in(t, T::Phase::Choice); ++i) {
        if (next < swaps.size() && swapStartsNextFrame(t) && t.shuffleCounter < t.maxShuffleCounter) {
            game.random().script({swaps[next].pair, swaps[next].clock});
            ++next;
        }
        game.step();
    }
    ASSERT_TRUE(in(t, T::Phase::Choice));
}

int plays(GameHarness& game, const std::string& name) {
    const auto p = game.audio().played();
    return int(std::count(p.begin(), p.end(), name));
}

bool isCup(const Color& c) { return c.red > 0.9 && c.green > 0.45 && c.green < 0.55 && c.blue < 0.05; }
}  // namespace

TEST(ThimblesGame, TwoRightChoicesWin) {
    GameHarness game;
    T* t = start(game, 1);
    watchTurn(game, *t, std::vector<Swap>(5, LEFT));  // 4, 2, 4, 2, 4, 2
    EXPECT_EQ(game.creature().currentX, 2);
    EXPECT_EQ(plays(game, "sfx_ThimblesMove"), 5);
    game.tapCell(1, 8);  // anywhere in columns 0..2 of the cup rows picks the left cup
    EXPECT_EQ(t->currIDX, 2);
    EXPECT_EQ(game.stepUntil([&] { return in(*t, T::Phase::Start); }, 200), 62);
    EXPECT_DOUBLE_EQ(game.ctx().timeBar.value, 0.5);
    EXPECT_EQ(game.audio().played().back(), "sfx_yes");
    EXPECT_EQ(game.creature().emotion(), Creature::FACE_GOOD);
    for (auto [x, y] : {std::pair{1, 9}, std::pair{2, 8}, std::pair{3, 9}}) EXPECT_GT(game.color(x, y).green, 0.9);
    EXPECT_NEAR(game.color(1, 8).green, 0.4 - 0.07, 1e-9);  // set at once, one fade step since

    watchTurn(game, *t, std::vector<Swap>(5, LEFT_BELOW));  // the second turn starts from column 2
    EXPECT_EQ(game.creature().currentX, 4);
    game.tapCell(3, 9);  // the empty column 3 still picks the middle cup
    game.stepUntil([&] { return t->stateValue() == DefsGame::GAME_CLOSING; }, 200);
    EXPECT_TRUE(t->isWon);
    EXPECT_EQ(game.ctx().run.level, 2);
}

TEST(ThimblesGame, AWrongChoiceLosesWhenTheCupsAreUp) {
    GameHarness game;
    T* t = start(game, 1);
    watchTurn(game, *t, std::vector<Swap>(5, RIGHT));  // 4, 6, 4, 6, 4, 6
    EXPECT_EQ(game.creature().currentX, 6);
    EXPECT_DOUBLE_EQ(game.creature().color().alpha, 0);  // hidden under its cup
    game.tapCell(4, 8);
    game.step(30);
    EXPECT_EQ(t->shuffleY, 8);
    game.step();
    EXPECT_EQ(t->shuffleY, 7);
    EXPECT_DOUBLE_EQ(game.creature().color().alpha, 1);  // shows after the first step up
    EXPECT_TRUE(in(*t, T::Phase::Up));
    game.step(31);
    EXPECT_EQ(t->stateValue(), DefsGame::GAME_CLOSING);
    EXPECT_FALSE(t->isWon);
}

TEST(ThimblesGame, ASwapWithoutTheCreatureStillAnimatesAndSounds) {
    GameHarness game;
    T* t = start(game, 1);
    // First 4 and 6 swap (the creature goes to 6), then 2 and 4 without it.
    size_t swaps = 0;
    while (swaps < 2) {
        if (swapStartsNextFrame(*t)) {
            game.random().script(swaps == 0 ? std::vector<double>{RIGHT.pair, RIGHT.clock}
                                            : std::vector<double>{LEFT.pair, LEFT.clock});
            ++swaps;
        }
        game.step();
    }
    EXPECT_EQ(game.creature().currentX, 6);
    EXPECT_EQ(t->animationID, 0);
    game.stepUntil([&] { return t->animationIteration == 2; }, 50);
    EXPECT_EQ(plays(game, "sfx_ThimblesMove"), 2);
    for (int y = 7; y <= 10; ++y) EXPECT_TRUE(isCup(game.color(3, y))) << y;  // passing between 2 and 4
    EXPECT_TRUE(isCup(game.color(6, 8)));  // the cup outside the pair stays
    EXPECT_FALSE(isCup(game.color(2, 8)));
    EXPECT_FALSE(isCup(game.color(4, 8)));
}

TEST(ThimblesGame, OnlyAPressOnTheCupRowsDuringTheChoiceCounts) {
    GameHarness game;
    T* t = start(game, 1);
    // Taps on the cups before the choice do nothing.
    for (int i = 0; i < 5000 && !in(*t, T::Phase::Choice); ++i) {
        ASSERT_FALSE(in(*t, T::Phase::Up));
        if (i % 7 == 0)
            game.tapCell(4, 8 + i % 2);
        else
            game.step();
    }
    ASSERT_TRUE(in(*t, T::Phase::Choice));
    for (auto [x, y] : {std::pair{4, 7}, std::pair{4, 10}, std::pair{0, 2}}) {
        game.tapCell(x, y);
        EXPECT_TRUE(in(*t, T::Phase::Choice)) << x << "," << y;
    }
    game.step(70);
    EXPECT_NE(game.label("Choose One"), nullptr);
    game.tapCell(8, 9);
    EXPECT_TRUE(in(*t, T::Phase::Up));
    EXPECT_EQ(t->currIDX, 6);
}

namespace {
struct ThimblesLevel {
    int level;
    int swaps;
    int framesPerStep;
};

class ThimblesLevels : public ::testing::TestWithParam<ThimblesLevel> {};
}  // namespace

TEST_P(ThimblesLevels, SwapsAndSwapSpeedByLevel) {
    const ThimblesLevel c = GetParam();
    GameHarness game;
    T* t = start(game, c.level);
    game.stepUntil([&] { return in(*t, T::Phase::Swap); }, 500);
    std::vector<int> stepFrames;
    for (int s = 0; s < 2; ++s) {
        const int before = t->animationIteration;
        stepFrames.push_back(game.stepUntil([&] { return t->animationIteration != before; }, 50));
    }
    EXPECT_EQ(stepFrames, (std::vector<int>{c.framesPerStep, c.framesPerStep}));
    watchTurn(game, *t);
    EXPECT_EQ(t->shuffleCounter, c.swaps);
    EXPECT_EQ(plays(game, "sfx_ThimblesMove"), c.swaps);
}

INSTANTIATE_TEST_SUITE_P(ThimblesGame, ThimblesLevels,
                         ::testing::Values(ThimblesLevel{1, 5, 7}, ThimblesLevel{2, 6, 6}, ThimblesLevel{3, 7, 5},
                                           ThimblesLevel{4, 8, 5}, ThimblesLevel{5, 9, 4}, ThimblesLevel{6, 10, 3},
                                           ThimblesLevel{7, 11, 3}));

TEST(ThimblesGame, AtLevel7ATurnHasElevenSwapsAndStillEndsOnTheRightCup) {
    GameHarness game;
    T* t = start(game, 7);
    std::vector<Swap> swaps(11, RIGHT);  // 4, 6, 4, ... eleven times: 6
    watchTurn(game, *t, swaps);
    EXPECT_EQ(game.creature().currentX, 6);
    game.tapCell(7, 8);
    game.stepUntil([&] { return in(*t, T::Phase::Start); }, 200);
    EXPECT_DOUBLE_EQ(game.ctx().timeBar.value, 0.5);
}

TEST(ThimblesGame, TypesItsInstruction) {
    GameHarness game;
    game.activateState<ThimblesGame>();
    EXPECT_GT(game.stepUntil([&] { return game.label("Watch the cup\nwith Zubo") != nullptr; }, 300), 0);
    Label* info = game.label("Watch the cup\nwith Zubo");
    EXPECT_NEAR(info->txt->y + info->txt->height() / 2, 80, 1);
}
