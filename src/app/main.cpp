// zubo: picks a host (a window or headless), reads the command line and runs the game.
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Environment.h"
#include "app/GameSession.h"
#include "app/InputScript.h"
#include "app/PictureSheet.h"
#include "app/ReplayStore.h"
#include "app/RunOutputs.h"
#include "engine/Defs.h"
#include "game/Game.h"
#include "platform/AssetLibrary.h"
#include "platform/Browser.h"
#include "platform/EventLog.h"
#include "platform/HeadlessHost.h"
#include "platform/KeyValueStore.h"
#include "platform/StopSignal.h"
#include "platform/WindowHost.h"

namespace fs = std::filesystem;

namespace {

int fail(const std::string& message) {
    std::cerr << "zubo: " << message << '\n';
    return 2;
}

// A window needs a display; a machine without one has two ways on.
std::string noWindowAdvice() {
    return "; to play without a display use a virtual one (Debian package xvfb): xvfb-run scripts/play (or xvfb-run zubo); "
           "to run without a window: zubo --headless --frames N";
}

// A replay without --frames runs a second past its last event.
int framesAfterLastEvent(const std::vector<InputEvent>& script) { return (script.empty() ? 0 : script.back().frame) + 60; }

// Why the input script at `path` cannot be read as a file, or empty when it can.
std::string unreadableInput(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "the input file \"" + path + "\" is a folder";
    if (::access(path.c_str(), R_OK) != 0) return "cannot read the input file \"" + path + "\" (" + std::strerror(errno) + ")";
    return "";
}

using Screenshots = std::multimap<int, std::string>;  // several may be asked of one frame

// A finger or mouse is placed to a hundredth of a unit (a cell is 40): finer than any screen shows, and
// the recording of it half as long as with every digit of the division that mapped it from pixels.
double hundredths(double units) { return std::round(units * 100) / 100; }

// The session as the window host sees it.
class WindowSession : public WindowListener {
public:
    WindowSession(GameSession& session, WindowHost& host, const CommandLine& cl, const Screenshots& shots, const RunOutputs& outputs)
        : session_(session), host_(host), cl_(cl), shots_(shots), outputs_(outputs) {}

