/*
 * Flattens parsed runs into one string so that each case compares two texts: a run prints as its
 * six-digit hex colour and words in brackets, a line break as a slash. The tests cover fresh
 * parsing, refilling runs already used, and tag stripping.
 */
#include <gtest/gtest.h>

#include "platform/TextMarkup.h"

namespace {
std::string describe(const TextRuns& runs) {
    std::string out;
    int line = 0;
    for (const TextRuns::Run& r : runs.runs) {
        for (; line < r.line; ++line) out += " / ";
        char buf[16];
        std::snprintf(buf, sizeof buf, "%06x", r.color);
        out += '[';
        out += buf;
        out += ':';
        out += runs.text(r);
        out += ']';
    }
    // Trailing empty lines show only in the line count: "a\n\n" has three lines, so two slashes
    // follow the a.
    for (; line < runs.lines - 1; ++line) out += " / ";
    return out;
}
}  // namespace

TEST(TextMarkup, RunsAndLines) {
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "[ffffff:plain]"},
        {"<font color='#ff0000'>red</font> rest", "[ff0000:red][ffffff: rest]"},
        {"<font color = '#00FF00'>a</font><font color=\"#0000ff\">b</font>", "[00ff00:a][0000ff:b]"},
        {"one\ntwo", "[ffffff:one] / [ffffff:two]"},
        {"<font color='#ff0000'>x\ny</font>", "[ff0000:x] / [ff0000:y]"},
        {"<font color='#ff0000'>open", "[ff0000:open]"},
        {"a < b", "[ffffff:a < b]"},
        {"&lt;tag&gt; &amp;", "[ffffff:<tag> &]"},
        {"<b>bold</b>", "[ffffff:bold]"},
        {"<font color='#12'>bad</font>", "[ffffff:bad]"},
        {"</font></font>x", "[ffffff:x]"},
        {"", ""},
        {"a\n\n", "[ffffff:a] /  / "},
        {"<FONT COLOR='#AbCdEf'>up</FONT>", "[abcdef:up]"},
    };
    for (const auto& [markup, expected] : cases) EXPECT_EQ(describe(TextMarkup::parse(markup, 0xFFFFFF)), expected) << markup;
}

// A text that changes every frame (the typed instruction) is parsed into the same runs again and again.
TEST(TextMarkup, ParsingAgainReplacesTheRuns) {
    TextRuns runs;
    TextMarkup::parse("<font color='#ff0000'>one\ntwo</font> three", 0xFFFFFF, runs);
    // This text has fewer runs and lines than the one before, so leftovers of either would show.
    TextMarkup::parse("<font color='#00ff00'>x</font>", 0xFFFFFF, runs);
    EXPECT_EQ(describe(runs), "[00ff00:x]");
    TextMarkup::plain("a\n\nb", 0x123456, runs);
    EXPECT_EQ(describe(runs), "[123456:a] /  / [123456:b]");
}

TEST(TextMarkup, StripTagsKeepsLineBreaks) {
    EXPECT_EQ(TextMarkup::stripTags("<font color='#ffffff'>Remember\nthe </font><font color='#00ff00'>green</font>"),
              "Remember\nthe green");
}
