#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Defs.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/GridCell.h"
#include "game/core/TimeBar.h"
#include "game/minigames/RockBand/RockBandGame.h"
#include "GameHarness.h"

namespace {
constexpr double BUTTON_Y = 580;
// Lane draws: the nearest whole number to 2r picks left, middle or right.
constexpr double LEFT = 0.24, MIDDLE = 0.25, RIGHT = 0.75;

void expectColor(const Color& c, double r, double g, double b) {
    EXPECT_NEAR(c.red, r, 1e-9);
    EXPECT_NEAR(c.green, g, 1e-9);
    EXPECT_NEAR(c.blue, b, 1e-9);
}

struct RockBand : ::testing::Test {
    GameHarness game;
    RockBandGame* g = nullptr;

    void activate(int level) {
        game.ctx().run.level = level;
        game.activateState<RockBandGame>();
        g = game.active<RockBandGame>();
        ASSERT_NE(g, nullptr);
    }
    void start(int level) {
        game.ctx().run.level = level;
        game.startMiniGame<RockBandGame>();
        g = game.active<RockBandGame>();
        ASSERT_NE(g, nullptr);
    }
    bool playing() const { return g->stateValue() == DefsGame::GAME_START; }

    // A lane is taken while the pointer is held, so a press lasts a frame before it is let go.
    void pressAt(double x, double y) {
        game.press(x, y);
        game.step();
        game.release(x, y);
        game.step();
    }
    void pressLane(int column) { pressAt(40 * column + 20, BUTTON_Y); }

    // The next frame makes a note step.
    bool stepIsDue() const { return g->timerSample.time + Defs::timeStep >= g->timerSample.delay; }
    void stepToNoteStep() {
        while (!stepIsDue()) game.step();
    }
    // One note step with known draws: four for the text's shake, the attempt, and the lane if attempted.
    void noteStep(double attempt, double lane = -1) {
        stepToNoteStep();
        std::vector<double> draws{0.5, 0.5, 0.5, 0.5, attempt};
        if (lane >= 0) draws.push_back(lane);
        game.random().script(draws);
        game.step();
    }

    int hits() {
        int n = 0;
        for (const std::string& s : game.audio().played()) n += s.rfind("sfx_Gblock", 0) == 0;
        return n;
    }

    // Plays like a perfect player: always in the lane of the oldest note. Checks on every frame that notes
    // keep their spacing, and notes the frames between note steps.
    std::vector<int> framesPerStep;
    int lastStep = -1;
    // Every note moves down a row at a step, so a step changes the count or the rows' sum.
    std::pair<size_t, int> notesKey() const {
        int sum = 0;
        for (const auto& n : g->arr) sum += n.idY;
        return {g->arr.size(), sum};
    }
    void tick() {
        const auto before = notesKey();
        game.step();
        if (before.first > 0 && notesKey() != before) {
            if (lastStep >= 0) framesPerStep.push_back(game.frame() - lastStep);
            lastStep = game.frame();
        }
        if (g->arr.empty()) lastStep = -1;  // a step may pass unseen while no note falls
        expectSpacing();
    }
    void playPerfectly(int limit = 4000) {
        for (int frame = 0; playing() && frame < limit; ++frame) {
            if (!g->arr.empty() && g->arr.front().idX != g->currIDX) {
                const double x = 40 * g->arr.front().idX + 20;
                game.press(x, BUTTON_Y);
                tick();
                game.release(x, BUTTON_Y);
            }
            tick();
        }
    }
    void expectSpacing() {
        for (size_t i = 0; i < g->arr.size(); ++i)
            for (size_t j = i + 1; j < g->arr.size(); ++j) {
                const auto& a = g->arr[i];
                const auto& b = g->arr[j];
                ASSERT_GT(a.idY, b.idY) << "two notes in one row";
                if (a.idX == b.idX) {
                    ASSERT_GE(a.idY - b.idY, 4) << "a lane gave notes too close together";
                }
            }
    }
};
}  // namespace

