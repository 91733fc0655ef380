#pragma once
#include <cstdint>
#include <istream>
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
// "FRAME deactivate", "FRAME activate", "FRAME key NAME" (NAME: escape); '#' starts a comment. A recording begins with "# seed S".
class InputScript {
public:
    struct Parsed {
        std::vector<InputEvent> events;
        std::optional<uint64_t> seed;  // from a leading "# seed S"
        std::string error;             // empty when the whole text was read
    };
    static Parsed parse(std::istream& in, const std::string& name);
    static std::string format(const InputEvent& event);
    static std::string number(double value);  // shortest text that reads back the same
};
