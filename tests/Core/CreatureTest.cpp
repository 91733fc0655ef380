/*
 * Drives the creature through the game harness one frame at a time and checks its colour walk, its
 * growth and pop, and the face set it keeps in the store. Each test builds a fresh fixture that
 * has already run one frame, sets the state it depends on, then steps an exact number of frames,
 * so the counts are part of what is checked. The face set tests also restart the game, because the
 * stored value is read back at a start.
 */
#include <gtest/gtest.h>

#include "engine/StoredSettings.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/run/Sequencer.h"
#include "GameHarness.h"

namespace {
// The creature alone: the sequencer is stopped so no screen moves it.
struct QuietCreature : GameHarness {
    QuietCreature() {
        step();
        manager().runPlanned = false;
    }
};
}  // namespace

TEST(Creature, AColourWalkNeverCutsItsStep) {
    QuietCreature game;
    // The walk moves 0.033 a frame and does not shorten the last step. From 0.099 it is still
    // below 0.1, so it goes to 0.132, then back to 0.099, and swings between the two for good.
    Creature& creature = game.creature();
    creature.fadesToTarget = true;
    creature.setColor(0, 0, 0, 1);
    creature.setTargetColor(0.1, 0, 0, 1);
    const double expected[] = {0.033, 0.066, 0.099, 0.132, 0.099, 0.132, 0.099};
    for (double red : expected) {
        game.step();
        EXPECT_NEAR(creature.color().red, red, 1e-9);
    }
}

TEST(Creature, ATargetOfOneIsReachedAndHeldAfterThirtyOneFrames) {
    QuietCreature game;
    Creature& creature = game.creature();
    creature.setColor(0, 0, 0, 0);
    creature.setTargetColor(1, 1, 1, 1);
    // Thirty steps of 0.033 give 0.99, just short; the next would give 1.023 and is held at
    // exactly 1.
    game.step(30);
    EXPECT_LT(creature.color().alpha, 1);
    game.step();
    EXPECT_EQ(creature.color().alpha, 1);
    game.step(5);
    EXPECT_EQ(creature.color().red, 1);
}

TEST(Creature, ShowingGrowsFromNothingWithinElevenFrames) {
    QuietCreature game;
    Creature& creature = game.creature();
    // Hiding first makes the next show start from a hidden creature, whatever the fixture's first
    // frame left.
    creature.show(false);
    creature.show(true);
    EXPECT_EQ(creature.scale(), 0);
    game.step(10);
    EXPECT_LT(creature.scale(), 1.0001);
    game.step();
    EXPECT_EQ(creature.scale(), 1);
    EXPECT_FALSE(creature.isGrowing());
}

TEST(Creature, EmotionChangesPopOnlyWhenShown) {
    QuietCreature game;
    Creature& creature = game.creature();
    creature.show(true);
    // Growing takes up to eleven frames, so after twelve the scale rests at 1 and a pop to 1.5
    // stands out.
    game.step(12);
    creature.setFaceEmotion(Creature::FACE_NORMAL);  // the same: nothing
    EXPECT_EQ(creature.scale(), 1);
    creature.setFaceEmotion(Creature::FACE_HAPPY);
    EXPECT_EQ(creature.scale(), 1.5);
    game.step(5);
    EXPECT_EQ(creature.scale(), 1);
    EXPECT_EQ(creature.emotion(), Creature::FACE_HAPPY);

    creature.show(false);
    creature.setFaceEmotion(Creature::FACE_SAD);  // hidden: only the sprite changes
    EXPECT_FALSE(creature.visible);
    creature.show(true);
    EXPECT_EQ(creature.scale(), 0);  // the grow, not the pop
}

TEST(Creature, WearingAFaceSetStoresItButTheCurrentSetWritesNothing) {
    QuietCreature game;
    const int writes = game.store().writeCount();
    game.creature().setFace(0);
    EXPECT_EQ(game.store().writeCount(), writes);
    game.creature().setFace(3);
    game.step();
    EXPECT_EQ(game.stored("sprZuboFaceID"), "3");
    EXPECT_EQ(game.stored("zuboFacesAvailable_3"), "1");
    EXPECT_EQ(game.ctx().run.ownedFaces[3], 1);
    game.restart();
    EXPECT_EQ(game.ctx().run.faceSet, 3);
}

TEST(Creature, ADamagedStoredFaceSetFallsBackToTheFirst) {
    struct Case {
        const char* stored;
        int worn;
    };
    // Valid sets are 0 to 7: the cases take the nearest value outside each end, one far outside,
    // text that is no number, and 7 as the last one to be kept.
    for (const Case c : {Case{"-1", 0}, Case{"8", 0}, Case{"99", 0}, Case{"not a number", 0}, Case{"7", 7}}) {
        SCOPED_TRACE(c.stored);
        QuietCreature game;
        game.store().set("sprZuboFaceID", c.stored);
        game.restart();
        EXPECT_EQ(game.ctx().run.faceSet, c.worn);
        EXPECT_EQ(game.stored("sprZuboFaceID"), std::to_string(c.worn));  // the damaged value is replaced
    }
}
