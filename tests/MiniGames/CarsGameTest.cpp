#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Defs.h"
#include "engine/gui/Gui.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/GridCell.h"
#include "game/core/TimeBar.h"
#include "game/minigames/Cars/CarsGame.h"
#include "GameHarness.h"

namespace {
constexpr const char* DIR_TEXT = "<          >";

// The draw that the car's column (nearest whole number to 8r) turns into that column.
double columnDraw(int column) { return column == 8 ? 0.99 : column / 8.0; }

void expectColor(const Color& c, double r, double g, double b) {
    EXPECT_NEAR(c.red, r, 1e-9);
    EXPECT_NEAR(c.green, g, 1e-9);
    EXPECT_NEAR(c.blue, b, 1e-9);
}

struct Cars : ::testing::Test {
    GameHarness game;
    CarsGame* g = nullptr;

    void activate(int level) {
        game.ctx().run.level = level;
        game.activateState<CarsGame>();
        g = game.active<CarsGame>();
        ASSERT_NE(g, nullptr);
    }
    void start(int level) {
        activate(level);
        game.step(31);
        game.tap(180, 320);
    }
    bool playing() const { return g->stateValue() == static_cast<int>(CarsGame::Phase::Drive); }
    int creatureX() const { return game.creature().currentX; }
    void tapLeft() { game.tap(60, 600); }
    void tapRight() { game.tap(300, 600); }

    bool stepIsDue() const { return g->timerUpdate.time + Defs::timeStep >= g->timerUpdate.delay; }
    // Runs up to the next car step and makes it; a step that adds a car takes the column and colour draws.
    void carStep(double column = -1, double colour = 0) {
        while (!stepIsDue()) game.step();
        if (column >= 0) game.random().script({column, colour});
        game.step();
    }
    // Car steps until the next car comes in, which takes the given draws.
    void nextCar(double column, double colour = 0) {
        while (g->drops.counterUpdate < 2) carStep();  // the count starts at 3, so the first step adds one
        carStep(column, colour);
    }
    int soundsPlayed(const std::string& name) {
        const std::vector<std::string> played = game.audio().played();
        return int(std::count(played.begin(), played.end(), name));
    }
    bool dirHintExists() const {
        for (const auto& l : game.ctx().gui.labels())
            if (l.get() == g->lblDir && g->lblDir) return true;
        return false;
    }
};
}  // namespace

TEST_F(Cars, ActivationPaintsTheButtonsAndTheHint) {
    activate(1);
    EXPECT_EQ(creatureX(), 4);
    EXPECT_EQ(game.creature().currentY, 12);
    ASSERT_NE(g->hint(), nullptr);
    ASSERT_NE(g->lblDir, nullptr);
    EXPECT_EQ(g->lblDir->txt->text(), DIR_TEXT);
    EXPECT_EQ(g->lblDir->txt->alpha, 0);
    game.step(40);
    EXPECT_GT(g->lblDir->txt->alpha, 0.9);  // fades in with the hint
    const std::vector<std::string> picture{"ggWgdgWgg", "gWggdggWg", "ggWgdgWgg"};
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 9; ++x) {
            const GridCell& c = game.cell(x, 13 + row);
            switch (picture[size_t(row)][size_t(x)]) {
                case 'W': expectColor(c.color, 1, 1, 1); break;
                case 'd': expectColor(c.color, 0.2, 0.6, 0.2); break;
                default: expectColor(c.color, 0.3, 0.7, 0.3); break;
            }
        }
    expectColor(game.color(3, 12), 0.06, 0.06, 0.06);
}

TEST_F(Cars, NoHintOnceWonTwice) {
    game.store().set("hint_HeroStateCars", "2");
    game.restart();
    activate(1);
    EXPECT_EQ(g->hint(), nullptr);
    EXPECT_EQ(g->lblDir, nullptr);
    game.step(31);
    game.tap(180, 320);
    tapRight();
    EXPECT_EQ(creatureX(), 5);
}