TEST_F(RockBand, ActivationPaintsLanesHitLineAndDimButtons) {
    activate(1);
    EXPECT_EQ(g->hint(), nullptr);  // no hint animation, even before any win
    EXPECT_EQ(game.creature().currentX, 4);
    EXPECT_EQ(game.creature().currentY, 11);
    EXPECT_EQ(g->instruction, "Press right color");
    game.step(100);
    expectColor(game.color(1, 11), 0.5, 0.5, 0.5);
    expectColor(game.color(4, 11), 0.5, 0.5, 0.5);
    expectColor(game.color(0, 11), 0.2, 0.2, 0.2);
    expectColor(game.color(8, 11), 0.2, 0.2, 0.2);
    expectColor(game.color(0, 13), 0.6, 0.6, 0);
    expectColor(game.color(4, 15), 0, 0.6, 0);
    expectColor(game.color(8, 14), 0, 0.6, 0.6);
    expectColor(game.color(2, 5), 0.06, 0.06, 0.06);
    expectColor(game.color(1, 5), 0, 0, 0);
    EXPECT_TRUE(game.label("Press right color") != nullptr);
}

namespace {
// Level, frames per note step, hits to fill the bar.
struct RockBandLevel {
    int level;
    int frames;
    int hits;
};
struct RockBandLevels : RockBand, ::testing::WithParamInterface<RockBandLevel> {};
}  // namespace

TEST_P(RockBandLevels, FollowingTheNotesWinsAfterTheLevelsHits) {
    const RockBandLevel c = GetParam();
    start(c.level);
    playPerfectly();
    ASSERT_FALSE(playing());
    EXPECT_TRUE(g->isWon);
    EXPECT_EQ(hits(), c.hits);
    ASSERT_FALSE(framesPerStep.empty());
    for (int f : framesPerStep) EXPECT_EQ(f, c.frames);
    // The winning hit's sound and hit-line flash come after the win's sound and green grid.
    const auto played = game.audio().played();
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[played.size() - 2], "sfx_yes");
    EXPECT_EQ(played.back(), "sfx_Gblock" + std::to_string(g->currIDX / 3 + 1) + "a");
    const double faded = 1 - DefsGame::CHANGE_COLOR_SPEED;  // the frame's fade step has run
    expectColor(game.color(g->currIDX, 11), faded, faded, faded);
    EXPECT_NEAR(game.color(2, 5).red, DefsGame::CHANGE_COLOR_SPEED, 1e-9);
    EXPECT_NEAR(game.color(2, 5).green, faded, 1e-9);
    game.step(31);
    EXPECT_EQ(game.activeName(), "HeroStateDone");
    EXPECT_TRUE(g->arr.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, RockBandLevels,
                         ::testing::Values(RockBandLevel{1, 28, 14}, RockBandLevel{2, 28, 15}, RockBandLevel{3, 27, 17},
                                           RockBandLevel{4, 26, 18}, RockBandLevel{5, 25, 20}, RockBandLevel{6, 24, 23},
                                           RockBandLevel{7, 23, 27}),
                         [](const auto& test) { return "L" + std::to_string(test.param.level); });

TEST_F(RockBand, ANoteArrivingInAnotherLaneLosesAtOnce) {
    start(1);
    pressLane(1);
    RockBandGame::Sample last{0, 0, {}};
    int judged = 0;
    while (playing()) {
        ASSERT_LT(game.frame(), 20000);
        if (!g->arr.empty()) last = g->arr.front();
        const bool arriving = !g->arr.empty() && g->arr.front().idY == 11 && stepIsDue();
        game.step();
        judged += arriving;
    }
    EXPECT_FALSE(g->isWon);
    EXPECT_NE(last.idX, 1);
    EXPECT_EQ(last.idY, 11);
    EXPECT_EQ(hits(), judged - 1);  // every earlier note came down the left lane
    EXPECT_EQ(game.audio().played().back(), "sfx_no");
    EXPECT_NEAR(game.color(4, 5).red, 1 - DefsGame::CHANGE_COLOR_SPEED, 1e-9);  // red, one fade step on
    EXPECT_NEAR(game.color(4, 5).green, DefsGame::CHANGE_COLOR_SPEED, 1e-9);
    EXPECT_EQ(game.creature().currentX, 1);  // the lane stayed selected after the release
}

