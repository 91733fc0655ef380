/*
 * Turns a double into text and back, and clones one by that round trip; NaN and the infinities,
 * which the reader refuses, are logged and returned as they came.
 */
#include "Data.h"

#include <charconv>
#include <cmath>
#include <iostream>

std::string Data::serialise(double value) {
    char buf[64];
    // Without a precision this gives the shortest text that reads back as the same double, well
    // within 64 characters.
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

std::optional<double> Data::deserialise(const std::string& text) {
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "1.5x" stops at the x and gives nothing.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

double Data::clone(double value) {
    if (auto copy = deserialise(serialise(value))) return *copy;
    std::clog << "Data.clone: cannot copy " << value << '\n';
    return value;
}