TEST_F(Cars, SurvivingFifteenSecondsWinsAtLevelOne) {
    start(1);
    // Every car on the left edge, while the creature walks about in the middle.
    int moves = 0;
    const int frames = game.stepUntil(
        [&] {
            if (!playing()) return true;
            if (g->drops.counterUpdate >= 2 && stepIsDue()) game.random().script({columnDraw(0), 0.5});
            if (game.frame() % 200 == 0) {
                (moves++ % 4 < 2) ? tapRight() : tapLeft();
                if (!playing()) return true;
            }
            return false;
        },
        2000);
    EXPECT_GT(frames, 0);
    EXPECT_TRUE(g->isWon);
    EXPECT_GE(moves, 4);
    EXPECT_EQ(soundsPlayed("sfx_selectFace"), moves);
    game.step(31);
    EXPECT_EQ(game.activeName(), "HeroStateDone");
    EXPECT_TRUE(g->tiles.empty());
    EXPECT_FALSE(dirHintExists());
    EXPECT_EQ(game.label(DIR_TEXT), nullptr);
}

TEST_F(Cars, TheClockWinsAfterExactlyNineHundredFrames) {
    start(1);
    int frames = 0;
    while (playing()) {
        if (g->drops.counterUpdate >= 2 && stepIsDue()) game.random().script({columnDraw(0), 0.5});  // traffic on the left edge
        game.step();
        ++frames;
        ASSERT_LT(frames, 1000);
    }
    EXPECT_EQ(frames, 900);
    EXPECT_TRUE(g->isWon);
}

TEST_F(Cars, ACarReachingTheCreatureLoses) {
    start(1);
    nextCar(columnDraw(4));
    ASSERT_EQ(g->tiles.back().idX, 4);
    while (playing()) {
        ASSERT_LT(g->tiles.front().idY, 10);  // the first car is the one that hits
        carStep(columnDraw(0));
    }
    EXPECT_FALSE(g->isWon);
    EXPECT_EQ(g->tiles.front().idY, 10);  // its bottom has just reached the creature's row
    EXPECT_EQ(game.audio().played().back(), "sfx_no");
}

TEST_F(Cars, DodgingEveryCarWinsAtLevelSeven) {
    start(7);
    const auto danger = [&](int column, int from, int to) {
        for (const auto& car : g->tiles)
            if (car.idX == column && car.idY >= from && car.idY <= to) return true;
        return false;
    };
    while (playing()) {
        ASSERT_LT(game.frame(), 5000);
        const int x = creatureX();
        if (danger(x, 8, 12)) {
            // Step aside to a neighbour that stays clear for the next two steps.
            if (x > 0 && !danger(x - 1, 8, 12))
                tapLeft();
            else if (x < 8 && !danger(x + 1, 8, 12))
                tapRight();
            else
                game.step();
        } else {
            game.step();
        }
    }
    EXPECT_TRUE(g->isWon);
}

TEST_F(Cars, NewCarsAvoidTheLastColumnAndRoundTheirDraws) {
    start(1);
    // Column draw, colour draw, the column and palette entry they give.
    struct Case {
        double column, colour;
        int x, entry;
    };
    const std::vector<Case> cases{
        {0.99, 0.0, 8, 0},         // 8: column 8, entry 0
        {0.99, 0.999, 4, 11},      // 8 again: past the edge, so under the creature
        {0.5, 1.0 / 22, 5, 1},     // 4 after 4: one column on; 0.5 of a step rounds up
        {1.0 / 16, 0.5, 1, 6},     // half a step rounds up
        {0.0624, 0.04, 0, 0},      // just under half a step rounds down
    };
    for (const Case& c : cases) {
        nextCar(c.column, c.colour);
        const auto& car = g->tiles.back();
        EXPECT_EQ(car.idX, c.x) << c.column;
        expectColor(Color(car.colorR, car.colorG, car.colorB), DefsGame::allColors[size_t(c.entry)].red,
                    DefsGame::allColors[size_t(c.entry)].green, DefsGame::allColors[size_t(c.entry)].blue);
        EXPECT_EQ(g->drops.lastIDX, c.x);
        if (!playing()) break;
    }
}

TEST_F(Cars, ACarDrivesDownItsColumnAndLeavesTheButtonsAlone) {
    start(1);
    nextCar(columnDraw(3), 0.5);  // palette entry 6 (5.5 rounds up)
    const Color& cyan = DefsGame::allColors[6];
    for (int i = 0; i < 4; ++i) carStep(columnDraw(7));
    ASSERT_EQ(g->tiles.front().idY, 1);
    for (int y = 1; y <= 3; ++y) expectColor(game.color(3, y), cyan.red, cyan.green, cyan.blue);
    expectColor(game.color(3, 4), 0.06, 0.06, 0.06);
    carStep(columnDraw(7));
    expectColor(game.color(3, 1), 0, 0, 0);  // left behind: back to the board
    expectColor(game.color(3, 4), cyan.red, cyan.green, cyan.blue);
    while (g->tiles.front().idY < 12) carStep(columnDraw(7));
    expectColor(game.color(3, 12), cyan.red, cyan.green, cyan.blue);
    expectColor(game.color(3, 13), 0.3, 0.7, 0.3);
    expectColor(game.color(3, 14), 0.3, 0.7, 0.3);
    carStep(columnDraw(7));
    EXPECT_EQ(g->getTile(3, 12), -1);
    game.step(3);
    expectColor(game.color(3, 12), 0.06, 0.06, 0.06);  // the creature's row fades again
}