TEST_F(RockBand, OnlyTheButtonRowsSelectALane) {
    start(1);
    pressAt(60, 519);  // the row above the buttons
    pressAt(300, 200);  // over the falling notes
    EXPECT_EQ(g->currIDX, 4);
    pressAt(0, 520);
    EXPECT_EQ(g->currIDX, 1);
    EXPECT_EQ(game.creature().currentX, 1);
    pressAt(239, 600);
    EXPECT_EQ(g->currIDX, 4);
    pressAt(240, 639);
    EXPECT_EQ(g->currIDX, 7);
    EXPECT_EQ(game.creature().currentY, 11);
}

TEST_F(RockBand, EachColumnSelectsTheLaneOfItsButton) {
    const int lanes[9] = {1, 1, 1, 4, 4, 4, 7, 7, 7};
    start(1);
    for (int column = 0; column < 9; ++column) {
        SCOPED_TRACE(column);
        const int lane = lanes[column];
        pressLane(lane == 4 ? 7 : 4);  // from another lane, so the press has to move it
        ASSERT_NE(g->currIDX, lane);
        pressLane(column);
        EXPECT_EQ(g->currIDX, lane);
        EXPECT_EQ(game.creature().currentX, lane);
    }
    EXPECT_TRUE(playing());
}

TEST_F(RockBand, AHeldButtonStaysLitAndFadesBackWhenLetGo) {
    start(1);
    game.press(300, BUTTON_Y);
    game.step(20);
    const double lit = 1 - DefsGame::CHANGE_COLOR_SPEED;  // lit in the frame, then one fade step
    expectColor(game.color(7, 14), 0, lit, lit);
    expectColor(game.color(6, 13), 0, lit, lit);
    expectColor(game.color(4, 14), 0, 0.6, 0);
    game.release(300, BUTTON_Y);
    game.step(12);
    expectColor(game.color(7, 14), 0, 0.6, 0.6);
    EXPECT_EQ(g->currIDX, 7);
}

TEST_F(RockBand, AStartingTapStillHeldSelectsTheLaneUnderIt) {
    activate(1);
    game.step(31);
    game.press(60, BUTTON_Y);
    game.step();
    EXPECT_TRUE(g->isPlaying);
    EXPECT_EQ(g->currIDX, 1);
    EXPECT_EQ(game.creature().currentX, 1);
}

TEST_F(RockBand, ALaneThatGaveANoteSitsOutThreeCalls) {
    start(1);
    // At level 1 a note is attempted when the draw is above 0.35.
    noteStep(0.36, LEFT);    // left: note
    noteStep(0.36, LEFT);    // blocked
    noteStep(0.35);          // no attempt: the cool-down does not run
    noteStep(0.36, LEFT);    // blocked
    noteStep(0.36, LEFT);    // blocked
    noteStep(0.36, RIGHT);   // right, idle from the start: note
    noteStep(0.36, LEFT);    // left again: note
    noteStep(0.99, MIDDLE);  // middle: note
    ASSERT_EQ(g->arr.size(), 4u);
    const std::vector<std::pair<int, int>> expected{{1, 7}, {7, 2}, {1, 1}, {4, 0}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(g->arr[i].idX, expected[i].first) << i;
        EXPECT_EQ(g->arr[i].idY, expected[i].second) << i;
    }
    expectColor(g->arr[1].color4V, 0, 1, 1);
    expectColor(g->arr[3].color4V, 0, 1, 0);
    // The oldest note was painted at its row before it moved on: a yellow head with faint neighbours.
    const double head = 1 - DefsGame::CHANGE_COLOR_SPEED;
    EXPECT_NEAR(game.color(1, 6).red, head, 1e-9);
    EXPECT_NEAR(game.color(1, 6).green, head, 1e-9);
    EXPECT_LT(game.color(1, 6).blue, 0.1);
    EXPECT_GT(game.color(0, 6).red, game.color(0, 6).blue + 0.1);
    EXPECT_LT(game.color(0, 6).red, 0.5);
}

