#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

#include "engine/Utils.h"
#include "platform/AssetLibrary.h"
#include "platform/Bitmap.h"
#include "platform/WorkerThread.h"

using namespace std::chrono_literals;

namespace {
std::string assetRoot() { return std::getenv("ZUBO_ASSETS") ? std::getenv("ZUBO_ASSETS") : "assets"; }
}  // namespace

// A screen's density is taken in quarter steps, never below 1, so a window being resized renders a
// picture again only every quarter step.
TEST(PicturesAhead, TheDensityIsTheScreensInQuarterStepsAndNeverBelowOne) {
    const std::pair<double, double> cases[] = {{0.5, 1.0},  {1.0, 1.0},  {1.1, 1.0},  {1.12, 1.0}, {1.13, 1.25},
                                               {1.2, 1.25}, {1.37, 1.25}, {1.38, 1.5}, {2.0, 2.0},  {2.6, 2.5},
                                               {2.63, 2.75}, {3.25, 3.25}, {3.0, 3.0}};
    for (const auto& [scale, density] : cases) EXPECT_EQ(Bitmap::densityFor(scale), density) << "scale " << scale;
}

// A picture first drawn on a dense screen, before anything drew it at its own density, covers its own
// logical rectangle, in width and in height.
TEST(PicturesAhead, APictureFirstDrawnOnADenseScreenKeepsItsLogicalRectangle) {
    AssetLibrary assets(assetRoot());
    for (const char* name : {"gfx_oldTV", "gfx_pixelGlow"}) {
        const VectorPicture& picture = assets.picture(name);
        for (const double density : {1.25, 1.5, 2.75, 3.0}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(density));
            const auto bitmap = Utils::rasterize(assets, name, true);
            const DrawContent content = bitmap->content(density);
            ASSERT_NE(content.pixels, nullptr) << "a sharper rendering";
            EXPECT_NEAR(content.width, picture.width, 1.0 / density);
            EXPECT_NEAR(content.height, picture.height, 1.0 / density);
            EXPECT_NEAR(content.pixels->logicalWidth(), picture.width, 1.0 / density);
            EXPECT_NEAR(content.pixels->logicalHeight(), picture.height, 1.0 / density);
            EXPECT_EQ(content.pixels->density(), Bitmap::densityFor(density));
        }
    }
    while (assets.workingAhead()) std::this_thread::yield();
}

// What is made ahead of need is made at the density the screen is drawn at: the first frame finds the
// very picture the background made.
TEST(PicturesAhead, PicturesAreMadeAheadAtTheScreensDensity) {
    AssetLibrary assets(assetRoot());
    assets.setDrawDensity(3.0);
    const auto bitmap = Utils::rasterize(assets, "gfx_oldTV", false);
    while (assets.workingAhead()) std::this_thread::yield();
    const Image madeAfterTheBackgroundWork(1, 1);
    const auto shown = assets.rasterize(assets.picture("gfx_oldTV"), false, 3.0);
    EXPECT_LT(shown->id(), madeAfterTheBackgroundWork.id()) << "made on the spot, not ahead";
}

// Jobs not yet started when the worker goes are dropped; the one running is finished first.
TEST(PicturesAhead, AWorkerGoingAwayFinishesItsJobAndDropsTheQueued) {
    std::atomic<bool> release = false, running = false, finished = false;
    std::atomic<int> queuedRan = 0;
    auto worker = std::make_unique<WorkerThread>("test");
    worker->post([&] {
        running = true;
        while (!release) std::this_thread::sleep_for(1ms);
        finished = true;
    });
    for (int i = 0; i < 50; ++i) worker->post([&] { ++queuedRan; });
    while (!running) std::this_thread::yield();
    auto gone = std::async(std::launch::async, [&] { worker.reset(); });
    std::this_thread::sleep_for(300ms);  // the worker is told to stop while its first job still runs
    release = true;
    ASSERT_EQ(gone.wait_for(20s), std::future_status::ready);
    EXPECT_TRUE(finished);
    EXPECT_EQ(queuedRan, 0);
}
