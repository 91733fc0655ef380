#include <gtest/gtest.h>

#include "GameHarness.h"
#include "SoakPlayer.h"

// 100,000 frames of random play across every screen and mini-game; every rule checked every frame.
TEST(Soak, ARandomPlayerBreaksNothingInAHundredThousandFrames) {
    GameHarness game;
    SoakPlayer player(game, 20261222);
    player.play(100000);
    EXPECT_EQ(player.failure(), "");
    EXPECT_GE(player.statesSeen(), 10);
}
