#include <gtest/gtest.h>

#include "platform/TextMarkup.h"

namespace {
std::string describe(const std::vector<TextLine>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += " / ";
        for (const TextRun& r : lines[i].runs) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%06x", r.color);
            out += '[';
            out += buf;
            out += ':';
            out += r.text;
            out += ']';
        }
    }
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
    };
    for (const auto& [markup, expected] : cases) EXPECT_EQ(describe(TextMarkup::parse(markup, 0xFFFFFF)), expected) << markup;
}

TEST(TextMarkup, StripTagsKeepsLineBreaks) {
    EXPECT_EQ(TextMarkup::stripTags("<font color='#ffffff'>Remember\nthe </font><font color='#00ff00'>green</font>"),
              "Remember\nthe green");
}
