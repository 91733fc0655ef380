#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/gui/Label.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/screens/ResultScreen.h"
#include "GameHarness.h"
#include "platform/TextField.h"

namespace {
// The seven level markers, left to right: '-' hidden, 'Y' yellow, 'g' grey; '?' for a wrong text or colour.
std::string markers(const ResultScreen& done) {
    std::string s;
    for (int k = 1; k <= 7; ++k) {
        const Label& l = *done.lblMarkers[size_t(k - 1)];
        if (!l.visible) {
            s += '-';
            continue;
        }
        const uint32_t c = l.txt->textColor();
        const bool text = l.txt->text() == std::to_string(k * 10);
        s += !text ? '?' : c == 0xFFFF00 ? 'Y' : c == 0xBBBBBB ? 'g' : '?';
    }
    return s;
}
}  // namespace

// Markers of the levels passed are yellow, the rest grey; the one under the creature is hidden. After a
// win the creature steps on to the next level, showing the marker it left.
TEST(Done, TheLevelMarkersShowTheLevelsPassed) {
    struct Case {
        bool won;
        int level;  // after the mini-game: a win has already counted
        const char* shown;
        const char* afterStep;  // after a win's step right
    };
    const Case cases[] = {
        {true, 2, "-gggggg", "Y-ggggg"},  {true, 5, "YYY-ggg", "YYYY-gg"}, {true, 8, "YYYYYY-", "YYYYYYY"},
        {false, 1, "-gggggg", nullptr}, {false, 4, "YYY-ggg", nullptr},  {false, 7, "YYYYYY-", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.won ? "won" : "lost") + " at level " + std::to_string(c.level));
        GameHarness game;
        game.step();
        game.ctx().run.level = c.level;
        game.activateState(ScreenId::Result);
        ResultScreen* done = game.active<ResultScreen>();
        ASSERT_NE(done, nullptr);
        done->isWon = c.won;  // as the sequencer sets it after the activation
        EXPECT_EQ(markers(*done), "-------");  // none while the picture is drawn
        ASSERT_GT(game.stepUntil([&] { return done->phase == ResultScreen::Phase::MarkersFadeIn; }, 200), 0);
        EXPECT_EQ(markers(*done), c.shown);
        if (c.won) {
            ASSERT_GT(game.stepUntil([&] { return done->phase == ResultScreen::Phase::MarkerGrow; }, 100), 0);
            EXPECT_EQ(markers(*done), c.afterStep);
        } else {
            ASSERT_GT(game.stepUntil([&] { return done->phase == ResultScreen::Phase::Waiting; }, 100), 0);
            EXPECT_EQ(markers(*done), c.shown);
        }
    }
}

// After a win the passed marker pops, eight frames out and eight back, and stays inside its cell: "10"
// stands in column 1 of row 12 (x 40 to 80), beside the creature.
TEST(Done, ThePassedMarkerPopsInsideItsCell) {
    GameHarness game;
    game.step();
    game.ctx().run.level = 2;
    game.activateState(ScreenId::Result);
    ResultScreen* done = game.active<ResultScreen>();
    ASSERT_NE(done, nullptr);
    done->isWon = true;
    ASSERT_GT(game.stepUntil([&] { return done->phase == ResultScreen::Phase::MarkerGrow; }, 300), 0);
    const TextField& txt = *done->lblMarkers[0]->txt;
    int growing = 0, shrinking = 0;
    double fullest = 1;
    while (done->phase == ResultScreen::Phase::MarkerGrow || done->phase == ResultScreen::Phase::MarkerShrink) {
        ++(done->phase == ResultScreen::Phase::MarkerGrow ? growing : shrinking);
        game.step();
        fullest = std::max(fullest, txt.scaleX);
        EXPECT_GE(txt.x, 40) << "frame " << growing + shrinking;
        EXPECT_LE(txt.x + const_cast<TextField&>(txt).width(), 80) << "frame " << growing + shrinking;
    }
    EXPECT_EQ(growing, 8);
    EXPECT_EQ(shrinking, 8);
    EXPECT_GT(fullest, 1.05) << "it still pops";
    EXPECT_EQ(txt.scaleX, 1);
}
