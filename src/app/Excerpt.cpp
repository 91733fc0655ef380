/*
 * Escapes a text byte by byte up to a limit counted in input bytes, then tells how many were left
 * out.
 */
#include "app/Excerpt.h"

#include <cstdio>

std::string Excerpt::quote(const std::string& text) {
    std::string out = "\"";
    const size_t shown = text.size() < kMaxChars ? text.size() : kMaxChars;
    for (size_t i = 0; i < shown; ++i) {
        // As a signed char, a byte of 0x80 or more would be negative and pass for a control byte.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f || c == '\\' || c == '"') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    out += '"';
    if (shown < text.size()) out += " (" + std::to_string(text.size() - shown) + " more bytes)";
    return out;
}
