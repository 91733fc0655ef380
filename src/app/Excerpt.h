#pragma once
#include <string>

// A piece of outside input fit for an error line: at most 80 characters, in quotes, with control bytes
// written as \xNN so that nothing from a file can steer the terminal.
class Excerpt {
public:
    static constexpr size_t kMaxChars = 80;
    static std::string quote(const std::string& text);
};