    void pointer(Pointer kind, double x, double y) override {
        const auto k = kind == Pointer::Down ? InputEvent::Kind::Down : kind == Pointer::Up ? InputEvent::Kind::Up : InputEvent::Kind::Move;
        session_.queue(k, hundredths(x), hundredths(y));
    }
    void key(Key) override { session_.queueKey(Keys::Key::Escape); }  // Escape is the one key there is
    void focus(bool gained) override { session_.queue(gained ? InputEvent::Kind::Activate : InputEvent::Kind::Deactivate); }
    void frame() override {
        session_.step();
        const auto [first, last] = shots_.equal_range(session_.frame());
        for (auto it = first; it != last && !failed_; ++it) {
            std::string error;
            if (!host_.screenshot(it->second, error)) {
                std::cerr << "zubo: cannot write the screenshot \"" << it->second << "\": " << error << '\n';
                failed_ = true;
            }
        }
    }
    bool finished() override {
        return failed_ || StopSignal::requested() || !outputs_.failure().empty() || (cl_.frames && session_.frame() >= *cl_.frames);
    }
    void drawn(double microseconds) override { session_.drawn(microseconds); }
    bool failed() const { return failed_; }

private:
    GameSession& session_;
    WindowHost& host_;
    const CommandLine& cl_;
    const Screenshots& shots_;
    const RunOutputs& outputs_;
    bool failed_ = false;
};

#ifdef __EMSCRIPTEN__
// A recording shown in the page: it takes no taps, its events come from the recording. Its end, a second
// past the last event, is told to the page, which goes back to play.
class WatchSession : public WindowSession {
public:
    using WindowSession::WindowSession;
    void pointer(Pointer, double, double) override {}
    void key(Key) override {}
    void focus(bool) override {}
    bool finished() override {
        if (!WindowSession::finished()) return false;
        if (!ended_) Browser::watchEnded();
        ended_ = true;
        return true;
    }

private:
    bool ended_ = false;
};

// In a browser the game outlives main(): the page keeps it, through the functions that share it.
struct BrowserGame {
    std::unique_ptr<ReplayStore> watchedStore;  // outlives the host, whose store writes into it
    std::unique_ptr<WindowHost> host;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<WindowSession> listener;
    CommandLine cl;
    Screenshots shots;
    RunOutputs outputs{cl};
    uint64_t seed = 0;
    bool watching = false;
    std::ostringstream recording;   // the session played here, for the page to keep
    std::ostringstream traceLines;  // with "?trace", until the page takes them
};

void makeBrowserSession(BrowserGame& game, const std::string& storeFolder) {
    game.host->openStore(storeFolder);
    game.session = std::make_unique<GameSession>(game.host->services(), Environment::gameOptions());
    if (Browser::traceRequested()) game.session->setTrace(&game.traceLines);
}

void playInBrowser(BrowserGame& game) {
    makeBrowserSession(game, Browser::storeFolder);
    game.recording << InputScript::header(game.seed, game.session->startingSettings());
    game.session->setRecording(&game.recording);
    game.listener = std::make_unique<WindowSession>(*game.session, *game.host, game.cl, game.shots, game.outputs);
    game.host->run(*game.listener);  // takes over the page's frames
}

// Shows `text`, a recording, from the settings it started with, in a folder that is not the player's:
// what the watched session saves is lost with the page. One that cannot be shown is refused, the page
// told why, and nothing starts: the player's store is not opened before a reload.
void watchInBrowser(BrowserGame& game, const std::string& text) {
    std::istringstream in(text);
    InputScript::Parsed parsed = InputScript::parse(in, "the recording");
    if (!parsed.error.empty()) {
        Browser::cannotWatch(parsed.error);
        return;
    }
    try {
        game.watchedStore = std::make_unique<ReplayStore>(parsed.settings.value_or(InputScript::Settings{}));
    } catch (const std::exception& e) {
        Browser::cannotWatch(e.what());
        return;
    }
    if (parsed.seed) game.host->services().random->seed(*parsed.seed);
    game.cl.frames = framesAfterLastEvent(parsed.events);
    game.watching = true;
    makeBrowserSession(game, game.watchedStore->folder());
    game.session->setScript(std::move(parsed.events));
    game.listener = std::make_unique<WatchSession>(*game.session, *game.host, game.cl, game.shots, game.outputs);
    game.host->run(*game.listener);
    Browser::watching();
}

int runInBrowser() {
    auto game = std::make_shared<BrowserGame>();
    Browser::setTraceSource([game] { return game->session ? game->session->lastTraceLine() : std::string(); });
    Browser::setRecordingSource([game] { return game->watching ? std::string() : game->recording.str(); });
    Browser::setTraceLinesSource([game] {
        std::string lines = game->traceLines.str();
        game->traceLines.str("");
        return lines;
    });
    // Heard between frames, and recorded, as a desktop window's focus is.
    Browser::setForegroundListener([game](bool gained) {
        if (!game->session || game->watching) return;
        game->session->deliverNow(gained ? InputEvent::Kind::Activate : InputEvent::Kind::Deactivate);
    });
    // The window, its drawing and the sound are made while the store loads.
    game->seed = Browser::seed();
    game->host = std::make_unique<WindowHost>(AssetLibrary::defaultRoot(Environment::assetFolder()), game->seed);
    game->host->services().events->setEnabled(Browser::traceRequested());  // events are kept only for the trace
    Browser::whenRecordingKnown([game](const std::string& recording) {
        if (!recording.empty()) watchInBrowser(*game, recording);
        else Browser::startWhenStoreLoaded([game] { playInBrowser(*game); });
    });
    return 0;
}
#endif


// The recorded events of --input, with the seed they were recorded with unless --seed gave one, the
// settings they started with when the recording says, and the frames to run unless --frames gave them;
// an error when they cannot be read.
std::string readInput(CommandLine& cl, std::vector<InputEvent>& script, std::optional<uint64_t>& seed,
                      std::optional<InputScript::Settings>& settings) {
    if (const std::string why = unreadableInput(*cl.input); !why.empty()) return why;
    const std::string cannotRead = "cannot read the input file \"" + *cl.input + "\"";
    std::ifstream in(*cl.input);
    if (!in) return cannotRead;
    InputScript::Parsed input = InputScript::parse(in, *cl.input);
    if (!input.error.empty()) return input.error;
    if (in.bad()) return cannotRead;
    script = std::move(input.events);
    if (!seed) seed = input.seed;
    settings = std::move(input.settings);
    if (settings && cl.store)
        return "--store is for play: the input file \"" + *cl.input + "\" carries the settings it started with, and its replay keeps them apart";
    if (!cl.frames) cl.frames = framesAfterLastEvent(script);
    return "";
}

std::string collectScreenshots(const CommandLine& cl, Screenshots& shots) {
    for (const auto& s : cl.screenshots) {
        if (cl.frames && s.frame > *cl.frames)
            return "--screenshot frame " + std::to_string(s.frame) + " comes after the last frame " + std::to_string(*cl.frames);
        shots.emplace(s.frame, s.path);
    }
    return "";
}

int writeSheet(AssetLibrary& assets, const std::string& path, int scale) {
    if (!RunOutputs::writable(path)) return fail("cannot write \"" + path + "\"");
    std::string error;
    try {
        if (!PictureSheet::write(assets, path, error, scale)) return fail("cannot write \"" + path + "\": " + error);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return 0;
}

// Everything a run has been given and checked.
struct Run {
    const CommandLine& cl;
    std::string assetRoot;
    std::string storeFolder;
    uint64_t seed;
    std::vector<InputEvent> script;
    Screenshots shots;
    RunOutputs outputs;
};

// Once the host holds the settings folder the run may start: its outputs are opened then.
std::string startSession(GameSession& session, Run& run) {
    session.setScript(std::move(run.script));
    return run.outputs.open(run.seed, session);
}

// How a run that has started ends: an output that failed is an error; a signal gives the status a
// shell expects of a process it ended.
int endSession(GameSession& session, Run& run) {
    if (const std::string error = run.outputs.finish(session); !error.empty()) return fail(error);
    return StopSignal::requested() ? StopSignal::exitStatus() : 0;
}

int runHeadless(Run& run) {
    const CommandLine& cl = run.cl;
    HeadlessHost host(run.assetRoot, run.storeFolder, run.seed);
    host.setScreenshotScale(cl.scale);
    host.services().events->setEnabled(bool(cl.trace));  // events are kept only for the trace
    GameSession session(host.services(), Environment::gameOptions());
    if (const std::string error = startSession(session, run); !error.empty()) return fail(error);
    std::string error;
    for (int f = 1; f <= *cl.frames && !StopSignal::requested() && run.outputs.failure().empty(); ++f) {
        session.step();
        const auto [first, last] = run.shots.equal_range(f);
        for (auto it = first; it != last; ++it)
            if (!host.screenshot(it->second, error)) return fail("cannot write the screenshot \"" + it->second + "\": " + error);
    }
    return endSession(session, run);
}

int runInWindow(Run& run) {
    std::unique_ptr<WindowHost> host;
    try {
        host = std::make_unique<WindowHost>(run.assetRoot, run.storeFolder, run.seed);
    } catch (const FolderLock::InUse& e) {
        return fail(e.what());
    } catch (const std::exception& e) {
        return fail(e.what() + noWindowAdvice());
    }
    host->services().events->setEnabled(bool(run.cl.trace));
    // Built on a second thread while this one makes the renderer, the slowest step of opening a window;
    // that thread then makes what the first frame shows.
    auto building = std::async(std::launch::async, [&host] {
        auto session = std::make_unique<GameSession>(host->services(), Environment::gameOptions());
        host->prepareDrawing();
        return session;
    });
    host->openRenderer();
    const std::unique_ptr<GameSession> built = building.get();
    GameSession& session = *built;
    if (const std::string error = startSession(session, run); !error.empty()) return fail(error);
    WindowSession listener(session, *host, run.cl, run.shots, run.outputs);
    host->run(listener);
    return listener.failed() ? 2 : endSession(session, run);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    (void)argc;
    (void)argv;
    return runInBrowser();
#endif
    std::string error;
    auto parsed = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) return fail(error);
    CommandLine& cl = *parsed;
    if (cl.help) {
        std::cout << CommandLine::usage();
        return 0;
    }
    if (cl.version) {
        std::cout << "zubo " << Defs::gameVersion << '\n';
        return 0;
    }

    const std::string chosenAssets = Environment::assetFolder();
    const std::string assetRoot = AssetLibrary::defaultRoot(chosenAssets);
    AssetLibrary assets(assetRoot);
    if (const std::string missing = assets.firstMissing(Game::assetSymbols()); !missing.empty())
        return fail(missing + "; " + AssetLibrary::searchReport(chosenAssets));
    if (cl.sheet) return writeSheet(assets, *cl.sheet, cl.scale);

    std::vector<InputEvent> script;
    std::optional<uint64_t> seed = cl.seed;
    std::optional<InputScript::Settings> settings;
    if (cl.input)
        if (const std::string why = readInput(cl, script, seed, settings); !why.empty()) return fail(why);
    if (!seed) seed = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    std::unique_ptr<ReplayStore> replayStore;  // outlives the host, whose store writes into it
    try {
        if (settings) replayStore = std::make_unique<ReplayStore>(*settings);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    const std::string storeFolder = replayStore ? replayStore->folder() : cl.store ? *cl.store : KeyValueStore::defaultFolder();
    Run run{cl, assetRoot, storeFolder, *seed, std::move(script), {}, RunOutputs(cl)};
    if (const std::string why = collectScreenshots(cl, run.shots); !why.empty()) return fail(why);
    if (const std::string why = run.outputs.check(run.storeFolder); !why.empty()) return fail(why);
    StopSignal::install();

    try {
        return cl.headless ? runHeadless(run) : runInWindow(run);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}
