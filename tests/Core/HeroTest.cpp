/*
 * Checks the creature's colour fade, its grow and pop animations, and how the worn face set is
 * kept in the store. The tests put the hero in a known state, run a set number of frames and
 * compare values, so frame counts and the 0.033 colour step are fixed by them. The face tests
 * restart the game to show what is read back.
 */
#include <gtest/gtest.h>

#include "engine/Config.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/Hero.h"
#include "game/run/HeroStateManager.h"
#include "GameHarness.h"

namespace {
// The creature alone: the sequencer is stopped so no screen moves it.
struct QuietHero : GameHarness {
    QuietHero() {
        step();
        manager().isPlay = false;
    }
};
}  // namespace

// Red moves by the full 0.033 even when less is left: from 0.099 it passes 0.1 to 0.132, then
// returns to 0.099, swinging around the target without settling.
TEST(Hero, AColourWalkNeverCutsItsStep) {
    QuietHero game;
    Hero& hero = game.hero();
    hero.isColorAuto = true;
    hero.setColor(0, 0, 0, 1);
    hero.setTargetColor(0.1, 0, 0, 1);
    const double expected[] = {0.033, 0.066, 0.099, 0.132, 0.099, 0.132, 0.099};
    for (double red : expected) {
        game.step();
        EXPECT_NEAR(hero.color().red, red, 1e-9);
    }
}

TEST(Hero, ATargetOfOneIsReachedAndHeldAfterThirtyOneFrames) {
    QuietHero game;
    Hero& hero = game.hero();
    hero.setColor(0, 0, 0, 0);
    hero.setTargetColor(1, 1, 1, 1);
    game.step(30);
    EXPECT_LT(hero.color().alpha, 1);
    // Thirty steps of 0.033 make 0.99; this one would make 1.023 and is held at exactly 1.
    game.step();
    EXPECT_EQ(hero.color().alpha, 1);
    game.step(5);
    EXPECT_EQ(hero.color().red, 1);
}

TEST(Hero, ShowingGrowsFromNothingWithinElevenFrames) {
    QuietHero game;
    Hero& hero = game.hero();
    hero.show(false);
    hero.show(true);
    EXPECT_EQ(hero.scale(), 0);
    game.step(10);
    // The scale may already be about 1 here, hence the loose bound; the next frame makes it exact
    // and ends the growing.
    EXPECT_LT(hero.scale(), 1.0001);
    game.step();
    EXPECT_EQ(hero.scale(), 1);
    EXPECT_FALSE(hero.isGrowing());
}

TEST(Hero, EmotionChangesPopOnlyWhenShown) {
    QuietHero game;
    Hero& hero = game.hero();
    hero.show(true);
    // Twelve frames outlast the eleven of the grow, so the pop starts from a settled scale of 1.
    game.step(12);
    hero.setFaceEmotion(Hero::FACE_NORMAL);  // the same: nothing
    EXPECT_EQ(hero.scale(), 1);
    hero.setFaceEmotion(Hero::FACE_HAPPY);
    EXPECT_EQ(hero.scale(), 1.5);
    game.step(5);
    EXPECT_EQ(hero.scale(), 1);
    EXPECT_EQ(hero.emotion(), Hero::FACE_HAPPY);

    hero.show(false);
    hero.setFaceEmotion(Hero::FACE_SAD);  // hidden: only the sprite changes
    EXPECT_FALSE(hero.visible);
    hero.show(true);
    EXPECT_EQ(hero.scale(), 0);  // the grow, not the pop
}

TEST(Hero, WearingAFaceSetStoresItButTheCurrentSetWritesNothing) {
    QuietHero game;
    const int writes = game.store().writeCount();
    game.hero().setFace(0);
    EXPECT_EQ(game.store().writeCount(), writes);
    game.hero().setFace(3);
    game.step();
    EXPECT_EQ(game.stored("sprZuboFaceID"), "3");
    EXPECT_EQ(game.stored("zuboFacesAvailable_3"), "1");
    EXPECT_EQ(game.ctx().zuboFacesAvailable[3], 1);
    game.restart();
    EXPECT_EQ(game.ctx().sprZuboFaceID, 3);
}

TEST(Hero, ADamagedStoredFaceSetFallsBackToTheFirst) {
    struct Case {
        const char* stored;
        int worn;
    };
    // 7 is the last set accepted and 8 the first refused; text that is no number gives set 0 as
    // well.
    for (const Case c : {Case{"-1", 0}, Case{"8", 0}, Case{"99", 0}, Case{"not a number", 0}, Case{"7", 7}}) {
        SCOPED_TRACE(c.stored);
        QuietHero game;
        game.store().set("sprZuboFaceID", c.stored);
        game.restart();
        EXPECT_EQ(game.ctx().sprZuboFaceID, c.worn);
        EXPECT_EQ(game.stored("sprZuboFaceID"), std::to_string(c.worn));  // the damaged value is replaced
    }
}
