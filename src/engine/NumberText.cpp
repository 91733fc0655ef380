#include "engine/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#if defined(__cpp_lib_to_chars)  // floating-point to_chars; the browser's library lacks it
namespace {
// Significant digits of the shortest text that reads back as `value`.
int shortestDigits(double value, char* buf, char* end) {
    const char* stop = std::to_chars(buf, end, value, std::chars_format::scientific).ptr;
    int digits = 0;
    for (const char* c = buf; c < stop && *c != 'e'; ++c) digits += std::isdigit(static_cast<unsigned char>(*c)) != 0;
    return digits;
}
}  // namespace
#endif

std::string NumberText::format(double value) {
    char buf[40];
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return value == 0 ? "0" : buf;  // no "-0"
    }
#if defined(__cpp_lib_to_chars)
    // The fewest digits that read back the same, as printf's %g writes them. Fewer than the shortest form
    // has never do, so the search starts there; it rarely takes a second step.
    if (std::isfinite(value)) {
        char* const end = buf + sizeof buf;
        for (int digits = shortestDigits(value, buf, end);; ++digits) {
            char* stop = std::to_chars(buf, end, value, std::chars_format::general, digits).ptr;
            double back = 0;
            std::from_chars(buf, stop, back);
            if (back == value || digits >= 17) return std::string(buf, stop);
        }
    }
#endif
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    return buf;
}

std::optional<double> NumberText::parse(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}
