/*
 * Checks the sound engine's music fades, its music and sound switches, its effects, and what it
 * does when the app loses and regains the foreground. The fixture silences the game first, so what
 * is heard comes from the test. Fades are driven one step at a time through fadeMusic(), and the
 * outcome is read from the harness's audio, which knows each channel by its id. Menu music and
 * game music have separate channels, and a null channel means that nothing plays there.
 */
#include <gtest/gtest.h>

#include "engine/SoundEngine.h"
#include "engine/StoredSettings.h"
#include "game/core/GameContext.h"
#include "game/run/Sequencer.h"
#include "GameHarness.h"

namespace {
// The sound engine with the game quiet around it.
struct Sounds : GameHarness {
    Sounds() {
        step();
        // Without a planned run, no state starts music of its own during a test; the menu music
        // that start-up began is stopped next.
        manager().runPlanned = false;
        engine().stopMenuMusic();
        step();
    }
    SoundEngine& engine() { return ctx().sound; }
    // A missing channel gives -1, which no real volume can equal, so the comparison fails instead
    // of reading through null.
    double volumeOf(SoundChannel* c) { return c ? audio().volume(c->id()) : -1; }
};
}  // namespace

TEST(SoundEngine, AFadeInReachesFullVolumeAtItsFourteenthStep) {
    Sounds game;
    game.engine().fadeInMenuMusic();
    SoundChannel* menu = game.engine().menuChannel();
    ASSERT_NE(menu, nullptr);
    EXPECT_NEAR(game.volumeOf(menu), 0.07, 1e-9);
    // The fade starts at 0.07 and adds 0.07 a step: step 13 gives 0.98, and step 14 would give
    // 1.05 but is held at 1.
    for (int step = 1; step <= 13; ++step) {
        game.engine().fadeMusic();
        EXPECT_NEAR(game.volumeOf(menu), 0.07 * (step + 1), 1e-9) << step;
    }
    game.engine().fadeMusic();
    EXPECT_EQ(game.volumeOf(menu), 1);
    EXPECT_FALSE(game.engine().isMenuFading());
}

TEST(SoundEngine, AFadeOutStopsTheChannelAtItsFifteenthStep) {
    Sounds game;
    game.engine().loadGameMusic("sfx_loop3");
    game.engine().startGameMusic();
    // The id is kept because the engine drops its channel at the end of the fade, and the audio
    // must still be asked about it.
    const int id = game.engine().gameChannel()->id();
    game.engine().fadeOutGameMusic();
    // Fourteen steps of 0.07 leave 0.02 of the full volume, so the channel still plays; the
    // fifteenth would go below 0 and stops it.
    for (int step = 1; step <= 14; ++step) {
        game.engine().fadeMusic();
        EXPECT_TRUE(game.audio().isPlaying(id)) << step;
    }
    game.engine().fadeMusic();
    EXPECT_FALSE(game.audio().isPlaying(id));
    EXPECT_EQ(game.engine().gameChannel(), nullptr);
}

TEST(SoundEngine, StoppingAFadeInFadesOutFromFullVolume) {
    Sounds game;
    game.engine().fadeInMenuMusic();
    game.engine().fadeMusic();
    game.engine().fadeMusic();
    // The fade-in had come to 0.21, yet the fade-out starts from 1, so the next step gives 0.93
    // and not 0.14.
    game.engine().fadeOutMenuMusic();
    EXPECT_EQ(game.engine().menuFadeVolume(), 1);
    game.engine().fadeMusic();
    EXPECT_NEAR(game.volumeOf(game.engine().menuChannel()), 0.93, 1e-9);
}

TEST(SoundEngine, MusicSwitchedOffPlaysNothingAnywhereAcrossARestart) {
    Sounds game;
    game.engine().toggleMusic();
    EXPECT_EQ(game.stored("musicVolume"), "0");
    game.restart();
    // The setting is read back from the store after the restart, and must hold both at start-up
    // and when the app comes to the foreground.
    EXPECT_EQ(game.ctx().sound.musicVolume, 0);
    game.step(100);
    game.activate();
    game.step();
    EXPECT_EQ(game.audio().playing("snd_musicMenu1"), 0);
    for (const std::string& played : game.audio().played()) EXPECT_EQ(played.rfind("sfx_loop", 0), std::string::npos);
}

