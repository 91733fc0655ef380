/*
 * Writes a number as text, reads it back under strict rules, and copies a number by doing both.
 * What deserialise refuses, such as NaN or infinity, makes clone log a line and return its
 * argument.
 */
#include "engine/Data.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <iostream>

// The shortest text that reads back as the same number (whole numbers come out without a point).
std::string Data::serialise(double value) {
    char buf[40];
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return value == 0 ? "0" : buf;  // no "-0"
    }
    // Stops at the first precision that survives the round trip: 0.1 needs one digit, and 17 are
    // enough for any finite double.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    return buf;
}

std::optional<double> Data::deserialise(const std::string& text) {
    // strtod skips leading blanks by itself, so they are refused here; trailing characters show up
    // in the end pointer below.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

double Data::clone(double value) {
    if (auto copy = deserialise(serialise(value))) return *copy;
    std::clog << "Data.clone: cannot copy " << value << '\n';
    return value;
}
