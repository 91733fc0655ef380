#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A laid-out text: its characters kept once, cut into runs of one colour, each on a line. Parsing again into
// the same object reuses its storage, so a text that changes every frame allocates nothing.
struct TextRuns {
    struct Run {
        int line;
        uint32_t begin, size;  // in `chars`
        uint32_t color;        // 0xRRGGBB
    };
    std::string chars;
    std::vector<Run> runs;
    int lines = 1;

    std::string_view text(const Run& run) const { return std::string_view(chars).substr(run.begin, run.size); }
    void clear() {
        chars.clear();
        runs.clear();
        lines = 1;
    }
};

// The small markup the game writes: <font color='#rrggbb'>...</font> (quotes single or double, spaces around
// '=' allowed), newline characters as line breaks and the entities &lt; &gt; &amp; &quot; &apos;. Other tags
// are dropped; a '<' that never closes is shown as it stands. Text outside any font element takes the default
// colour.
class TextMarkup {
public:
    static void parse(std::string_view markup, uint32_t defaultColor, TextRuns& into);
    static void plain(std::string_view text, uint32_t color, TextRuns& into);
    static TextRuns parse(std::string_view markup, uint32_t defaultColor);
    static std::string stripTags(const std::string& markup);  // the text a reader sees, line breaks kept
    // The length of the next longer prefix of `markup` that does not end inside a tag: one character more,
    // or a whole tag.
    static size_t stepOver(const std::string& markup, size_t length);
};