TEST(SoundEngine, SwitchingMusicOnAndOffMidFadeLeavesSilence) {
    Sounds game;
    game.engine().toggleMusic();  // off
    game.engine().toggleMusic();  // on: the menu music fades in
    game.engine().fadeMusic();
    game.engine().toggleMusic();  // off again, mid-fade
    game.engine().fadeMusic();
    EXPECT_EQ(game.engine().menuChannel(), nullptr);
    EXPECT_FALSE(game.engine().isMenuFading());
    game.engine().toggleMusic();
    // Switched on again, the music begins a new fade at 0.07 and does not go on from where the
    // broken one stopped.
    EXPECT_NEAR(game.volumeOf(game.engine().menuChannel()), 0.07, 1e-9);
}

TEST(SoundEngine, EffectVolumesAndTheSoundSwitch) {
    Sounds game;
    Sound* yes = game.engine().createSound("sfx_yes");
    auto half = game.engine().playSound(yes, 0, 0.5);
    EXPECT_EQ(game.volumeOf(half.get()), 0.5);
    // Volumes above 1 are cut to 1.
    auto loud = game.engine().playSound(yes, 0, 3);
    EXPECT_EQ(game.volumeOf(loud.get()), 1);
    // At volume 0 no channel is made, just as when sounds are switched off, so callers must expect
    // null.
    EXPECT_EQ(game.engine().playSound(yes, 0, 0), nullptr);
    game.engine().toggleSounds();
    EXPECT_FALSE(game.audio().isPlaying(half->id()));  // switching off stops what plays
    EXPECT_EQ(game.engine().playSound(yes), nullptr);
    EXPECT_EQ(game.stored("soundVolume"), "0");
    game.engine().toggleSounds();
    EXPECT_NE(game.engine().playSound(yes), nullptr);
    game.engine().clear();
    EXPECT_EQ(game.engine().effectCount(), 0u);
    // A second clear with nothing left must do no harm.
    game.engine().clear();
    EXPECT_EQ(game.engine().effectCount(), 0u);
}

TEST(SoundEngine, LoadingTheSameGameMusicKeepsItsChannel) {
    Sounds game;
    game.engine().loadGameMusic("sfx_loop2");
    game.engine().startGameMusic();
    SoundChannel* before = game.engine().gameChannel();
    game.engine().loadGameMusic("sfx_loop2");
    game.engine().fadeInGameMusic();
    // The same channel means that neither loading the same name again nor asking for a fade-in
    // restarted the music.
    EXPECT_EQ(game.engine().gameChannel(), before);
    EXPECT_EQ(game.engine().musicGameName(), "sfx_loop2");
}

TEST(SoundEngine, AnEffectReportsItsEndAfterItsRealDuration) {
    Sounds game;
    Sound* step = game.engine().createSound("sfx_ThimblesMove");
    auto channel = game.engine().playSound(step);
    bool ended = false;
    // Set before a frame runs, so the end cannot be missed. It captures a local by reference,
    // which must outlive the playing effect.
    channel->onComplete = [&] { ended = true; };
    const int frames = game.stepUntil([&] { return ended; }, 600);
    // Frames become seconds at 60 a second; two frames of difference are allowed.
    EXPECT_NEAR(frames / 60.0, step->length, 2.0 / 60);
}

TEST(SoundEngine, LosingTheForegroundStopsEverythingAndComingBackFadesOnlyTheGameMusicIn) {
    Sounds game;
    game.engine().fadeInMenuMusic();  // fading in
    game.engine().loadGameMusic("sfx_loop5");
    game.engine().startGameMusic();
    // The channel is held so that its id can still be asked about after the engine has stopped it.
    auto effect = game.engine().playSound(game.engine().createSound("sfx_win"));
    game.deactivate();
    game.step();
    EXPECT_EQ(game.engine().menuChannel(), nullptr);
    EXPECT_EQ(game.engine().gameChannel(), nullptr);
    EXPECT_FALSE(game.audio().isPlaying(effect->id()));
    game.activate();
    game.step();
    // The menu music was only fading in when the foreground was lost, and it is not brought back.
    EXPECT_EQ(game.engine().menuChannel(), nullptr);
    ASSERT_NE(game.engine().gameChannel(), nullptr);
    EXPECT_EQ(game.audio().soundOf(game.engine().gameChannel()->id()), "sfx_loop5");
    EXPECT_TRUE(game.engine().isGameFading());
    EXPECT_EQ(game.frameEvents().front(), "sound sfx_loop5");
}

// With no game music loaded there is nothing to resume, so coming back must leave both channels
// null.
TEST(SoundEngine, ComingBackBeforeAnyGameMusicPlaysNothing) {
    Sounds game;
    game.deactivate();
    game.activate();
    game.step();
    EXPECT_EQ(game.engine().gameChannel(), nullptr);
    EXPECT_EQ(game.engine().menuChannel(), nullptr);
}
