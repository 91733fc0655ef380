/*
 * Turns font markup into coloured runs of characters in one forward pass. parse cuts the input at
 * complete tags, sends the text between them through RunWriter, and lets font tags push and pop a
 * ColorStack whose top colours the next piece. RunWriter writes into the caller's TextRuns, which
 * is cleared first and must outlive it. stripTags is built on the same parse and so agrees with it
 * on what counts as text, while stepOver searches the raw markup and needs no runs.
 */
#include "platform/TextMarkup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace {

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Only a is lowered, so b must be given in lower case; a capital in b never matches.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == y; });
}

size_t findIgnoringCase(std::string_view text, std::string_view word) {
    // The sum on the left keeps a text shorter than the word from matching; text.size() -
    // word.size() would wrap around.
    for (size_t i = 0; i + word.size() <= text.size(); ++i)
        if (equalsIgnoringCase(text.substr(i, word.size()), word)) return i;
    return std::string_view::npos;
}

// Appends text to the runs, a newline starting a new line, a piece in the last run's colour extending it.
class RunWriter {
public:
    explicit RunWriter(TextRuns& runs) : out_(runs) {}

    void character(char c, uint32_t color) {
        if (c == '\n') {
            newLine();
            return;
        }
        auto& runs = out_.runs;
        if (runs.empty() || runs.back().line != out_.lines - 1 || runs.back().color != color)
            runs.push_back({out_.lines - 1, uint32_t(out_.chars.size()), 0, color});
        out_.chars += c;
        ++runs.back().size;
    }
    void newLine() { ++out_.lines; }

    // Text between tags, with its entities decoded.
    void text(std::string_view s, uint32_t color) {
        static constexpr std::array<std::pair<std::string_view, char>, 5> entities{
            {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}}};
        for (size_t i = 0; i < s.size();) {
            char c = s[i];
            size_t length = 1;
            if (c == '&') {
                // substr stops at the end of s, so a cut-off entity fails to match and its '&' is
                // written as itself. The result is not scanned again: "&amp;lt;" becomes the text
                // "&lt;".
                for (const auto& [name, ch] : entities)
                    if (s.substr(i, name.size()) == name) {
                        c = ch;
                        length = name.size();
                        break;
                    }
            }
            character(c, color);
            i += length;
        }
    }

private:
    TextRuns& out_;
};

// The colour of a tag such as "font color = '#ff0000'", if it names one.
std::optional<uint32_t> colorAttribute(std::string_view t) {
    const size_t at = findIgnoringCase(t, "color");
    if (at == std::string_view::npos) return std::nullopt;
    size_t i = at + 5;
    while (i < t.size() && isSpace(t[i])) ++i;
    if (i >= t.size() || t[i] != '=') return std::nullopt;
    ++i;
    while (i < t.size() && isSpace(t[i])) ++i;
    if (i < t.size() && (t[i] == '\'' || t[i] == '"')) ++i;
    if (i < t.size() && t[i] == '#') ++i;
    uint32_t value = 0;
    int digits = 0;
    for (; i < t.size() && digits < 6 && std::isxdigit(static_cast<unsigned char>(t[i])); ++i, ++digits) {
        const char c = lower(t[i]);
        value = value * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10);
    }
    if (digits != 6) return std::nullopt;
    return value;
}

// Colours of the open font elements; deeper nesting than this is counted but keeps the deepest colour.
class ColorStack {
public:
    explicit ColorStack(uint32_t base) { colors_[0] = base; }
    // depth_ counts past the array so that pops still pair with pushes: after 40 pushes the first
    // nine pops keep showing slot 31, and the tenth shows slot 30.
    uint32_t top() const { return colors_[std::min(depth_, kDepth - 1)]; }
    void push(uint32_t c) {
        ++depth_;
        if (depth_ < kDepth) colors_[depth_] = c;
    }
    void pop() {
        // A stray closing tag stops here, so slot 0, the default colour, is never popped.
        if (depth_ > 0) --depth_;
    }

private:
    static constexpr size_t kDepth = 32;
    std::array<uint32_t, kDepth> colors_{};
    size_t depth_ = 0;
};

}  // namespace

void TextMarkup::parse(std::string_view markup, uint32_t defaultColor, TextRuns& into) {
    into.clear();
    RunWriter out(into);
    ColorStack colors(defaultColor);
    size_t i = 0;
    while (i < markup.size()) {
        const size_t open = markup.find('<', i);
        const size_t close = open == std::string_view::npos ? std::string_view::npos : markup.find('>', open);
        if (close == std::string_view::npos) {  // no further complete tag: the rest is text
            out.text(markup.substr(i), colors.top());
            break;
        }
        out.text(markup.substr(i, open - i), colors.top());
        const std::string_view tag = markup.substr(open + 1, close - open - 1);
        // Without a separator find_first_of gives npos, and substr then takes the whole tag, as
        // for "br".
        const std::string_view name = tag.substr(0, tag.find_first_of(" \t\n="));
        if (equalsIgnoringCase(name, "font")) {
            // A font tag without a readable colour repeats the current one, so that its closing
            // tag does not pop the colour of the element around it.
            colors.push(colorAttribute(tag).value_or(colors.top()));
        } else if (equalsIgnoringCase(name, "/font")) {
            colors.pop();
        } else if (equalsIgnoringCase(name, "br") || equalsIgnoringCase(name, "br/")) {
            out.newLine();
        }
        i = close + 1;
    }
}

void TextMarkup::plain(std::string_view text, uint32_t color, TextRuns& into) {
    into.clear();
    RunWriter out(into);
    for (char c : text) out.character(c, color);
}

TextRuns TextMarkup::parse(std::string_view markup, uint32_t defaultColor) {
    TextRuns runs;
    parse(markup, defaultColor, runs);
    return runs;
}

std::string TextMarkup::stripTags(const std::string& markup) {
    const TextRuns runs = parse(markup, 0);
    std::string out;
    int line = 0;
    for (const TextRuns::Run& run : runs.runs) {
        for (; line < run.line; ++line) out += '\n';
        out += runs.text(run);
    }
    for (; line < runs.lines - 1; ++line) out += '\n';
    return out;
}

size_t TextMarkup::stepOver(const std::string& markup, size_t length) {
    const size_t next = std::min(length + 1, markup.size());
    if (next == 0) return 0;
    // In "a<br>b" with length 1, next is 2 and the tag found at 1 closes at 4, so the answer is 5.
    // From 5 the same tag closes before next, and the answer is 6.
    const size_t open = markup.rfind('<', next - 1);
    if (open == std::string::npos) return next;
    const size_t close = markup.find('>', open);
    return close != std::string::npos && close >= next ? close + 1 : next;
}
