#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A stretch of text in one colour.
struct TextRun {
    std::string text;
    uint32_t color;  // 0xRRGGBB
};

// One line of a laid-out text, made of runs.
struct TextLine {
    std::vector<TextRun> runs;
};

// The small markup the game writes: <font color='#rrggbb'>...</font> (quotes single or double, spaces around
// '=' allowed), newline characters as line breaks and the entities &lt; &gt; &amp; &quot; &apos;. Other tags
// are dropped; a '<' that never closes is shown as it stands. Text outside any font element takes the default
// colour.
class TextMarkup {
public:
    static std::vector<TextLine> parse(const std::string& markup, uint32_t defaultColor);
    static std::vector<TextLine> plain(const std::string& text, uint32_t color);
    static std::string stripTags(const std::string& markup);  // the text a reader sees, line breaks kept
    // The length of the next longer prefix of `markup` that does not end inside a tag: one character more,
    // or a whole tag.
    static size_t stepOver(const std::string& markup, size_t length);
};
