#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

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

// A sound is known by its length as soon as it is loaded; a play that comes before its conversion converts it.
TEST(MixerAudio, ASoundPlaysAtOnceAfterLoadingWithTheLengthOfItsFile) {
    std::string why;
    const std::unique_ptr<MixerAudio> audio = dummyMixer(why);
    if (!audio) GTEST_SKIP() << why;
    const std::string path = assetRoot() + "/sfx/sfx_loop1.wav";
    const Audio::SoundId loop = audio->load(path);
    ASSERT_NE(loop, 0);
    EXPECT_DOUBLE_EQ(audio->duration(loop), Audio::wavSeconds(path));
    EXPECT_GT(audio->duration(loop), 1.0);
    const Audio::ChannelId channel = audio->play(loop, 500, 0, 1.0);
    EXPECT_NE(channel, 0);
    EXPECT_TRUE(audio->isPlaying(channel));
    EXPECT_EQ(audio->load(assetRoot() + "/sfx/no_such_sound.wav"), 0);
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
