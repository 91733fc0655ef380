/*
 * Plays the line mini-game one frame at a time through GameHarness and checks its wall field, the
 * moves of the creature, the direction hint, and the speed and win at each level. A test begins
 * with activate() to inspect the game before play, or with start(), which also makes the starting
 * tap. From then on frames should pass through watch() or the helpers built on it, because
 * playFrame and stepFrames are kept only there. steer() adds the path following that the level and
 * speed tests need to stay alive.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/gui/Gui.h"
#include "engine/SoundEngine.h"
#include "engine/sprites/SpriteAnimation.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/GridCell.h"
#include "game/core/TimeBar.h"
#include "game/minigames/MiniGame.h"
#include "game/minigames/TheLine/TheLineGame.h"
#include "game/run/Sequencer.h"
#include "GameHarness.h"

namespace {
// A grid row, while NEXT_ROW indexes the field. Field row r is drawn in grid row r + 1, so the
// creature stands on field row 11 and row 10 is the one above it.
constexpr int CREATURE_ROW = 12;
constexpr int NEXT_ROW = 10;  // the field row that the next row step brings onto the creature's row

void expectColor(const Color& c, double r, double g, double b) {
    EXPECT_NEAR(c.red, r, 1e-9);
    EXPECT_NEAR(c.green, g, 1e-9);
    EXPECT_NEAR(c.blue, b, 1e-9);
}

struct TheLine : ::testing::Test {
    GameHarness game;
    TheLineGame* line = nullptr;
    std::vector<int> stepFrames;  // frames of play (the starting tap is frame 1) at which the field stepped
    int playFrame = 0;

    void activate(int level) {
        game.ctx().run.level = level;
        game.activateState<TheLineGame>();
        line = game.active<TheLineGame>();
        ASSERT_NE(line, nullptr);
    }
    void start(int level) {
        activate(level);
        stepFrames.clear();
        playFrame = 0;
        game.step(31);
        // This tap lies above the bottom area that moves the creature, so play starts in column 4.
        // The counters are cleared first because this frame is already counted as frame 1.
        tapAndWatch(180, 320);
    }
    bool playing() const { return line->stateValue() == DefsGame::GAME_START; }
    int column() const { return game.creature().currentX; }

    // One frame, noting whether the field stepped down in it.
    void watch() {
        // A fall in dist is how a row step is recognised, so the old value must be read before the
        // frame runs.
        const double before = line->dist;
        game.step();
        ++playFrame;
        if (line->dist < before) stepFrames.push_back(playFrame);
    }
    void tapAndWatch(double x, double y) {
        game.press(x, y);
        game.release(x, y);
        watch();
    }
    // Both points lie below y = 500, where presses move the creature, one on each side of x = 180.
    void tapSide(bool right) { tapAndWatch(right ? 300 : 60, 600); }
    // n is the total since start(), not a number of further steps. The wait also ends when the
    // game does, so callers check playing() afterwards.
    void watchUntilSteps(size_t n) {
        while (playing() && stepFrames.size() < n) watch();
    }
    // Keeps the creature on the path: whenever the row coming down is a wall under it, steps onto the
    // column that row shares with the current one.
    void steer() {
        // Each call plays exactly one frame, either plain or with a tap, so a caller's loop can
        // count frames.
        const auto& next = line->tileArray[NEXT_ROW];
        const int x = column();
        if (next[size_t(x)] == 0) return watch();
        // Goes left if the left neighbour is open in the coming row, otherwise right. In column 4
        // with column 3 open the argument is !(true), a left tap. The x > 0 test keeps the index
        // from going below zero.
        tapSide(!(x > 0 && next[size_t(x - 1)] == 0));
    }
    int played(const std::string& name) {
        int n = 0;
        // Matches part of the name, so a path or an ending around it does not matter. Each match
        // adds 1.
        for (const std::string& s : game.audio().played()) n += s.find(name) != std::string::npos;
        return n;
    }
    double hintAlpha() const { return line->lblDir->txt->alpha; }
    double hintCentre() const { return line->lblDir->txt->x + line->lblDir->txt->width() / 2; }
};
}  // namespace

TEST_F(TheLine, ActivationBuildsTheFunnelTheButtonsAndTheDirectionHint) {
    activate(1);
    EXPECT_EQ(game.ctx().sound.musicGameName(), "sfx_loop3");
    EXPECT_EQ(column(), 4);
    EXPECT_EQ(game.creature().currentY, CREATURE_ROW);
    EXPECT_TRUE(game.creature().visible);

    // Top row first, '#' for a wall. The last string is the creature's own row, so the rows reach
    // it from the bottom of this list upwards.
    const char* funnel[12] = {"####.####", "####.####", "####.####", "####.####", "####.####", "####.####",
                              "####.####", "###...###", "##.....##", "#.......#", ".........", "........."};
    for (int r = 0; r < 12; ++r)
        for (int x = 0; x < 9; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(r));
            const bool wall = funnel[r][x] == '#';
            EXPECT_EQ(line->tileArray[size_t(r)][size_t(x)], wall ? 1 : 0);
            // The expected shade depends on the grid position: x = 4, r = 0 is grid row 1, the sum
            // 5 is odd, and the cell is 0.06 grey rather than black.
            const Color& t = game.cell(x, r + 1).targetColor;
            if (wall)
                expectColor(t, 1, 0.2, 0.2);
            else
                expectColor(t, (x + r + 1) % 2 ? 0.06 : 0, (x + r + 1) % 2 ? 0.06 : 0, (x + r + 1) % 2 ? 0.06 : 0);
        }
    expectColor(game.cell(2, 13).targetColor, 1, 1, 1);  // the arrow shapes
    expectColor(game.cell(1, 14).targetColor, 1, 1, 1);
    expectColor(game.cell(7, 14).targetColor, 1, 1, 1);
    expectColor(game.cell(0, 13).targetColor, 0.3, 0.7, 0.3);
    expectColor(game.cell(4, 15).targetColor, 0.2, 0.6, 0.2);

    ASSERT_NE(line->lblDir, nullptr);
    EXPECT_EQ(line->lblDir->txt->text(), "<          >");
    EXPECT_NEAR(hintCentre(), 180, 1);
    // The hint starts invisible and fades in, ending at exactly 1 within the 200 frames below.
    EXPECT_EQ(hintAlpha(), 0);
    ASSERT_NE(line->hint(), nullptr);
    game.step(200);
    EXPECT_EQ(hintAlpha(), 1);
    EXPECT_NE(game.label("Don't touch the walls"), nullptr);
}

TEST_F(TheLine, WalkingToTheEdgeSurvivesTheFirstRowStepAndDiesOnTheSecond) {
    start(1);
    for (int i = 0; i < 5; ++i) tapSide(false);  // the fifth tap goes nowhere
    EXPECT_EQ(column(), 0);
    // Four taps lead from column 4 to column 0. The fifth cannot move the creature but still plays
    // the sound.
    EXPECT_EQ(played("sfx_selectFace"), 5);
    // The first step brings field row 10, which is open throughout. The second brings row 9,
    // "#.......#", whose wall is in column 0.
    watchUntilSteps(1);
    EXPECT_TRUE(playing());
    watchUntilSteps(2);
    EXPECT_FALSE(playing());
    EXPECT_FALSE(line->isWon);
    EXPECT_EQ(stepFrames.size(), 2u);
    EXPECT_EQ(game.creature().emotion(), Creature::FACE_SAD);
}

TEST_F(TheLine, SteppingIntoTheNarrowingFunnelLoses) {
    start(1);
    // Four steps bring field rows 10, 9, 8 and 7 in turn, and column 4 is open in each, so waiting
    // is enough to survive.
    watchUntilSteps(4);  // the creature's row now holds only columns 3 to 5
    tapSide(false);
    EXPECT_EQ(column(), 3);
    tapSide(false);
    EXPECT_FALSE(playing());
    EXPECT_FALSE(line->isWon);
    EXPECT_EQ(column(), 3);  // the losing move is not carried out
}

TEST_F(TheLine, OnlyPressesInTheBottomAreaMoveAndTheMiddleCountsAsLeft) {
    // Each case starts in column 4. The pairs sit on the limits: y = 500 does nothing and 501
    // moves, x = 180 goes left and 181 goes right.
    struct Case {
        double x, y;
        int column;
    } cases[] = {{300, 500, 4}, {300, 501, 5}, {180, 620, 3}, {181, 620, 5}, {20, 540, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        start(1);
        tapAndWatch(c.x, c.y);
        EXPECT_EQ(column(), c.column);
    }
}

TEST_F(TheLine, HoldingLightsOneButtonMovesOnceAndReleaseUnlightsIt) {
    start(1);
    game.press(300, 600);
    game.step();
    const Color& lit = game.color(8, 15);  // set white at once, then one fade step back toward green
    EXPECT_NEAR(lit.red, 1 - 0.033, 1e-9);
    EXPECT_NEAR(lit.green, 1 - 0.033, 1e-9);
    expectColor(game.color(0, 15), 0.3, 0.7, 0.3);
    expectColor(game.color(4, 15), 0.2, 0.6, 0.2);
    // The press is held for ten more frames, yet the column and the sound count below show a
    // single move.
    game.step(10);
    EXPECT_EQ(column(), 5);
    EXPECT_EQ(played("sfx_selectFace"), 1);
    game.release(300, 600);
    game.step();
    // Twelve fade steps of 0.033 from white would leave red near 0.6, so 0.3 here shows that the
    // release sets the green outright.
    expectColor(game.color(8, 15), 0.3, 0.7, 0.3);
    expectColor(game.color(6, 15), 1, 1, 1);
}

TEST_F(TheLine, TheDirectionHintFollowsTheCreatureFadesFromTheFirstMoveAndGoesWithTheGame) {
    activate(1);
    game.step(60);
    const double shown = hintAlpha();
    EXPECT_GT(shown, 0.9);
    game.tap(180, 320);
    game.step(5);
    EXPECT_EQ(hintAlpha(), shown);  // waits for the first move
    tapSide(true);
    // Columns are 40 pixels wide, so the centre of column 5 is 5 * 40 + 20 = 220.
    EXPECT_NEAR(hintCentre(), 220, 1);
    EXPECT_NEAR(hintAlpha(), shown - 0.033, 1e-9);
    game.step(3);
    // The frame of the tap and the three after it make four fade steps.
    EXPECT_NEAR(hintAlpha(), shown - 4 * 0.033, 1e-9);

    // Kept because lblDir is cleared at the end. It is only compared as an address below, never
    // dereferenced.
    Label* hint = line->lblDir;
    // Without more taps the creature stays in column 5, which field row 6 closes on the fifth
    // step, so the game ends by itself.
    game.stepUntil([&] { return game.activeName() == "HeroStateDone"; }, 2000);
    ASSERT_EQ(game.activeName(), "HeroStateDone");
    EXPECT_EQ(line->lblDir, nullptr);
    for (const auto& l : game.ctx().gui.labels()) EXPECT_NE(l.get(), hint);
}

TEST_F(TheLine, NoHintOnceWonTwice) {
    // The counter must be set before activation, when the hint is decided. The game is not active
    // yet, so it is reached through the state manager.
    dynamic_cast<MiniGame&>(*game.manager().state(game.indexOf<TheLineGame>())).hintCounter = 2;
    activate(1);
    EXPECT_EQ(line->lblDir, nullptr);
    EXPECT_EQ(line->hint(), nullptr);
    game.step(40);
    game.tap(180, 320);
    // Moving must also work while there is no label to follow the creature.
    tapSide(false);
    EXPECT_EQ(column(), 3);
}

namespace {
struct TheLineLevel {
    int level;
    double maxSpeed;
    int framesPerRow;
    size_t rowSteps;
};
// GoogleTest finds this by argument type, so it must stay in the namespace of TheLineLevel.
void PrintTo(const TheLineLevel& c, std::ostream* os) { *os << "level " << c.level; }

struct TheLineLevels : TheLine, ::testing::WithParamInterface<TheLineLevel> {};
}  // namespace

TEST_P(TheLineLevels, SteeringAlongThePathWinsAfterFifteenSeconds) {
    const TheLineLevel c = GetParam();
    start(c.level);
    EXPECT_NEAR(line->topSpeed, c.maxSpeed, 1e-9);
    while (playing() && playFrame < 1000) steer();
    EXPECT_TRUE(line->isWon);
    // Fifteen seconds at 60 frames each, counting the starting tap. The limit of 1000 in the loop
    // makes a game that never ends fail here instead of hanging.
    EXPECT_EQ(playFrame, 900);
    EXPECT_EQ(stepFrames.size(), c.rowSteps);
    // Must stop the test, since size() - 2 would wrap round for fewer than two entries.
    ASSERT_GE(stepFrames.size(), 2u);
    EXPECT_EQ(stepFrames.back() - stepFrames[stepFrames.size() - 2], c.framesPerRow);
    EXPECT_EQ(game.ctx().run.level, c.level + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, TheLineLevels,
                         ::testing::Values(TheLineLevel{1, 1.45, 28, 31}, TheLineLevel{2, 1.75, 23, 38},
                                           TheLineLevel{3, 2.05, 20, 44}, TheLineLevel{4, 2.35, 18, 49},
                                           TheLineLevel{5, 2.65, 16, 55}, TheLineLevel{6, 2.95, 14, 63},
                                           TheLineLevel{7, 3.25, 13, 68}),
                         [](const ::testing::TestParamInfo<TheLineLevel>& p) { return "Level" + std::to_string(p.param.level); });

TEST_F(TheLine, SpeedBuildsUpFromRestAndLevelsOffAtTheLevelsTopSpeed) {
    for (const int level : {1, 7}) {
        SCOPED_TRACE("level " + std::to_string(level));
        start(level);
        const double top = TheLineGame::maxSpeed(level);
        EXPECT_LE(line->speed, 0.1 + 1e-9);  // one frame of play from a standstill
        double last = line->speed;
        int risingFrames = 0;
        // Stops well before the win at frame 900, so the game must still be running afterwards.
        while (playing() && playFrame < 600) {
            steer();
            EXPECT_GE(line->speed, last);
            EXPECT_LE(line->speed, top + 1e-9);
            // Adds 1 for each frame in which the speed grew.
            risingFrames += line->speed > last;
            last = line->speed;
        }
        EXPECT_TRUE(playing());
        EXPECT_NEAR(last, top, 1e-9);
        EXPECT_GT(risingFrames, 5);  // it gets there gradually, not at once
    }
}
