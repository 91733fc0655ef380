#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SoundEngine.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/GridCell.h"
#include "game/core/TimeBar.h"
#include "game/minigames/FruitNinja/FruitNinjaGame.h"
#include "GameHarness.h"

namespace {

// One object of a scripted volley: straight up from a column's left edge; lift 0..1 throws it higher.
struct Throw {
    int column;
    double lift = 0;
    int colour = 0;
};

// The random values a volley draws: its count, then colour, position, drift and lift per object.
std::vector<double> volleyRandoms(int draw, const std::vector<Throw>& throws) {
    const double countDraws[] = {0.0, 0.34, 0.67, 0.95};
    std::vector<double> r{countDraws[draw]};
    for (const Throw& t : throws) {
        const double px = t.column * 40 / 340.0;
        r.insert(r.end(), {t.colour / 10.0, px, px, t.lift});
    }
    return r;
}

struct FruitNinja : ::testing::Test {
    GameHarness game;
    FruitNinjaGame* fn = nullptr;

    void start(int level) {
        game.ctx().run.level = level;
        game.startMiniGame<FruitNinjaGame>();
        fn = game.active<FruitNinjaGame>();
        ASSERT_NE(fn, nullptr);
    }
    // Waits for the next volley and throws it as scripted (the count must match `throws`).
    void throwVolley(int draw, const std::vector<Throw>& throws) {
        if (fn->timerAddFruits < FruitNinjaGame::delayAddFruits) {
            ASSERT_GE(game.stepUntil([&] { return fn->timerAddFruits >= FruitNinjaGame::delayAddFruits; }, 400), 0);
        }
        game.random().script(volleyRandoms(draw, throws));
        game.step();
        ASSERT_EQ(fn->timerAddFruits, 0);
    }
    FruitNinjaFruit& fruit(size_t i) { return *fn->arrFruits.at(i); }
    int active() const {
        int n = 0;
        for (const auto& f : fn->arrFruits) n += f->isActive;
        return n;
    }
    double bar() const { return game.ctx().timeBar.value; }
    void waitUntilRisenTo(size_t i, int row) {
        ASSERT_GE(game.stepUntil([&] { return fruit(i).idY <= row; }, 200), 0);
    }
    // Presses in a row and slides one cell per frame to another column, then lets go.
    void slide(int row, int fromColumn, int toColumn) {
        const double y = row * 40 + 20;
        game.press(fromColumn * 40 + 20, y);
        game.step();
        for (int c = fromColumn + 1; c <= toColumn && playing(); ++c) {
            game.move(c * 40 + 20, y);
            game.step();
        }
        game.release(toColumn * 40 + 20, y);
        game.step();
    }
    int played(const std::string& name) {
        int n = 0;
        for (const std::string& s : game.audio().played()) n += s.find(name) != std::string::npos;
        return n;
    }
    // In play and not yet over.
    bool playing() const { return fn->stateValue() == int(FruitNinjaGame::Phase::Play); }
    bool lost() const { return fn->stateValue() == DefsGame::GAME_CLOSING && !fn->isWon; }
    bool won() const { return fn->stateValue() == DefsGame::GAME_CLOSING && fn->isWon; }
};
}  // namespace

TEST_F(FruitNinja, TypesItsInstructionOverAnEmptyBarAndHidesZubo) {
    game.ctx().run.level = 1;
    game.activateState<FruitNinjaGame>();
    game.step(200);
    EXPECT_NE(game.label("Catch all pixels\nbut avoid Zubo"), nullptr);
    EXPECT_EQ(game.ctx().sound.musicGameName(), "sfx_loop8");
    EXPECT_FALSE(game.creature().visible);
    EXPECT_EQ(game.creature().emotion(), Creature::FACE_BAD);
    EXPECT_EQ(bar(), 0);
    EXPECT_NEAR(game.cell(3, 4).targetColor.red, 0.06, 1e-12);
    EXPECT_EQ(game.cell(4, 4).targetColor.red, 0);
}

TEST_F(FruitNinja, SlidingAcrossTwoVolleysCatchesEightPixelsAndWinsAtLevelOne) {
    start(1);
    EXPECT_TRUE(playing());
    for (int volley = 0; volley < 2; ++volley) {
        throwVolley(3, {{8}, {0}, {2}, {4}, {6}});
        EXPECT_EQ(active(), 5);
        EXPECT_TRUE(fruit(0).isBomb);
        EXPECT_TRUE(game.creature().visible);
        waitUntilRisenTo(1, 11);
        slide(10, 0, 6);
        if (volley == 0) {
            EXPECT_EQ(active(), 1);  // only Zubo is left
            EXPECT_NEAR(bar(), 4 * 0.15 - 4 * 0.11 / 7, 1e-9);
            EXPECT_EQ(played("sfx_ninja"), 4);
        }
    }
    EXPECT_TRUE(won());
    EXPECT_EQ(game.ctx().run.level, 2);
    EXPECT_EQ(game.creature().emotion(), Creature::FACE_HAPPY);
    EXPECT_EQ(played("sfx_ninja"), 7);  // the winning catch plays the win instead

    game.stepUntil([&] { return game.activeName() == "HeroStateDone"; }, 60);
    EXPECT_EQ(game.activeName(), "HeroStateDone");
    EXPECT_TRUE(fn->arrFruits.empty());
}

TEST_F(FruitNinja, FirstPixelMissedWithAnEmptyBarLoses) {
    start(1);
    throwVolley(0, {{0, 0.99}, {4, 0}});  // the pixel, thrown lower, comes back first
    const int frames = game.stepUntil([&] { return !playing(); }, 300);
    EXPECT_GE(frames, 180);
    EXPECT_TRUE(lost());
    EXPECT_TRUE(fruit(0).isActive);  // Zubo still flying
    EXPECT_EQ(game.creature().emotion(), Creature::FACE_SAD);
}

