#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/AssetLibrary.h"
#include "platform/Audio.h"
#include "platform/MixerAudio.h"
#include "platform/WorkerThread.h"

namespace {
std::string assetRoot() { return std::getenv("ZUBO_ASSETS") ? std::getenv("ZUBO_ASSETS") : "assets"; }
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
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<MixerAudio> audio;
    try {
        audio = std::make_unique<MixerAudio>();
    } catch (const std::exception& e) {
        GTEST_SKIP() << e.what();
    }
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
