#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <SDL_mixer.h>

#include "platform/AssetLibrary.h"
#include "platform/Audio.h"
#include "platform/MixerAudio.h"
#include "platform/WorkerThread.h"

namespace {
std::string assetRoot() { return std::getenv("ZUBO_ASSETS") ? std::getenv("ZUBO_ASSETS") : "assets"; }

// The mixer on SDL's dummy device, which plays in real time with no sound card; null, saying why, when it
// cannot open.
std::unique_ptr<MixerAudio> dummyMixer(std::string& why) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    try {
        return std::make_unique<MixerAudio>();
    } catch (const std::exception& e) {
        why = e.what();
        return nullptr;
    }
}
}  // namespace

TEST(WorkerThread, RunsJobsInOrderAndOutlivesAJobThatThrows) {
    std::vector<int> ran;
    {
        WorkerThread worker("test");
        worker.post([&] { ran.push_back(1); });
        worker.post([] { throw std::runtime_error("bad picture"); });
        worker.post([&] { ran.push_back(2); });
        while (!worker.idle()) std::this_thread::yield();
    }
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

// Both threads asking for the same rasterisation get one picture, the first one finished.
TEST(AssetLibrary, APictureAskedAheadAndOnTheSpotIsOnePicture) {
    AssetLibrary assets(assetRoot());
    const VectorPicture& tv = assets.picture("gfx_oldTV");
    std::shared_ptr<const Image> ahead;
    ASSERT_TRUE(assets.ahead([&] { ahead = assets.rasterize(tv, true, 1.25); }));
    const std::shared_ptr<const Image> here = assets.rasterize(tv, true, 1.25);
    while (assets.workingAhead()) std::this_thread::yield();
    EXPECT_EQ(here.get(), ahead.get());
    EXPECT_EQ(here->width(), 450);
    EXPECT_EQ(here->height(), 800);
    EXPECT_EQ(assets.rasterize(tv, true, 1.25).get(), here.get());
}

TEST(AssetLibrary, AFailedRasterisationAheadIsReportedWhenAskedAgain) {
    AssetLibrary assets(assetRoot());
    VectorPicture broken{"broken", "", 0, 0, 10, 10, 0};  // no source to draw from
    ASSERT_TRUE(assets.ahead([&] { assets.rasterize(broken, true, 1.0); }));
    while (assets.workingAhead()) std::this_thread::yield();
    EXPECT_THROW(assets.rasterize(broken, true, 1.0), std::runtime_error);
}

// A sound is known by its length as soon as it is loaded; an effect's play that comes before its conversion
// converts it.
TEST(MixerAudio, ASoundPlaysAtOnceAfterLoadingWithTheLengthOfItsFile) {
    std::string why;
    const std::unique_ptr<MixerAudio> audio = dummyMixer(why);
    if (!audio) GTEST_SKIP() << why;
    const std::string path = assetRoot() + "/sfx/sfx_lose.wav";
    const Audio::SoundId loop = audio->load(path);
    ASSERT_NE(loop, 0);
    EXPECT_DOUBLE_EQ(audio->duration(loop), Audio::wavSeconds(path));
    EXPECT_GT(audio->duration(loop), 1.0);
    const Audio::ChannelId channel = audio->play(loop, 500, 0, 1.0);
    EXPECT_NE(channel, 0);
    EXPECT_TRUE(audio->isPlaying(channel));
    EXPECT_EQ(Mix_Playing(-1), 1) << "on the mixer at once";
    EXPECT_EQ(audio->load(assetRoot() + "/sfx/no_such_sound.wav"), 0);
}

// Music asked for before its sound is converted is playing to the game at once, and on the mixer once the
// converter has it, at the volume set meanwhile, reached by a short fade; one stopped before then never starts.
TEST(MixerAudio, MusicAskedForBeforeItsSoundIsReadyStartsOnceItIs) {
    std::string why;
    const std::unique_ptr<MixerAudio> audio = dummyMixer(why);
    if (!audio) GTEST_SKIP() << why;
    for (const char* queued : {"sfx_loop2", "sfx_loop3", "sfx_loop4", "sfx_loop5"})  // the converter's work first
        ASSERT_NE(audio->load(assetRoot() + "/sfx/" + queued + ".wav"), 0);
    const Audio::SoundId stoppedLoop = audio->load(assetRoot() + "/sfx/sfx_loop1.wav");
    const Audio::SoundId music = audio->load(assetRoot() + "/sfx/snd_musicMenu1.wav");  // converted last
    ASSERT_NE(stoppedLoop, 0);
    ASSERT_NE(music, 0);
    const Audio::ChannelId stopped = audio->play(stoppedLoop, 0, 5, 1.0);
    const Audio::ChannelId playing = audio->play(music, 0, 5, 0.1);
    ASSERT_NE(stopped, 0);
    ASSERT_NE(playing, 0);
    EXPECT_EQ(Mix_Playing(-1), 0) << "neither converted where it was asked for";
    EXPECT_TRUE(audio->isPlaying(playing));
    audio->stop(stopped);
    EXPECT_FALSE(audio->isPlaying(stopped));
    audio->setVolume(playing, 0.8);

    const auto volumeOnTheMixer = [] {
        for (int mixerChannel = 0; mixerChannel < Mix_AllocateChannels(-1); ++mixerChannel)
            if (Mix_Playing(mixerChannel)) return Mix_Volume(mixerChannel, -1);
        return -1;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (volumeOnTheMixer() != 102 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        audio->pump(0.01);
    }
    EXPECT_EQ(volumeOnTheMixer(), 102) << "0.8 of the mixer's 128";
    EXPECT_EQ(Mix_Playing(-1), 1) << "the music alone: the loop stopped while it waited stays stopped";
    EXPECT_TRUE(audio->isPlaying(playing));
}

// A play lasts its passes: the first and then `repeats` more, each the sound's own length, and its end is
// reported once. The dummy device plays in real time; the margins allow for its buffering and a busy machine.
TEST(MixerAudio, APlayEndsAfterItsPassesAndNoMore) {
    std::string why;
    const std::unique_ptr<MixerAudio> audio = dummyMixer(why);
    if (!audio) GTEST_SKIP() << why;
    const Audio::SoundId sound = audio->load(assetRoot() + "/sfx/sfx_action4.wav");
    ASSERT_NE(sound, 0);
    const double pass = audio->duration(sound);
    ASSERT_GT(pass, 0.4);
    for (const int repeats : {0, 2}) {
        SCOPED_TRACE("repeats " + std::to_string(repeats));
        const auto began = std::chrono::steady_clock::now();
        const Audio::ChannelId channel = audio->play(sound, 0, repeats, 1.0);
        ASSERT_NE(channel, 0);
        std::vector<Audio::ChannelId> ended, allEnded;
        double seconds = 0;
        while (audio->isPlaying(channel) && seconds < pass * (repeats + 4)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            audio->pump(0.005);
            audio->takeEnded(ended);
            allEnded.insert(allEnded.end(), ended.begin(), ended.end());
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        }
        EXPECT_FALSE(audio->isPlaying(channel));
        EXPECT_GT(seconds, pass * (repeats + 0.5));
        EXPECT_LT(seconds, pass * (repeats + 1.5));
        EXPECT_EQ(allEnded, std::vector<Audio::ChannelId>{channel});
    }
}
