#pragma once
#include <optional>
#include <string>

// Deep copies and the text form of stored values.
class Data {
public:
    // A copy made by writing the value out and reading it back; the value itself if that fails.
    static double clone(double value);
    static std::string serialise(double value);  // whole numbers without a decimal point
    static std::optional<double> deserialise(const std::string& text);
};
