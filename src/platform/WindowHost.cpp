#include "platform/WindowHost.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <iostream>
#include <stdexcept>
#include <utility>

#include "platform/Bitmap.h"
#include "platform/FrameClock.h"
#include "platform/HeadlessHost.h"
#include "platform/Letterbox.h"
#include "platform/MixerAudio.h"
#include "platform/RenderDriver.h"
#include "platform/Renderer.h"
#include "platform/SilentAudio.h"
#include "platform/SoftwareCanvas.h"
#include "platform/WindowSize.h"

namespace {
void reportSilence(const std::exception& why) { std::cerr << "zubo: " << why.what() << "; the game runs silent\n"; }
}

WindowHost::WindowHost(const std::string& assetRoot, const std::string& storeFolder, uint64_t seed)
    : assets_(assetRoot), random_(seed) {
    openStore(storeFolder);  // first: a store another game holds stops us before a window opens
    open();
}

WindowHost::WindowHost(const std::string& assetRoot, uint64_t seed) : assets_(assetRoot), random_(seed) {
    open();
#ifdef __EMSCRIPTEN__
    openRenderer();  // the slowest step of opening, while the page's store loads
#endif
}

void WindowHost::open() {
    // SDL's hints are set before the threads that may read them start.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are handled as fingers, once
#ifndef __EMSCRIPTEN__
    RenderDriver::preferSoftwareWithoutGraphicsCard();
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("no display available (") + SDL_GetError() + ")");
    // SDL falls back to drawing nowhere when there is no display; that is no window for a player.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("no display available");
    }
    const WindowSize size = firstWindowSize();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
    // The page draws with WebGL: a window made for it is not made again by the renderer, and a flat
    // picture needs no depth buffer the size of the screen.
    flags |= SDL_WINDOW_OPENGL;
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#endif
    window_ = SDL_CreateWindow("Zubo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open a window (") + SDL_GetError() + ")");
    SDL_SetWindowMinimumSize(window_, WindowSize::MIN_WIDTH, WindowSize::MIN_HEIGHT);
    firstPixelWidth_ = size.width;
    firstPixelHeight_ = size.height;
#if SDL_VERSION_ATLEAST(2, 26, 0)
    SDL_GetWindowSizeInPixels(window_, &firstPixelWidth_, &firstPixelHeight_);
#endif
    noteDrawSize(firstPixelWidth_, firstPixelHeight_);

#ifdef __EMSCRIPTEN__
    // A page's sound output is opened once its first frame is shown: see openSound().
    auto mixer = std::make_unique<MixerAudio>();
    soundToOpen_ = mixer.get();
    audio_ = std::move(mixer);
#else
    try {
        audio_ = std::make_unique<MixerAudio>();
    } catch (const std::exception& e) {
        reportSilence(e);
        audio_ = std::make_unique<SilentAudio>();
    }
#endif
    services_.stage = &stage_;
    services_.assets = &assets_;
    services_.audio = audio_.get();
    services_.random = &random_;
    services_.events = &events_;
    services_.platform = HeadlessHost::platformText();
}

void WindowHost::openStore(const std::string& storeFolder) {
    store_ = std::make_unique<KeyValueStore>(storeFolder, "Zubo_config");
    services_.store = store_.get();
}

// Sized to the screen it opens on, less the panels and docks that the usable area leaves out.
WindowSize WindowHost::firstWindowSize() {
#ifdef __EMSCRIPTEN__
    return {405, 720};  // the page's style sizes the canvas
#else
    SDL_Rect usable{0, 0, 405, 720};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 && SDL_GetDisplayBounds(0, &usable) != 0) usable = {0, 0, 405, 720};
    return WindowSize::fit(usable.w, usable.h);
#endif
}

void WindowHost::openRenderer() {
    if (sdlRenderer_) return;
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) throw std::runtime_error(std::string("cannot draw in the window (") + SDL_GetError() + ")");
    SDL_RendererInfo info{};
    vsync_ = SDL_GetRendererInfo(sdlRenderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    renderer_ = std::make_unique<Renderer>(sdlRenderer_);
#ifdef __EMSCRIPTEN__
    // The page has no thread to render pictures ahead on: a dense screen's first frame comes sooner, its
    // pictures at their own density, and they sharpen over the frames that follow.
    renderer_->setSharpeningBudget(8);
#else
    // A desktop without a graphics card fills every pixel on the processor: the board under the glass
    // is taken from one kept picture. Screenshots go through their own canvas and stay exact.
    renderer_->setBackdropCache(true);
#endif
    noteDrawSize();
}

void WindowHost::prepareDrawing() { Renderer::prepare(stage_, firstPixelWidth_, firstPixelHeight_); }

