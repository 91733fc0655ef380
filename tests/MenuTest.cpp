/*
 * Checks what the menu shows and which taps it accepts. Each test builds a fresh menu on a
 * phone-like setup, steps past the opening period in which taps are ignored, then taps grid cells
 * and reads the menu's state and choice. An accepted tap moves the menu to its closing state,
 * where the choice is fixed until the next screen takes over. The label tests measure text
 * positions, and the last one also counts drawn pixels.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/gui/Label.h"
#include "engine/StoredSettings.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/GridCell.h"
#include "game/run/Sequencer.h"
#include "game/screens/MenuScreen.h"
#include "GameHarness.h"
#include "platform/SoftwareCanvas.h"

namespace {
struct Menu : GameHarness {
    // The single step runs the menu's first frame, so tests can look at a laid-out grid straight
    // away.
    Menu() : GameHarness(mobile()) { step(); }
    // Static because the result is passed to the base constructor, before the Menu object itself
    // exists.
    static Options mobile() {
        Options o;
        o.mobile = true;
        return o;
    }
    MenuScreen* menu() { return active<MenuScreen>(); }
};
}  // namespace

TEST(Menu, FirstFrameShowsTheMenuWithTheGrid) {
    Menu game;
    EXPECT_EQ(game.activeName(), "HeroStateMenu");
    EXPECT_TRUE(game.creature().visible);
    EXPECT_EQ(game.creature().currentX, 1);
    EXPECT_EQ(game.creature().currentY, 12);
    EXPECT_TRUE(game.cell(0, 0).visible);
    EXPECT_TRUE(game.cell(8, 15).visible);
}

TEST(Menu, TapAreas) {
    using Choice = MenuScreen::Choice;
    struct Case {
        int x, y;
        std::optional<Choice> next;  // none: nothing happens
    };
    // The play area takes cells around the arrow as well as the arrow itself. On the bottom rows
    // the coins and settings areas are separated by a dead column at x = 4, and the outer corners
    // do nothing either.
    const Case cases[] = {{3, 6, Choice::Play},  {6, 10, Choice::Play},  {3, 8, Choice::Play},
                          {7, 8, {}},            {0, 14, {}},            {4, 14, {}},
                          {8, 15, {}},           {1, 15, Choice::Coins}, {3, 14, Choice::Coins},
                          {7, 14, Choice::Settings}, {5, 15, Choice::Settings}};
    for (const Case& c : cases) {
        // A new game for each case, since an accepted tap closes the menu and would spoil the next
        // one.
        Menu game;
        game.step(40);
        game.tapCell(c.x, c.y);
        MenuScreen* menu = game.menu();
        EXPECT_EQ(menu->state == DefsGame::GAME_CLOSING, c.next.has_value()) << c.x << "," << c.y;
        if (c.next) {
            EXPECT_EQ(menu->choice, *c.next) << c.x << "," << c.y;
        }
    }
}

TEST(Menu, TheArrowStartsTheRunEvenWhenPushedIn) {
    Menu game;
    game.step(40);
    // Waits for the point in the arrow's movement where its spacing is zero, so the tap meets it
    // fully pushed in.
    game.stepUntil([&] { return game.menu()->btnPlaySpace == 0; }, 200);
    game.tapCell(3, 8);
    EXPECT_EQ(game.menu()->state, DefsGame::GAME_CLOSING);
    // Read while the menu is still closing, so it can be compared with the index that becomes
    // active afterwards.
    const int planned = game.manager().plannedGames[0];
    game.stepUntil([&] { return game.activeName() != "HeroStateMenu"; }, 100);
    EXPECT_EQ(game.manager().activeIndex, planned);
    EXPECT_EQ(game.ctx().run.activations, 1);
}

TEST(Menu, ATapInTheFirstHalfSecondDoesNothing) {
    Menu game;
    game.step(10);
    game.tapCell(4, 8);
    EXPECT_EQ(game.menu()->state, DefsGame::GAME_START);
    // The extra 100 frames show that the early tap was dropped and not merely held back until the
    // menu was ready.
    game.step(100);
    EXPECT_EQ(game.activeName(), "HeroStateMenu");
}

TEST(Menu, TheCoinTotalIsShownInThousandsRightAlignedAt156) {
    Menu game;
    game.ctx().settings.set(Stored::Coins, 1500);
    // The amount was written to the store behind the running game's back, and the restart makes
    // the menu show it.
    game.restart();
    game.step(40);
    Label* points = game.menu()->lblCoins;
    // Thousands are cut off, not rounded: 1500 gives 1K.
    EXPECT_EQ(points->txt->text(), "X1K");
    EXPECT_NEAR(points->txt->x + points->txt->width(), 156, 1e-9);
}

// The count keeps its right end at 156 and stays off the coin cell (x 40 to 80) however long it is: the
// full 46 points while that fits, smaller beyond.
TEST(Menu, TheCoinCountFitsBesideTheCoinCell) {
    struct Case {
        int coins;
        const char* text;
        bool fullSize;
    };
    // Between the coin cell's edge at 80 and the right end at 156 there are 76 points. X1K fits at
    // full size while X250 does not, so it is the text's width that decides and not the amount.
    for (const Case& c : {Case{0, "X0", true}, Case{1500, "X1K", true}, Case{250, "X250", false}, Case{99000, "X99K", false}}) {
        Menu game;
        game.ctx().settings.set(Stored::Coins, c.coins);
        game.restart();
        game.step(40);
        const TextField& txt = *game.menu()->lblCoins->txt;
        EXPECT_EQ(txt.text(), c.text);
        EXPECT_NEAR(txt.x + game.menu()->lblCoins->txt->width(), 156, 1e-9) << c.text;
        EXPECT_GE(txt.x, 80) << c.text;
        EXPECT_EQ(txt.format().size == game.ctx().text.large.size, c.fullSize) << c.text << " at " << txt.format().size;
    }
}

TEST(Menu, NoSparkleOrTapDuringTheClosingFade) {
    Menu game;
    game.step(40);
    game.tapCell(4, 8);
    const auto next = game.menu()->choice;
    // This cell opens the settings on an idle menu, so an unchanged choice proves the tap was
    // ignored.
    game.tapCell(7, 14);
    EXPECT_EQ(game.menu()->choice, next);
    game.random().script(std::vector<double>(200, 0.5));  // any sparkle would land on (4, 8)
    game.step(20);
    EXPECT_FALSE(game.cell(4, 8).isGlowOnScreen());
}

// The road line starts at x = 87 and its letters end on the road's last cell, x = 320.
TEST(Menu, TheRoadLineEndsOnTheRoad) {
    Menu game;
    game.step(120);  // the labels are in and the road's wave has passed
    Label* road = game.menu()->lblRoad;
    EXPECT_EQ(road->txt->text(), "MORE COINS EVERY LVL");
    EXPECT_NEAR(road->txt->x, 87, 1e-9);
    EXPECT_LE(road->txt->x + road->txt->width(), 320);
    game.pixel(0, 0);  // renders the frame
    // The measured width above covers the layout alone. Counting bright pixels on both sides of x
    // = 320 checks what was really drawn.
    int inkOn = 0, inkPast = 0;
    for (int y = 484; y < 510; ++y)
        for (int x = 88; x < 360; ++x) {
            const uint32_t p = game.canvas().pixel(x, y);
            // The shift brings the red channel down, and red is high in white and yellow alike, so
            // one threshold finds both letter colours.
            if ((p >> 16) > 0xC0) ++(x < 320 ? inkOn : inkPast);  // white and yellow letters
        }
    // Without this lower bound a blank picture would also pass the check for no ink past the road.
    EXPECT_GT(inkOn, 200);
    EXPECT_EQ(inkPast, 0);
}
