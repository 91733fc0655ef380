#pragma once
#include <optional>
#include <string>

// Numbers as the store, the trace and the input scripts write them.
class NumberText {
public:
    // The shortest text that reads back the same; whole numbers without a point.
    static std::string format(double value);
    static std::optional<double> parse(const std::string& text);  // the whole text, finite, or nothing
};
