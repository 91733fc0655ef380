/*
 * Checks the text and effects laid over the game: the typed info line, the "Tap to play" prompt,
 * the noise band and the order of the layers. Most tests use a fixture without a planned run, ask
 * the overlay for something, and step until a visible condition holds. The frames counted from
 * that moment are the timing under test. The last test runs the plain game, since it needs the
 * menu to have been open first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "game/core/GameContext.h"
#include "game/core/Overlay.h"
#include "game/minigames/TheLine/TheLineGame.h"
#include "game/run/Sequencer.h"
#include "GameHarness.h"

namespace {
struct OverlayGame : GameHarness {
    OverlayGame() {
        step();
        manager().runPlanned = false;
        step(40);
    }
    Overlay& overlay() { return ctx().overlay; }
    // Gives the text with its markup, so the tests can compare font tags as well as letters.
    std::string shown() { return overlay().infoLabel()->txt->source(); }
};
}  // namespace

TEST(Overlay, FindZuboIsTypedInNineStepsOfThreeFrames) {
    OverlayGame game;
    game.overlay().setTextAfterFade("Find Zubo", Overlay::Point{180, 150});
    game.stepUntil([&] { return game.shown() == "_"; }, 100);  // the old text has faded out
    const std::string cursor = Overlay::CURSOR;
    // Steps are counted from the lone cursor, one letter each: step 2 is checked at frame 6, step
    // 8 at frame 24 and step 9 at frame 27.
    const std::pair<int, std::string> steps[] = {{2, "Fi" + cursor}, {8, "Find Zub"}, {9, "Find Zubo"}};
    int frames = 0;
    for (const auto& [step, text] : steps) {
        while (frames < step * 3) {
            game.step();
            ++frames;
        }
        EXPECT_EQ(game.shown(), text) << step;
    }
}

TEST(Overlay, ALeadingColourTagIsTypedAsOneStep) {
    OverlayGame game;
    const std::string text = "<font color='#00ff00'>green</font>";
    game.overlay().setTextAfterFade(text, Overlay::Point{180, 150});
    game.stepUntil([&] { return game.shown() == "_"; }, 100);
    // The 22 characters of the tag take one step of three frames, so the first letter comes with
    // the second step.
    game.step(3);
    EXPECT_EQ(game.shown(), "<font color='#00ff00'>" + Overlay::CURSOR);
    game.step(3);
    EXPECT_EQ(game.shown(), "<font color='#00ff00'>g" + Overlay::CURSOR);
}

TEST(Overlay, TapToPlayFadesInPulsesAndHidesThirtyOneFramesAfterRelease) {
    OverlayGame game;
    Label& prompt = *game.overlay().tapToPlayLabel();
    game.overlay().showTapToPlay(true);
    game.stepUntil([&] { return prompt.txt->alpha >= 1; }, 400);
    game.overlay().showTapToPlay(false);
    const int frames = game.stepUntil([&] { return !prompt.visible; }, 100);
    EXPECT_EQ(frames, 31);
}

TEST(Overlay, TheNoiseBandSweepsInSixtyFourFrames) {
    OverlayGame game;
    Panel& band = *game.overlay().noisePanel();
    // Counting starts at the frame where the band is first seen at -48, so the wait for its turn
    // is not part of the 64.
    ASSERT_GT(game.stepUntil([&] { return band.visible && band.spr()->y == -48; }, 2000), 0);
    const int frames = game.stepUntil([&] { return !band.visible; }, 200);
    EXPECT_EQ(frames, 64);
    EXPECT_EQ(band.spr()->y, -60);
}

// The menu releases "Tap to play" before it has shown, so it stays attached under what a mini-game adds
// next; the mini-game's request puts it over the hint panel again.
TEST(Overlay, TapToPlayLiesOverTheHintPanelAfterTheMenu) {
    GameHarness game;
    game.step(60);
    game.activateState(game.indexOf<TheLineGame>());
    TheLineGame* line = game.active<TheLineGame>();
    ASSERT_NE(line->hint(), nullptr);
    // Waits until the prompt has begun to fade in, so the order is read after the mini-game's
    // request and not as the menu left it.
    ASSERT_GT(game.stepUntil([&] { return game.ctx().overlay.tapToPlayLabel()->txt->alpha > 0; }, 100), 0);
    const auto& order = game.ctx().layers.objects.children();
    // A node's place in the child list; a later child is drawn over an earlier one.
    const auto at = [&](const DisplayObject* node) { return std::find(order.begin(), order.end(), node) - order.begin(); };
    EXPECT_GT(at(game.ctx().overlay.tapToPlayLabel()->txt.get()), at(line->hint()->spr()));
}
