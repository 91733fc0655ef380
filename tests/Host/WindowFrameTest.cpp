#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/WindowHost.h"
#include "Run.h"

namespace {
std::string assetRoot() { return std::getenv("ZUBO_ASSETS") ? std::getenv("ZUBO_ASSETS") : "assets"; }

// Runs `frames` frames and keeps what the host says of their drawing and of the player's input.
struct CountingListener : WindowListener {
    explicit CountingListener(int count) : frames(count) {}
    void pointer(Pointer kind, double x, double y) override {
        const char* name = kind == Pointer::Down ? "down" : kind == Pointer::Up ? "up" : "move";
        said.push_back(std::string(name) + " " + std::to_string(int(x + 0.5)) + " " + std::to_string(int(y + 0.5)));
    }
    void key(Key) override { said.push_back("escape"); }
    void focus(bool gained) override { said.push_back(gained ? "activate" : "deactivate"); }
    void frame() override { ++ran; }
    bool finished() override { return ran >= frames; }
    void drawn(double microseconds) override { drawnTimes.push_back(microseconds); }
    int frames, ran = 0;
    std::vector<double> drawnTimes;
    std::vector<std::string> said;
};

// A window with no display, drawn by SDL's own software renderer, never seen. No GL driver is loaded:
// those keep allocations to the end of the process, which the leak checker would count against us.
class WindowFrame : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& [name, value] : kSettings) setenv(name, value, 1);
        try {
            host = std::make_unique<WindowHost>(assetRoot(), store.path, 1);
        } catch (const std::exception& e) {
            GTEST_SKIP() << e.what();
        }
    }
    void TearDown() override {
        host.reset();
        for (const auto& [name, value] : kSettings) unsetenv(name);
    }
    // The host's window, found as the player finds it: by its title.
    static SDL_Window* window() {
        for (Uint32 id = 1; id < 64; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id); w && std::string(SDL_GetWindowTitle(w)) == "Zubo") return w;
        return nullptr;
    }

    static constexpr const char* kSettings[][2] = {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_VIDEO_EGL_DRIVER", "none"},
                                                   {"SDL_RENDER_DRIVER", "software"}, {"SDL_AUDIODRIVER", "dummy"}};
    Folder store;
    std::unique_ptr<WindowHost> host;
};

SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event key(SDL_Keycode sym, bool repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
}  // namespace

// Each frame a window shows is drawn and presented, and the time that took is told with it, so that frame
// times in a window count the drawing too.
TEST_F(WindowFrame, EveryFrameShownTellsTheTimeItsDrawingTook) {
    CountingListener listener(30);
    host->run(listener);
    EXPECT_EQ(listener.ran, 30);
    ASSERT_GE(listener.drawnTimes.size(), 20u) << "a frame drawn for (nearly) every frame run";
    for (double us : listener.drawnTimes) EXPECT_GT(us, 0.0);
}

// What SDL tells the window reaches the game as the player meant it: the left button taps where it points,
// other buttons and a held key's repeats do nothing, losing and regaining focus pause and resume, F11
// switches full screen both ways.
TEST_F(WindowFrame, InputReachesTheGameAsThePlayerMeantIt) {
    SDL_Window* w = window();
    ASSERT_NE(w, nullptr);
    SDL_SetWindowSize(w, 720, 1280);  // the logical screen twice over, no margins
    CountingListener listener(1000);
    host->iterate(listener);
    listener.said.clear();

    const SDL_Event events[] = {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 360, 640), button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 80, 100),
                                button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10), button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 10),
                                key(SDLK_ESCAPE, false), key(SDLK_ESCAPE, true), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
                                windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)};
    for (SDL_Event e : events) SDL_PushEvent(&e);
    host->iterate(listener);
    EXPECT_EQ(listener.said, (std::vector<std::string>{"down 180 320", "up 40 50", "escape", "deactivate", "activate"}));

    for (const bool full : {true, false}) {
        SDL_Event f11 = key(SDLK_F11, false);
        SDL_PushEvent(&f11);
        host->iterate(listener);
        EXPECT_EQ((SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP, full);
    }
}

// Pictures made ahead of need are made at the density the window is drawn at, which follows its size: a
// window made larger gets sharper pictures, one made smaller stops paying for them.
TEST_F(WindowFrame, AResizedWindowHasPicturesMadeAtItsNewDensity) {
    SDL_Window* w = window();
    ASSERT_NE(w, nullptr);
    CountingListener listener(1000);
    struct Case {
        int width, height;
        double density;
    };
    for (const Case c : {Case{720, 1280, 2}, Case{540, 960, 1.5}, Case{1000, 1280, 2}, Case{360, 640, 1}, Case{200, 320, 1}}) {
        SDL_SetWindowSize(w, c.width, c.height);
        host->iterate(listener);
        EXPECT_EQ(host->services().assets->drawDensity(), c.density) << c.width << " x " << c.height;
    }
}
