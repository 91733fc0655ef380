/*
 * Plays the two-lane mini-game UpDown, in which blocks scroll left towards a creature in column 1
 * that switches between rows 7 and 8. The tests script the random draws to place blocks, start the
 * game, then advance by frames or by scroll steps counted in moveCounter. From that they check
 * losses, the win on time, the spacing of blocks, the speed per level, the drawing and the sign.
 * The number of draws a step takes depends on the steps before it, so scripts have to follow that
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/gui/Gui.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/TimeBar.h"
#include "game/minigames/UpDown/UpDownGame.h"
#include "GameHarness.h"
#include "platform/SoftwareCanvas.h"
#include "platform/TextField.h"

namespace {
// One mark at each end with ten spaces between, 12 characters in all, which the sign test uses to
// work out the size of a mark.
const std::string SIGN = "<          >";

// Random draws of the steps: a step without a block, and the three draws of a new block in a lane.
constexpr double NO_BLOCK = 0.0;
// The first draw must be above 0.3 to bring a block, and the third selects the lane: 0.2 gives row
// 7, 0.9 gives row 8.
std::vector<double> blockIn(int lane) { return {0.5, 0.0, lane == 7 ? 0.2 : 0.9}; }

struct UpDown : ::testing::Test {
    GameHarness game;

    // Steps 1 and 3 draw nothing (right after the start and after a block); the others draw one value.
    UpDownGame* start(int level, std::vector<double> randoms = {}) {
        game.ctx().run.level = level;
        // Has to come before startMiniGame, because the starting tap there already plays the first
        // frame.
        game.random().script(randoms);
        game.startMiniGame<UpDownGame>();
        return game.active<UpDownGame>();
    }
    // moves is the total since the start, and the result is the number of frames stepped. It also
    // stops when play ends, so callers check the state to tell the two apart.
    int stepsUntilMove(UpDownGame* g, int moves) {
        return game.stepUntil([&] { return g->moveCounter == moves || g->stateValue() != DefsGame::GAME_START; }, 1000);
    }
    bool blockAt(UpDownGame* g, int x, int y) const {
        return std::any_of(g->arrBlocks.begin(), g->arrBlocks.end(), [&](const auto& b) { return b.idX == x && b.idY == y; });
    }
    int played(const std::string& name) {
        const auto all = game.audio().played();
        return int(std::count_if(all.begin(), all.end(), [&](const std::string& s) { return s.find(name) != std::string::npos; }));
    }
    int switches() { return played("sfx_selectFace"); }
    Label* sign() const {
        // Searches the interface by text, skipping labels without a txt, and returns null when no
        // sign is shown.
        for (const auto& l : game.ctx().gui.labels())
            if (l->txt && l->txt->text() == SIGN) return l.get();
        return nullptr;
    }
};

std::vector<double> oneBlockAtStepTwo(int lane) {
    std::vector<double> r = blockIn(lane);
    // Step 2 takes the three draws of the block, step 3 takes none, and the eight zeros keep steps
    // 4 to 11 free of blocks.
    r.insert(r.end(), 8, NO_BLOCK);
    return r;
}
}  // namespace

TEST_F(UpDown, ABlockReachingTheCreatureLosesAtThatStep) {
    UpDownGame* g = start(1, oneBlockAtStepTwo(7));
    EXPECT_EQ(switches(), 0);
    EXPECT_EQ(played("sfx_loop3"), 1);
    EXPECT_EQ(game.creature().currentX, 1);
    EXPECT_EQ(game.creature().currentY, 7);
    stepsUntilMove(g, 2);
    // A new block shows first in column 8, in its colour at once.
    ASSERT_EQ(g->arrBlocks.size(), 1u);
    EXPECT_TRUE(blockAt(g, 8, 7));
    EXPECT_DOUBLE_EQ(game.color(8, 7).red, 1);
    EXPECT_DOUBLE_EQ(game.color(8, 7).green, 1);
    EXPECT_DOUBLE_EQ(game.color(8, 7).blue, 0);
    // A block moves one column per step: in column 8 at step 2, it is in column 2 at step 8 and
    // reaches the creature's column at step 9.
    stepsUntilMove(g, 8);
    EXPECT_TRUE(blockAt(g, 2, 7));
    EXPECT_EQ(g->stateValue(), DefsGame::GAME_START);
    // A full step at level 1 takes 17 frames, and the loss falls on the very frame of the step.
    EXPECT_EQ(stepsUntilMove(g, 9), 17);
    EXPECT_EQ(g->stateValue(), DefsGame::GAME_CLOSING);
    EXPECT_FALSE(g->isWon);
    EXPECT_EQ(game.creature().emotion(), Creature::FACE_SAD);
}

TEST_F(UpDown, ABlockInTheOtherLanePassesHarmlessly) {
    UpDownGame* g = start(1, oneBlockAtStepTwo(8));
    stepsUntilMove(g, 9);
    EXPECT_TRUE(blockAt(g, 1, 8));
    EXPECT_EQ(g->stateValue(), DefsGame::GAME_START);
    // The block is in column 0 at step 10, so step 11 is the first that takes it out of the field.
    stepsUntilMove(g, 11);
    EXPECT_TRUE(g->arrBlocks.empty());  // removed once past the left edge
    EXPECT_EQ(g->stateValue(), DefsGame::GAME_START);
}

TEST_F(UpDown, SwitchingOntoABlockLosesAtOnce) {
    UpDownGame* g = start(1, oneBlockAtStepTwo(8));
    stepsUntilMove(g, 9);
    // Puts the tap between two steps. The unchanged moveCounter below then shows that the switch
    // caused the loss, not a scroll.
    game.step(5);
    game.tap(180, 320);
    EXPECT_EQ(game.creature().currentY, 8);
    EXPECT_EQ(g->moveCounter, 9);
    EXPECT_EQ(g->stateValue(), DefsGame::GAME_CLOSING);
    EXPECT_FALSE(g->isWon);
}

TEST(UpDownDraw, ABlockComesOnlyForADrawAboveThreeTenths) {
    struct Case {
        double draw;
        bool block;
    };
    // nextafter gives the smallest double above 0.3, so the last two cases prove that the
    // comparison is strict.
    for (const Case c : {Case{0.29, false}, Case{0.3, false}, Case{std::nextafter(0.3, 1.0), true}}) {
        SCOPED_TRACE(c.draw);
        std::vector<double> draws{c.draw};  // the second step's draw; zeros after it: a block in lane 7, then none
        draws.insert(draws.end(), 8, NO_BLOCK);
        GameHarness game;
        game.ctx().run.level = 1;
        game.random().script(draws);  // now: the game draws while it boots
        game.startMiniGame<UpDownGame>();
        auto* g = game.active<UpDownGame>();
        ASSERT_NE(g, nullptr);
        ASSERT_GT(game.stepUntil([&] { return g->moveCounter == 2; }, 100), 0);
        EXPECT_EQ(g->arrBlocks.size(), c.block ? 1u : 0u);
        // Counts the steps without a block: two have passed when none came, and a new block sets
        // it back to 0.
        EXPECT_EQ(g->holeCounter, c.block ? 0 : 2);
        EXPECT_EQ(g->state, DefsGame::GAME_START);
    }
}

TEST_F(UpDown, TwoBlocksNeverComeInSuccessiveColumns) {
    std::vector<double> always;
    // The third draw of 0.9 puts the blocks in row 8, away from the creature in row 7.
    for (int i = 0; i < 4; ++i) always.insert(always.end(), {0.95, 0.5, 0.9});  // every draw brings a block
    UpDownGame* g = start(1, always);
    stepsUntilMove(g, 8);
    std::vector<int> columns;
    for (const auto& b : g->arrBlocks) columns.push_back(b.idX);
    // Blocks come at steps 2, 4, 6 and 8, because the step after a block draws nothing. By step 8
    // the oldest has moved six columns, from 8 to 2.
    EXPECT_EQ(columns, (std::vector<int>{2, 4, 6, 8}));
    EXPECT_EQ(g->stateValue(), DefsGame::GAME_START);
}

TEST_F(UpDown, EachNewPressSwitchesLanesOnce) {
    UpDownGame* g = start(1);
    EXPECT_EQ(switches(), 0);  // the start tap is not a switch
    game.press(100, 100);
    // Holding the press for ten frames must still count as one switch.
    game.step(10);
    EXPECT_EQ(game.creature().currentY, 8);
    EXPECT_EQ(switches(), 1);
    game.release(100, 100);
    game.step();
    game.tap(300, 600);
    EXPECT_EQ(game.creature().currentY, 7);
    EXPECT_EQ(game.creature().currentX, 1);
    EXPECT_EQ(switches(), 2);
    // The cell left behind flashes grey and fades back.
    EXPECT_NEAR(game.color(1, 8).red, 0.5 - 0.033, 1e-9);
    EXPECT_EQ(g->stateValue(), DefsGame::GAME_START);
}

TEST_F(UpDown, DodgingForFifteenSecondsWinsOnTheNineHundredthFrame) {
    UpDownGame* g = start(1);
    int frame = 1;  // the start tap's frame is the first of play
    while (frame < 899 && g->stateValue() == DefsGame::GAME_START) {
        const Creature& creature = game.creature();
        // Looks one column ahead of the creature. Blocks never stand in successive columns, so
        // with one in column 2 the other lane is free in column 1 and the switch cannot hit
        // anything.
        if (blockAt(g, 2, creature.currentY))
            game.tap(180, 320);
        else
            game.step();
        ++frame;
    }
    ASSERT_EQ(g->stateValue(), DefsGame::GAME_START);
    EXPECT_GT(switches(), 0);
    // 899 of 900 frames have passed, which is about 0.999 of the bar.
    EXPECT_GT(game.ctx().timeBar.value, 0.99);
    const int lane = game.creature().currentY;
    game.tap(180, 320);  // on the frame of the win: the time comes first
    EXPECT_EQ(game.creature().currentY, lane);
    EXPECT_EQ(g->stateValue(), DefsGame::GAME_CLOSING);
    EXPECT_TRUE(g->isWon);
    EXPECT_EQ(game.ctx().run.level, 2);
}

TEST_F(UpDown, ScrollSpeedByLevel) {
    struct Case { int level, frames; };
    for (const Case& c : {Case{1, 17}, Case{2, 16}, Case{3, 15}, Case{4, 14}, Case{5, 14}, Case{6, 13}, Case{7, 12}}) {
        UpDownGame* g = start(c.level);
        EXPECT_EQ(stepsUntilMove(g, 1), c.frames - 1) << "level " << c.level;  // the start frame counts
        EXPECT_EQ(stepsUntilMove(g, 2), c.frames) << "level " << c.level;
        EXPECT_EQ(stepsUntilMove(g, 3), c.frames) << "level " << c.level;
        // Leaves the game so that the next level starts afresh, with moveCounter back at 0.
        game.activateState(ScreenId::Menu);
    }
}

TEST_F(UpDown, LevelSevenBlockArrivesSoonerAndLoses) {
    UpDownGame* g = start(7, oneBlockAtStepTwo(7));
    const int frames = 1 + game.stepUntil([&] { return g->stateValue() != DefsGame::GAME_START; }, 300);
    // Nine steps of 12 frames bring the block to column 1, 108 in all against 153 at level 1. The
    // 1 added above is the frame of the starting tap.
    EXPECT_EQ(frames, 9 * 12);
    EXPECT_EQ(g->moveCounter, 9);
    EXPECT_FALSE(g->isWon);
}

TEST_F(UpDown, TheFloorScrollsAtEachStepBetweenWhiteWalls) {
    UpDownGame* g = start(3);
    // Column 8 is left out of the floor check, as a new block first shows there. For x = 0, y = 7
    // after one step the sum is 8, so the cell is black.
    for (int move = 1; move <= 2; ++move) {
        stepsUntilMove(g, move);
        // Black where column + row + steps made is even, at once.
        for (int x = 0; x < 8; ++x)
            for (int y = 7; y <= 8; ++y) EXPECT_DOUBLE_EQ(game.color(x, y).red, (x + y + move) % 2 == 0 ? 0 : 0.06) << x << "," << y;
        for (int x = 0; x < 9; ++x) {
            EXPECT_DOUBLE_EQ(game.color(x, 6).blue, 1);
            EXPECT_DOUBLE_EQ(game.color(x, 9).red, 1);
        }
    }
}

// Upright beside the creature's column, its up mark above the top wall (row 6) and its down mark below
// the bottom wall (row 9), whichever lane the creature is in.
TEST_F(UpDown, TheSignComesWithTheHintStandsClearOfTheWallsAndIsRemoved) {
    game.ctx().run.level = 1;
    game.activateState<UpDownGame>();
    Label* s = sign();
    ASSERT_NE(s, nullptr);
    EXPECT_NE(game.active<UpDownGame>()->hint(), nullptr);
    EXPECT_DOUBLE_EQ(s->txt->rotation, 90);
    auto expectClear = [&] {
        // Turned by 90 degrees, the text runs downwards from y, so its width is its height on
        // screen and a twelfth of it is one mark. The limits are the top of row 6 (240), the
        // bottom of row 9 (400) and the bottom of row 10 (440).
        const double mark = s->txt->width() / 12;
        EXPECT_LE(s->txt->y + mark, 240);
        EXPECT_GE(s->txt->y + s->txt->width() - mark, 400);
        EXPECT_LE(s->txt->y + s->txt->width(), 440);
    };
    expectClear();
    game.step(20);
    EXPECT_NEAR(s->txt->alpha, 20 * 0.033, 1e-9);
    // Together 31 frames at 0.033 make 1.023, enough for the sign to be fully shown.
    game.step(11);
    game.tap(180, 320);
    const double shown = s->txt->alpha;
    EXPECT_GE(shown, 1);
    // Both marks drawn, centred in column 0 (the creature stands in column 1).
    game.pixel(0, 0);
    // Rows 5 and 10, just outside the walls. The mean x of the pixels, weighted by their blue
    // value, gives the centre of each mark. Scanning 80 pixels takes in column 1 too, so a mark
    // reaching into it would shift the mean from 20.
    for (int top : {200, 400}) {
        double weight = 0, moment = 0;
        for (int y = top; y < top + 40; ++y)
            for (int x = 0; x < 80; ++x) {
                const double b = game.canvas().pixel(x, y) & 0xFF;
                weight += b;
                moment += b * x;
            }
        // Needs the light of more than 20 full pixels, and also keeps the division below from
        // having a zero weight.
        ASSERT_GT(weight, 255 * 20) << "no mark in row " << top / 40;
        EXPECT_NEAR(moment / weight, 20, 2) << "row " << top / 40;
    }
    game.tap(180, 320);
    EXPECT_EQ(game.creature().currentY, 8);
    expectClear();
    // The starting tap left the sign as it was. This first switch begins the fade, one step so
    // far.
    EXPECT_NEAR(s->txt->alpha, shown - 0.033, 1e-9);

    game.activateState(ScreenId::Menu);
    EXPECT_EQ(sign(), nullptr);
}

TEST_F(UpDown, AfterTwoWinsThereIsNoSignAndPressesMoveOnlyTheCreature) {
    // The first activation only gives access to the counter. start() then enters the game again,
    // and the sign is decided there.
    game.activateState<UpDownGame>();
    game.active<UpDownGame>()->hintCounter = 2;
    UpDownGame* g = start(1);
    EXPECT_EQ(sign(), nullptr);
    EXPECT_EQ(g->hint(), nullptr);
    game.tap(180, 320);
    EXPECT_EQ(game.creature().currentY, 8);
    EXPECT_EQ(sign(), nullptr);
}
