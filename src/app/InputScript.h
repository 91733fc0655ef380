#pragma once
#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Keys.h"

// One recorded event: delivered just before game frame `frame` runs (frames count from 1).
struct InputEvent {
    enum class Kind { Down, Up, Move, Deactivate, Activate, Key };
    int frame = 1;
    Kind kind = Kind::Down;
    double x = 0;
    double y = 0;
    Keys::Key key = Keys::Key::Escape;  // for Kind::Key
};

// The text form of recorded events, one per line: "FRAME down X Y", "FRAME up X Y", "FRAME move X Y",
// "FRAME deactivate", "FRAME activate", "FRAME key NAME" (NAME: escape); '#' starts a comment. A recording
// begins with "# seed S", then "# version V" (how this build plays: the same events give the same game only
// under the same version) and a "# store KEY=VALUE" line for every setting the session started with. A
// recording without the version line is read as this build's, with no settings of its own.
class InputScript {
public:
    // Raised whenever the game plays differently from the same events, which is when the recorded corpus
    // is written anew: a recording of another version is refused rather than replayed wrongly.
    static constexpr int kVersion = 1;
    using Settings = std::map<std::string, std::string>;

    struct Parsed {
        std::vector<InputEvent> events;
        std::optional<uint64_t> seed;     // from a leading "# seed S"
        std::optional<Settings> settings;  // what the session started with, when the recording says
        std::string error;                 // empty when the whole text was read
    };
    static Parsed parse(std::istream& in, const std::string& name);
    // The lines a recording begins with.
    static std::string header(uint64_t seed, const Settings& settings);
    static std::string format(const InputEvent& event);
    static std::string number(double value);  // shortest text that reads back the same
};
