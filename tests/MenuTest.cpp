#include <gtest/gtest.h>

#include "GameHarness.h"
#include "Hero.h"
#include "HeroStateManager.h"
#include "RoomField.h"

TEST(Menu, FirstFrameShowsTheMenuWithTheGrid) {
    GameHarness game;
    game.step();
    EXPECT_EQ(game.activeName(), "HeroStateMenu");
    EXPECT_TRUE(game.hero().visible);
    EXPECT_TRUE(game.cell(0, 0).visible);
    EXPECT_TRUE(game.cell(8, 15).visible);
}
