#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

class GameSession;

// The files a run writes: the trace, the frame times, the recording and the screenshots. They are checked
// before anything runs, so that none of them is the input, the settings or another output, and opened only
// once the run may start, so that a run refused for any reason leaves every one of them as it was.
class RunOutputs {
public:
    explicit RunOutputs(const CommandLine& cl);

    // Why the outputs cannot be used, or empty: one that cannot be written, or is the same file as the
    // input, the settings kept in `storeFolder`, its lock or another output.
    std::string check(const std::string& storeFolder) const;
    // Truncates the streamed outputs and hands them to the session; an error, or empty.
    std::string open(uint64_t seed, GameSession& session);
    // The first streamed output a write has failed on, said as an error, or empty.
    std::string failure() const;
    // Everything written out; failure() then.
    std::string finish(GameSession& session);

    // Whether `path` can be written, without creating or changing it.
    static bool writable(const std::string& path);

private:
    enum class Role { FrameTimes, Trace, Recording };
    struct Stream {
        Role role;
        std::string what, path;
        std::ofstream file;
    };

    const CommandLine& cl_;
    std::vector<Stream> streams_;  // in the order they are checked and opened
};
