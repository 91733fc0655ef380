#include <gtest/gtest.h>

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
