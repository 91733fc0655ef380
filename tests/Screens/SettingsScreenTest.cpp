/*
 * Drives the settings screen by tapping grid cells and checks what follows in the store, the sound
 * log, the cell colours and the ad calls. The fixture writes the switches into the store and
 * restarts the game, so the screen is tested on values that were read at a start. Sounds and
 * stores are kept in growing logs: a test notes the length before a tap and looks only at what
 * came after. The last test goes through the menu instead and follows the menu music there and
 * back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/SoundEngine.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/GridCell.h"
#include "game/run/Sequencer.h"
#include "game/screens/SettingsScreen.h"
#include "GameHarness.h"

namespace {

GameHarness::Options mobile() {
    GameHarness::Options options;
    options.mobile = true;
    return options;
}

constexpr double kGreen = 0.75;  // green channel of a switch that is on
constexpr double kOff = 0.2;     // grey of a switch that is off

// Row 7 is the music switch and row 9 the sound switch; cells 4 and 5 of a row show its state.
class Settings : public ::testing::Test {
protected:
    Settings() : game(mobile()) {}

    // A start with the given switches in the store, then the settings screen opened and ready for taps.
    void open(const std::string& music = "1", const std::string& sound = "1") {
        // The store is filled before the restart because the switches are to be picked up by the
        // new start.
        game.store().set("musicVolume", music);
        game.store().set("soundVolume", sound);
        game.restart();
        game.step();
        game.activateState(ScreenId::Settings);
        // Taps are ignored for the first half second, which is 30 frames at 60 a second, so 31
        // frames get past it.
        game.step(31);
        screen = game.active<SettingsScreen>();
        // ASSERT_ macros return from the function they stand in, which is why this helper has to
        // return void.
        ASSERT_NE(screen, nullptr);
    }

    // Gives the present length of the sound log, to be handed to playedSince() after the action
    // under test.
    size_t playedMark() { return game.audio().played().size(); }
    std::vector<std::string> playedSince(size_t from) {
        const auto all = game.audio().played();
        return {all.begin() + long(from), all.end()};
    }
    int storesSince(size_t from) const {
        const auto& all = game.allEvents();
        // rfind with position 0 can match only at the start, so this counts the entries that begin
        // with "store ".
        return int(std::count_if(all.begin() + long(from), all.end(), [](const std::string& e) { return e.rfind("store ", 0) == 0; }));
    }
    // The two state cells of a switch row, by their target.
    double stateGreen(int row) const { return game.cell(4, row).targetColor.green; }
    // Compares targets rather than the colours on show, so it holds right after a tap without
    // waiting for a fade.
    bool stateCellsAgree(int row) const { return game.cell(4, row).targetColor.green == game.cell(5, row).targetColor.green; }

    GameHarness game;
    SettingsScreen* screen = nullptr;
};

TEST_F(Settings, MusicSwitchShowsTheStoredValueAndFadesTheMenuMusicIn) {
    open("0");
    EXPECT_EQ(stateGreen(7), kOff);
    EXPECT_TRUE(stateCellsAgree(7));
    EXPECT_EQ(stateGreen(9), kGreen);
    // With music stored as off, opening the screen must not have started a menu channel at all.
    EXPECT_EQ(game.ctx().sound.menuChannel(), nullptr);

    const size_t sounds = playedMark();
    game.tapCell(4, 7);
    EXPECT_EQ(stateGreen(7), kGreen);
    EXPECT_TRUE(stateCellsAgree(7));
    EXPECT_EQ(game.stored("musicVolume"), "1");
    // The click first, then the music, starting quietly and fading up.
    EXPECT_EQ(playedSince(sounds), (std::vector<std::string>{"sfx_selectFace", "snd_musicMenu1"}));
    EXPECT_NE(game.ctx().sound.menuChannel(), nullptr);
    EXPECT_TRUE(game.ctx().sound.isMenuFading());
    EXPECT_LT(game.ctx().sound.menuFadeVolume(), 0.2);

    // Column 3 belongs to the switch too, although only columns 4 and 5 show its state.
    game.tapCell(3, 7);
    EXPECT_EQ(stateGreen(7), kOff);
    EXPECT_EQ(game.stored("musicVolume"), "0");
    EXPECT_EQ(game.ctx().sound.menuChannel(), nullptr);
}

TEST_F(Settings, SoundSwitchClicksOnlyWhenEffectsComeOn) {
    open();
    // This leaves a click sounding on purpose: the next tap has to cut it off, not merely play
    // none of its own.
    game.tapCell(5, 7);  // music off, with a click that is still playing
    ASSERT_EQ(game.audio().playing("sfx_selectFace"), 1);

    size_t sounds = playedMark();
    game.tapCell(4, 9);
    EXPECT_EQ(game.audio().playing("sfx_selectFace"), 0);
    EXPECT_TRUE(playedSince(sounds).empty());
    EXPECT_EQ(game.stored("soundVolume"), "0");
    EXPECT_EQ(stateGreen(9), kOff);

    // With effects off the music row switches silently.
    sounds = playedMark();
    game.tapCell(3, 7);
    EXPECT_EQ(game.stored("musicVolume"), "1");
    EXPECT_EQ(playedSince(sounds), std::vector<std::string>{"snd_musicMenu1"});

    // The click comes back with the very tap that turns effects on, so the new setting has to
    // apply before the sound is asked for.
    sounds = playedMark();
    game.tapCell(5, 9);
    EXPECT_EQ(playedSince(sounds), std::vector<std::string>{"sfx_selectFace"});
    EXPECT_EQ(game.stored("soundVolume"), "1");
    EXPECT_EQ(stateGreen(9), kGreen);
    EXPECT_TRUE(stateCellsAgree(9));
}

TEST_F(Settings, TapsBesideTheControlsDoNothing) {
    open();
    // These cells border the controls: right of the music row, left of the sound row, between the
    // two, and on either side of "GO BACK", which takes taps in columns 1 to 3.
    for (const auto& [x, y] : {std::pair{6, 7}, {2, 9}, {4, 8}, {4, 12}, {0, 13}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const size_t events = game.allEvents().size(), sounds = playedMark();
        game.tapCell(x, y);
        EXPECT_EQ(storesSince(events), 0);
        EXPECT_TRUE(playedSince(sounds).empty());
        EXPECT_EQ(screen->state, DefsGame::GAME_START);
        EXPECT_EQ(stateGreen(7), kGreen);
        EXPECT_EQ(stateGreen(9), kGreen);
    }
}

TEST_F(Settings, GoBackIsIgnoredForHalfASecond) {
    open();
    game.activateState(ScreenId::Settings);  // opened afresh
    game.step(5);
    game.tapCell(2, 12);
    game.pressEscape();
    // Waiting well past the half second shows that the early tap and Escape were dropped, not kept
    // for later.
    game.step(60);
    EXPECT_EQ(game.activeName(), "HeroStateSettings");
    EXPECT_EQ(screen->state, DefsGame::GAME_START);

    game.tapCell(1, 13);
    EXPECT_EQ(screen->state, DefsGame::GAME_CLOSING);
    // stepUntil() gives the number of frames it took, so this fixes the length of the closing fade
    // at 31 frames.
    EXPECT_EQ(game.stepUntil([&] { return game.activeName() == "HeroStateMenu"; }, 40), 31);
    EXPECT_EQ(game.label("GO BACK"), nullptr);
    EXPECT_EQ(game.label("music"), nullptr);
}

TEST_F(Settings, BannerShowsOnlyWhileOpen) {
    open();
    // A reference, so it also shows the calls made after the tap below. The iterator taken from it
    // is used only before that tap, since a growing list may invalidate it.
    const auto& calls = game.ads().calls;
    const auto banner = std::find(calls.begin(), calls.end(), "banner");
    ASSERT_NE(banner, calls.end());
    EXPECT_EQ(*(banner + 1), "visible");
    EXPECT_EQ(std::find(banner, calls.end(), "invisible"), calls.end());

    game.tapCell(2, 12);
    game.stepUntil([&] { return game.activeName() == "HeroStateMenu"; }, 40);
    EXPECT_EQ(calls.back(), "invisible");
}

// The menu's coin and settings buttons open the two screens, and "GO BACK" (or Escape) leads back to a
// menu whose music has played on without a restart.
TEST(SettingsAndCoinsFromTheMenu, GoBackKeepsTheMenuMusic) {
    struct Route {
        int button[2];
        const char* screen;
        int back[2];
        bool escape;
    };
    // The Escape routes leave the back cell empty because it is not read for them.
    for (const Route r : {Route{{7, 14}, "HeroStateSettings", {3, 12}, false}, Route{{1, 15}, "HeroStateCoins", {7, 1}, false},
                          Route{{7, 14}, "HeroStateSettings", {}, true}, Route{{1, 15}, "HeroStateCoins", {}, true}}) {
        SCOPED_TRACE(std::string(r.screen) + (r.escape ? " by Escape" : " by GO BACK"));
        GameHarness game;
        game.step(40);
        const auto menuPlays = [&] {
            const auto played = game.audio().played();
            return std::count(played.begin(), played.end(), "snd_musicMenu1");
        };
        ASSERT_EQ(menuPlays(), 1);
        game.tapCell(r.button[0], r.button[1]);
        ASSERT_GT(game.stepUntil([&] { return game.activeName() == r.screen; }, 40), 0);
        game.step(31);
        const auto clicks = [&] {
            const auto played = game.audio().played();
            return std::count(played.begin(), played.end(), "sfx_selectFace");
        };
        // Counted after the screen has opened, so the click of the menu button is already included
        // and going back must add exactly one.
        const auto clicksBefore = clicks();
        if (r.escape)
            game.pressEscape();
        else
            game.tapCell(r.back[0], r.back[1]);
        EXPECT_EQ(clicks(), clicksBefore + 1);
        ASSERT_GT(game.stepUntil([&] { return game.activeName() == "HeroStateMenu"; }, 40), 0);
        // One play in total means the music ran through both changes of screen; a restart would
        // make it two.
        EXPECT_EQ(menuPlays(), 1);
        ASSERT_NE(game.ctx().sound.menuChannel(), nullptr);
        EXPECT_FALSE(game.ctx().sound.isMenuFading());
    }
}

}  // namespace
