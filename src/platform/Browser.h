#pragma once
#include <cstdint>
#include <functional>
#include <string>

// The page around the game when it runs in a browser. The settings folder is kept in the page's storage,
// which loads asynchronously, so the game starts once it has loaded.
class Browser {
public:
    static constexpr const char* storeFolder = "/zubo-store";

    // The seed that "?seed=N" in the page's address gives (as --seed does), or one from the clock.
    static uint64_t seed();
    // Mounts the settings folder and calls `start` once it has loaded, after main() has returned; the page
    // may hold the loading back while another tab plays. Both functions, and what they hold, are kept for
    // the page's lifetime.
    static void startWhenStoreLoaded(std::function<void()> start);
    // Copies the settings folder to the page's storage. A copy asked for while one runs is made once
    // after it, so at most one is in flight.
    static void keepStore();
    // What the page's zubo_trace() returns: the tests read the game's state this way.
    static void setTraceSource(std::function<std::string()> source);
    // What the page's zubo_recording() returns: the session's recording so far, which the page keeps and
    // offers to save or share.
    static void setRecordingSource(std::function<std::string()> source);
    // Whether the page was opened with "?trace" (for tests): every frame's trace line is then kept for
    // zubo_trace_lines(), which returns those kept since it was last called.
    static bool traceRequested();
    static void setTraceLinesSource(std::function<std::string()> source);
    // Calls `then`, after main() has returned, with the recording the page was opened to watch (from its
    // address or a file picked), or an empty text when it was opened to play; not at all when the
    // recording could not be read, which the page says.
    static void whenRecordingKnown(std::function<void(const std::string& recording)> then);
    // A watched session has started (its frames have taken over the page), has ended, or cannot be shown
    // for the reason given: the page says so, plays again after the end, and offers to after a refusal.
    static void watching();
    static void watchEnded();
    static void cannotWatch(const std::string& why);
    // What the page's zubo_foreground(gained) calls: a hidden page gets no frames, so the game hears of it
    // at once instead of through the next frame's events.
    static void setForegroundListener(std::function<void(bool gained)> listener);
};
