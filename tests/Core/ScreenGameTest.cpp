/*
 * Checks the typed info line, the "Tap to play" prompt and the noise band through the screen
 * object of the context. With the sequencer stopped, no state change replaces the text or the
 * prompt during a test. Each test waits for a known starting point, then counts frames or compares
 * the text from there.
 */
#include <gtest/gtest.h>

#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "game/core/GameContext.h"
#include "game/core/ScreenGame.h"
#include "game/run/HeroStateManager.h"
#include "GameHarness.h"

namespace {
// The name stands here for the test fixture; the object under test is the one screen() returns.
struct Overlay : GameHarness {
    Overlay() {
        step();
        manager().isPlay = false;
        step(40);
    }
    ScreenGame& screen() { return *ctx().screen; }
    std::string shown() { return screen().infoLabel()->txt->source(); }
};
}  // namespace

TEST(ScreenGame, FindZuboIsTypedInNineStepsOfThreeFrames) {
    Overlay game;
    game.screen().setTextAfterFade("Find Zubo", ScreenGame::Point{180, 150});
    // Typing is timed from the lone cursor, because the fade of the old text comes before it and
    // is no part of the count.
    game.stepUntil([&] { return game.shown() == "_"; }, 100);  // the old text has faded out
    const std::string cursor = ScreenGame::CURSOR;
    const std::pair<int, std::string> steps[] = {{2, "Fi" + cursor}, {8, "Find Zub"}, {9, "Find Zubo"}};
    int frames = 0;
    for (const auto& [step, text] : steps) {
        // The frame count runs on from one entry to the next, so the entries must be in rising
        // order of step.
        while (frames < step * 3) {
            game.step();
            ++frames;
        }
        EXPECT_EQ(game.shown(), text) << step;
    }
}

TEST(ScreenGame, ALeadingColourTagIsTypedAsOneStep) {
    Overlay game;
    const std::string text = "<font color='#00ff00'>green</font>";
    game.screen().setTextAfterFade(text, ScreenGame::Point{180, 150});
    game.stepUntil([&] { return game.shown() == "_"; }, 100);
    // Opening tag and cursor appear together; the closing tag is not shown while letters are still
    // being typed.
    game.step(3);
    EXPECT_EQ(game.shown(), "<font color='#00ff00'>" + ScreenGame::CURSOR);
    game.step(3);
    EXPECT_EQ(game.shown(), "<font color='#00ff00'>g" + ScreenGame::CURSOR);
}

TEST(ScreenGame, TapToPlayFadesInPulsesAndHidesThirtyOneFramesAfterRelease) {
    Overlay game;
    Label& prompt = *game.screen().tapToPlayLabel();
    game.screen().showTapToPlay(true);
    game.stepUntil([&] { return prompt.txt->alpha >= 1; }, 400);
    game.screen().showTapToPlay(false);
    const int frames = game.stepUntil([&] { return !prompt.visible; }, 100);
    EXPECT_EQ(frames, 31);
}

TEST(ScreenGame, TheNoiseBandSweepsInSixtyFourFrames) {
    Overlay game;
    Panel& band = *game.screen().noisePanel();
    // The band appears only now and then, hence the long limit of 2000 frames.
    ASSERT_GT(game.stepUntil([&] { return band.visible && band.spr()->y == -48; }, 2000), 0);
    const int frames = game.stepUntil([&] { return !band.visible; }, 200);
    EXPECT_EQ(frames, 64);
    EXPECT_EQ(band.spr()->y, -60);
}