void WindowHost::noteDrawSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    noteDrawSize(w, h);
}

void WindowHost::noteDrawSize(int pixelWidth, int pixelHeight) {
    assets_.setDrawDensity(Bitmap::densityFor(Letterbox::fit(pixelWidth, pixelHeight).scale));
}

WindowHost::~WindowHost() {
    canvas_.reset();
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    // Sound goes after the window, whose closing the player sees; shutting audio down can take a while.
    audio_.reset();
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowHost::toLogical(double wx, double wy, double& lx, double& ly) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Letterbox box = Letterbox::fit(w, h);
    lx = box.toLogicalX(wx);
    ly = box.toLogicalY(wy);
}

void WindowHost::handleEvents(WindowListener& listener, bool& quit) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        double x = 0, y = 0;
        switch (e.type) {
            case SDL_QUIT: quit = true; break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) listener.key(WindowListener::Key::Escape);
                if (e.key.keysym.sym == SDLK_F11) {
                    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
                toLogical(e.button.x, e.button.y, x, y);
                listener.pointer(e.type == SDL_MOUSEBUTTONDOWN ? WindowListener::Pointer::Down : WindowListener::Pointer::Up, x, y);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                toLogical(e.motion.x, e.motion.y, x, y);
                listener.pointer(WindowListener::Pointer::Move, x, y);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                if (finger_ < 0 && e.type == SDL_FINGERDOWN) finger_ = e.tfinger.fingerId;
                if (e.tfinger.fingerId != finger_) break;
                int w = 0, h = 0;
                SDL_GetWindowSize(window_, &w, &h);
                toLogical(e.tfinger.x * w, e.tfinger.y * h, x, y);
                const auto kind = e.type == SDL_FINGERDOWN ? WindowListener::Pointer::Down
                                  : e.type == SDL_FINGERUP ? WindowListener::Pointer::Up
                                                           : WindowListener::Pointer::Move;
                listener.pointer(kind, x, y);
                if (e.type == SDL_FINGERUP) finger_ = -1;
                break;
            }
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) listener.focus(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) listener.focus(true);
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) noteDrawSize();
                break;
            case SDL_RENDER_TARGETS_RESET: renderer_->forgetBackdrop(); break;  // some drivers lose them
            case SDL_APP_WILLENTERBACKGROUND: listener.focus(false); break;
            case SDL_APP_DIDENTERFOREGROUND: listener.focus(true); break;
            default: break;
        }
    }
}

// A browser's first sound output takes tens of milliseconds to open, which the first frame, shown as the
// page takes its loading screen away, does not wait for; sounds asked for meanwhile start once it is open.
void WindowHost::openSound() {
    MixerAudio* mixer = std::exchange(soundToOpen_, nullptr);
    try {
        mixer->openDevice();
    } catch (const std::exception& e) {
        reportSilence(e);
    }
}

bool WindowHost::iterate(WindowListener& listener) {
    openRenderer();
    if (soundToOpen_ && frameShown_) openSound();
    if (!clock_) clock_ = std::make_unique<FrameClock>();
    bool quit = false;
    handleEvents(listener, quit);
    const int due = clock_->due();
    lastDue_ = due;
    for (int i = 0; i < due && !listener.finished(); ++i) listener.frame();
    if (due > 0) {
        const uint64_t start = SDL_GetPerformanceCounter();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
        renderer_->render(stage_, w, h);
        SDL_RenderPresent(sdlRenderer_);
        frameShown_ = true;
        listener.drawn(1e6 * double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency()));
    }
    return !quit && !listener.finished();
}

void WindowHost::run(WindowListener& listener) {
    openRenderer();  // here, where a failure can still be reported
#ifdef __EMSCRIPTEN__
    struct Loop {
        WindowHost* host;
        WindowListener* listener;
    };
    static Loop loop;
    loop = {this, &listener};
    emscripten_cancel_main_loop();
    emscripten_set_main_loop_arg([](void* arg) {
        auto* l = static_cast<Loop*>(arg);
        if (!l->host->iterate(*l->listener)) emscripten_cancel_main_loop();
    }, &loop, 0, 0);
#else
    while (iterate(listener)) {
        if (!vsync_ || lastDue_ == 0) SDL_Delay(Uint32(clock_->secondsToNextFrame() * 1000));
    }
#endif
}

bool WindowHost::screenshot(const std::string& path, std::string& error) {
    if (!canvas_) canvas_ = std::make_unique<SoftwareCanvas>();
    canvas_->render(stage_);
    if (canvas_->savePng(path)) return true;
    error = canvas_->lastError();
    return false;
}