TEST_F(FruitNinja, ZuboFallingOutWithAnEmptyBarAlsoLoses) {
    start(1);
    throwVolley(0, {{0, 0}, {4, 0.99}});
    game.stepUntil([&] { return !playing(); }, 300);
    EXPECT_TRUE(lost());
    EXPECT_FALSE(fruit(0).isActive);
    EXPECT_TRUE(fruit(1).isActive);
}

TEST_F(FruitNinja, TouchingZuboAfterTwoCatchesEmptiesTheBarAndLoses) {
    start(1);
    throwVolley(3, {{0, 0.9}, {4}, {4}, {8}, {8}});
    waitUntilRisenTo(1, 11);
    slide(10, 4, 4);  // both pixels of column 4 in one frame
    EXPECT_EQ(active(), 3);
    game.press(20, 220);  // wait in Zubo's column until it flies through
    EXPECT_GE(game.stepUntil([&] { return !playing(); }, 200), 0);
    EXPECT_TRUE(lost());
    EXPECT_EQ(bar(), 0);
}

TEST_F(FruitNinja, TouchingZuboClearsTheVolleyAtNoFurtherCostAndTheNextFollowsAtOnce) {
    start(1);
    throwVolley(3, {{0, 0.5}, {4}, {5}, {6}, {8}});
    waitUntilRisenTo(1, 11);
    slide(10, 4, 6);
    const double afterCatches = bar();
    EXPECT_NEAR(afterCatches, 3 * (0.15 - 0.11 / 7), 1e-9);
    ASSERT_EQ(active(), 2);

    game.press(20, 300);  // row 7 of Zubo's column
    game.stepUntil([&] { return !game.creature().visible; }, 200);
    EXPECT_EQ(active(), 0);  // the last pixel splashed without a penalty
    EXPECT_NEAR(bar(), afterCatches - 0.34, 1e-9);
    EXPECT_TRUE(playing());
    EXPECT_EQ(played("sfx_no"), 1);
    EXPECT_NEAR(game.color(2, 2).red, 0.8, 0.04);  // the dark red flash, away from the splashes
    EXPECT_EQ(game.color(2, 2).green, 0);
    game.release(20, 300);

    game.random().script(volleyRandoms(0, {{2}, {6}}));
    game.step();
    EXPECT_EQ(active(), 2);
    EXPECT_TRUE(fruit(0).isBomb);
    EXPECT_FALSE(fruit(1).isBomb);
    EXPECT_TRUE(game.creature().visible);
    EXPECT_TRUE(game.creature().isGrowing());
}

TEST_F(FruitNinja, BelowTheEdgeAPixelIsCaughtFromRowFifteenButZuboIsNot) {
    start(1);
    game.press(180, 620);  // cell (4, 15), held from before the throw
    throwVolley(0, {{4}, {4}});
    EXPECT_EQ(fruit(0).idY, 16);
    EXPECT_FALSE(fruit(1).isActive);  // caught while still invisible
    EXPECT_NEAR(bar(), 0.15 - 0.11 / 7, 1e-9);
    game.step(3);
    EXPECT_TRUE(fruit(0).isActive);
    EXPECT_EQ(fruit(0).idY, 16);
    game.step();  // Zubo enters row 15 under the finger
    EXPECT_EQ(fruit(0).idY, 15);
    EXPECT_TRUE(lost());
}

TEST_F(FruitNinja, AtLevelSevenAVolleyIsLargerAndOneMissAfterFourCatchesLoses) {
    start(7);
    throwVolley(0, {{8}, {0}, {2}, {4}, {6}, {8}});  // six objects from the smallest count draw
    waitUntilRisenTo(1, 11);
    slide(10, 0, 6);
    EXPECT_NEAR(bar(), 4 * 0.04, 1e-9);  // four catches at level 1 would survive a miss
    game.stepUntil([&] { return !playing(); }, 300);
    EXPECT_TRUE(lost());
    EXPECT_EQ(game.ctx().run.level, 7);
}

TEST(FruitNinjaLevels, VolleySizesAndCatchValuesFollowTheLevelTable) {
    struct Case {
        int level, fewest, most;
        double perPixel;
        int pixelsToFill;
    };
    const Case cases[] = {{1, 2, 5, 0.1343, 8},  {2, 2, 5, 0.1186, 9},  {3, 3, 6, 0.1029, 10}, {4, 4, 7, 0.0871, 12},
                          {5, 5, 8, 0.0714, 15}, {6, 5, 8, 0.0557, 18}, {7, 6, 9, 0.0400, 25}};
    GameHarness game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_NEAR(FruitNinjaGame::catchValue(c.level), c.perPixel, 5e-5);
        for (int draw : {0, 3}) {
            game.ctx().run.level = c.level;
            game.startMiniGame<FruitNinjaGame>();
            auto* fn = game.active<FruitNinjaGame>();
            game.random().script({draw == 0 ? 0.0 : 0.95});
            game.step();
            int bombs = 0;
            for (const auto& f : fn->arrFruits) bombs += f->isBomb;
            EXPECT_EQ(int(fn->arrFruits.size()), draw == 0 ? c.fewest : c.most);
            EXPECT_EQ(bombs, 1);
        }
        // Catches add up in the bar's own arithmetic, which decides the count at level 7.
        TimeBar* bar = &game.ctx().timeBar;
        bar->set(0);
        int caught = 0;
        while (bar->value < 1 && caught < 100) {
            bar->add(FruitNinjaGame::catchValue(c.level));
            ++caught;
        }
        EXPECT_EQ(caught, c.pixelsToFill);
    }
}
