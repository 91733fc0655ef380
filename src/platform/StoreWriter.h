#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

// Writes the settings file off the game thread. Each submit hands over the whole new text; the writer
// keeps only the latest, so a burst of changes costs one write. A write goes to a fresh temporary file
// beside the target, is synced, renamed over the target and the folder synced, so a kill leaves either
// the old or the new text, never a mix; the file keeps its mode and owner. A failed write is passed to
// `onFailure` once (on the writer's thread) and tried again with the next text, or at the end; the first
// write that works after failures is told to `onRecovered`. Each text is whole, so nothing is lost then.
class StoreWriter {
public:
    // Bursts closer together than this are written as one.
    static constexpr std::chrono::milliseconds kMergeGap{50};

    StoreWriter(std::string target, std::function<void(const std::string& why)> onFailure,
                std::function<void()> onRecovered, std::chrono::milliseconds mergeGap = kMergeGap);
    ~StoreWriter();  // writes what is pending first, or what failed last

    void submit(std::string text);
    void flush();  // returns once everything submitted is on disk (or has failed)

    // Whether a replace waits for the disk: a note that a crash may lose need not.
    enum class Sync { ToDisk, Later };
    // One atomic replace of `target` by `text`, keeping its mode and owner; false with errno set on failure.
    static bool replace(const std::string& target, const std::string& text, Sync sync = Sync::ToDisk);

private:
    void run();
    void writeOne(std::string text);

    std::string target_;
    std::function<void(const std::string&)> onFailure_;
    std::function<void()> onRecovered_;
    bool failing_ = false;
    std::optional<std::string> unsaved_;  // the last text, while writing fails
#ifndef __EMSCRIPTEN__
    std::chrono::milliseconds mergeGap_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::optional<std::string> pending_;
    bool busy_ = false, flushing_ = false, stopping_ = false;
    std::chrono::steady_clock::time_point lastWrite_{};
    std::thread thread_;
#endif
};
