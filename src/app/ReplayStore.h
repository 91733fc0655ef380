#pragma once
#include <string>

#include "app/InputScript.h"

// A settings folder of its own for a replay: it holds the settings the recorded session started with, so
// the replay sees what the player had, and whatever the replayed session saves goes there and nowhere
// else. Removed with all it holds when the replay is done.
class ReplayStore {
public:
    // Throws std::runtime_error when no temporary folder can be made or written.
    explicit ReplayStore(const InputScript::Settings& settings);
    ~ReplayStore();
    ReplayStore(const ReplayStore&) = delete;
    ReplayStore& operator=(const ReplayStore&) = delete;

    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
};
