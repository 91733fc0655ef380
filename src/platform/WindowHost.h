#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/AssetLibrary.h"
#include "platform/Audio.h"
#include "platform/DisplayObject.h"
#include "platform/EventLog.h"
#include "platform/HostServices.h"
#include "platform/KeyValueStore.h"
#include "platform/RandomSource.h"
#include "platform/WindowSize.h"

struct SDL_Window;
struct SDL_Renderer;
class FrameClock;
class MixerAudio;
class Renderer;
class SoftwareCanvas;

// What the window host tells the game: pointer events in logical units, the keys it answers, focus
// changes, and when to run a frame.
class WindowListener {
public:
    enum class Pointer { Down, Up, Move };
    enum class Key { Escape };  // Escape, or a phone's back button
    virtual ~WindowListener() = default;
    virtual void pointer(Pointer kind, double x, double y) = 0;
    virtual void key(Key key) = 0;
    virtual void focus(bool gained) = 0;
    virtual void frame() = 0;
    virtual bool finished() = 0;  // leave the loop
    virtual void drawn(double /*microseconds*/) {}  // the frames just run were drawn and shown in that time
};

// The desktop host: a resizable window, first sized to fit the screen, showing the logical screen letterboxed, mouse and first-finger
// input, real sound (silent when there is no audio device), a 60 Hz clock, F11 for full screen.
class WindowHost {
public:
    // Throws std::runtime_error when there is no display. The window is drawn in from the first run or
    // iterate, which throw when it cannot be.
    WindowHost(const std::string& assetRoot, const std::string& storeFolder, uint64_t seed);
    // A host whose store is opened later, with openStore(), before the game is made: a page's, made while
    // its store loads, which draws in its window at once.
    WindowHost(const std::string& assetRoot, uint64_t seed);
    ~WindowHost();
    void openStore(const std::string& storeFolder);

    HostServices& services() { return services_; }
    // Makes the renderer, the slowest step of opening a window (run does it when nobody has): the game may
    // be built meanwhile on another thread, which must not draw. Throws std::runtime_error when the window
    // cannot be drawn in.
    void openRenderer();
    // Makes on the calling thread what the stage's next frame will draw (text, sharper pictures), at the
    // window's first size: the thread that built the game may do it while the renderer is made.
    void prepareDrawing();
    // Until the window closes or the listener is finished. In a browser the page's animation frames drive
    // the loop and this returns at once; the caller keeps the host and the listener alive.
    void run(WindowListener& listener);
    bool iterate(WindowListener& listener);  // one pass: events, due frames, drawing; false to stop
    bool screenshot(const std::string& path, std::string& error);

private:
    void open();  // the window and the sound
    void openSound();
    static WindowSize firstWindowSize();
    // The density pictures are rasterised at ahead of need: from the drawing size, or the window's before
    // there is a renderer.
    void noteDrawSize();
    void noteDrawSize(int pixelWidth, int pixelHeight);
    void handleEvents(WindowListener& listener, bool& quit);
    void toLogical(double wx, double wy, double& lx, double& ly) const;

    DisplayObject stage_;
    AssetLibrary assets_;
    std::unique_ptr<Audio> audio_;
    MixerAudio* soundToOpen_ = nullptr;  // a page's, opened once its first frame has been shown
    bool frameShown_ = false;
    std::unique_ptr<KeyValueStore> store_;
    RandomSource random_;
    EventLog events_;
    HostServices services_;
    SDL_Window* window_ = nullptr;
    int firstPixelWidth_ = 0, firstPixelHeight_ = 0;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SoftwareCanvas> canvas_;
    bool vsync_ = false;
    std::unique_ptr<FrameClock> clock_;
    int lastDue_ = 0;  // frames run by the last pass
    int64_t finger_ = -1;  // the finger that acts as the pointer
};
