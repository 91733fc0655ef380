#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/WindowHost.h"
#include "Run.h"

namespace {
std::string assetRoot() { return std::getenv("ZUBO_ASSETS") ? std::getenv("ZUBO_ASSETS") : "assets"; }

// Runs `frames` frames and keeps what the host says of their drawing.
struct CountingListener : WindowListener {
    explicit CountingListener(int count) : frames(count) {}
    void pointer(Pointer, double, double) override {}
    void key(Key) override {}
    void focus(bool) override {}
    void frame() override { ++ran; }
    bool finished() override { return ran >= frames; }
    void drawn(double microseconds) override { drawnTimes.push_back(microseconds); }
    int frames, ran = 0;
    std::vector<double> drawnTimes;
};
}  // namespace

// Each frame a window shows is drawn and presented, and the time that took is told with it, so that frame
// times in a window count the drawing too.
TEST(WindowFrame, EveryFrameShownTellsTheTimeItsDrawingTook) {
    // A window with no display, drawn by SDL's own software renderer, never seen. No GL driver is loaded:
    // those keep allocations to the end of the process, which the leak checker would count against us.
    const char* settings[][2] = {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_VIDEO_EGL_DRIVER", "none"},
                                 {"SDL_RENDER_DRIVER", "software"}, {"SDL_AUDIODRIVER", "dummy"}};
    for (const auto& [name, value] : settings) setenv(name, value, 1);
    const auto unset = [&] {
        for (const auto& [name, value] : settings) unsetenv(name);
    };
    Folder store;
    std::unique_ptr<WindowHost> host;
    try {
        host = std::make_unique<WindowHost>(assetRoot(), store.path, 1);
    } catch (const std::exception& e) {
        unset();
        GTEST_SKIP() << e.what();
    }
    CountingListener listener(30);
    host->run(listener);
    host.reset();
    unset();
    EXPECT_EQ(listener.ran, 30);
    ASSERT_GE(listener.drawnTimes.size(), 20u) << "a frame drawn for (nearly) every frame run";
    for (double us : listener.drawnTimes) EXPECT_GT(us, 0.0);
}