TEST_F(Cars, MovingIntoACarLosesInTheSameFrame) {
    start(1);
    nextCar(columnDraw(5));
    while (g->tiles.front().idY < 11) carStep(columnDraw(0));
    ASSERT_TRUE(playing());
    tapRight();
    EXPECT_EQ(creatureX(), 5);
    EXPECT_FALSE(playing());
    EXPECT_FALSE(g->isWon);
}

TEST_F(Cars, EachPressInTheBottomAreaMovesOneColumn) {
    start(1);
    game.tap(300, 500);  // not the bottom area
    EXPECT_EQ(creatureX(), 4);
    EXPECT_EQ(soundsPlayed("sfx_selectFace"), 0);
    game.press(300, 501);
    game.step(10);  // held: one move only
    EXPECT_EQ(creatureX(), 5);
    expectColor(game.color(5, 14), 1, 1, 1);  // the right button stays lit while held
    expectColor(game.color(1, 14), 1, 1, 1);
    expectColor(game.color(0, 14), 0.3, 0.7, 0.3);
    game.release(300, 501);
    game.step();
    expectColor(game.color(5, 14), 0.3, 0.7, 0.3);
    game.tap(180, 600);  // the middle counts as left
    EXPECT_EQ(creatureX(), 4);
    for (int i = 0; i < 5; ++i) tapLeft();
    EXPECT_EQ(creatureX(), 0);
    const int sounds = soundsPlayed("sfx_selectFace");
    tapLeft();  // past the edge: sound, lit button, grey cell, no move
    EXPECT_EQ(creatureX(), 0);
    EXPECT_EQ(soundsPlayed("sfx_selectFace"), sounds + 1);
    EXPECT_NEAR(game.color(0, 12).red, 0.5 - DefsGame::CHANGE_COLOR_SPEED, 1e-9);
    const auto& last = game.audio().calls.back();
    EXPECT_EQ(last.sound, "sfx_selectFace");
    EXPECT_NEAR(last.value, 0.5, 1e-9);
}

TEST_F(Cars, TheDirectionHintFollowsTheCreatureAndFadesFromTheFirstMove) {
    start(1);
    ASSERT_NE(g->lblDir, nullptr);
    const double alpha = g->lblDir->txt->alpha;
    game.step(10);
    EXPECT_EQ(g->lblDir->txt->alpha, alpha);  // kept until the first move
    const double x4 = g->lblDir->txt->x;
    tapRight();
    EXPECT_NEAR(g->lblDir->txt->x - x4, 40, 1e-9);
    game.step(40);
    EXPECT_EQ(g->lblDir->txt->alpha, 0);
    EXPECT_TRUE(dirHintExists());
}

namespace {
// Level, frames per car step.
struct CarsLevel {
    int level;
    int frames;
};
class CarsLevels : public Cars, public ::testing::WithParamInterface<CarsLevel> {};
}  // namespace

TEST_P(CarsLevels, CarsStepAtTheLevelsRate) {
    const CarsLevel c = GetParam();
    start(c.level);
    carStep(columnDraw(0));
    ASSERT_EQ(g->tiles.size(), 1u);
    int frames = 0;
    for (const int y = g->tiles.front().idY; g->tiles.front().idY == y; ++frames) game.step();
    EXPECT_EQ(frames, c.frames);
}

INSTANTIATE_TEST_SUITE_P(Table, CarsLevels,
                         ::testing::Values(CarsLevel{1, 8}, CarsLevel{2, 8}, CarsLevel{3, 7}, CarsLevel{4, 6},
                                           CarsLevel{5, 5}, CarsLevel{6, 5}, CarsLevel{7, 4}),
                         [](const auto& test) { return "L" + std::to_string(test.param.level); });
