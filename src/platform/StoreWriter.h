#pragma once
#include <functional>
#include <string>
#ifndef __EMSCRIPTEN__
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#endif

// Writes the settings file off the game thread. Each submit hands over the whole new text; the writer
// keeps only the latest, so a burst of changes costs one write. A write goes to a fresh temporary file
// beside the target, is synced, renamed over the target and the folder synced, so a kill leaves either
// the old or the new text, never a mix. The first failure is passed to `onFailure` (on the writer's thread)
// and nothing is written after it.
class StoreWriter {
public:
    StoreWriter(std::string target, std::function<void(const std::string& why)> onFailure);
    ~StoreWriter();  // writes what is pending first

    void submit(std::string text);
    void flush();  // returns once everything submitted is on disk (or has failed)

    // One atomic replace of `target` by `text`; false with errno set on failure.
    static bool replace(const std::string& target, const std::string& text);

private:
    void run();
    void writeOne(std::string text);

    std::string target_;
    std::function<void(const std::string&)> onFailure_;
    bool failed_ = false;
#ifndef __EMSCRIPTEN__
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::optional<std::string> pending_;
    bool busy_ = false, flushing_ = false, stopping_ = false;
    std::chrono::steady_clock::time_point lastWrite_{};
    std::thread thread_;
#endif
};
