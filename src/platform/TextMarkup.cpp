#include "platform/TextMarkup.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

void append(std::vector<TextLine>& lines, const std::string& text, uint32_t color) {
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string piece = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!piece.empty()) {
            auto& runs = lines.back().runs;
            if (!runs.empty() && runs.back().color == color)
                runs.back().text += piece;
            else
                runs.push_back({piece, color});
        }
        if (nl == std::string::npos) break;
        lines.emplace_back();
        start = nl + 1;
    }
}

std::string decodeEntities(const std::string& s) {
    static const std::pair<const char*, char> entities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (size_t i = 0; i < s.size();) {
        bool matched = false;
        if (s[i] == '&') {
            for (auto& [name, ch] : entities) {
                if (s.compare(i, std::char_traits<char>::length(name), name) == 0) {
                    out += ch;
                    i += std::char_traits<char>::length(name);
                    matched = true;
                    break;
                }
            }
        }
        if (!matched) out += s[i++];
    }
    return out;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The colour of a tag such as "font color = '#ff0000'", if it names one.
std::optional<uint32_t> colorAttribute(const std::string& tag) {
    std::string t = lower(tag);
    size_t at = t.find("color");
    if (at == std::string::npos) return std::nullopt;
    size_t i = at + 5;
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    if (i >= t.size() || t[i] != '=') return std::nullopt;
    ++i;
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    if (i < t.size() && (t[i] == '\'' || t[i] == '"')) ++i;
    if (i < t.size() && t[i] == '#') ++i;
    uint32_t value = 0;
    int digits = 0;
    for (; i < t.size() && digits < 6 && std::isxdigit(static_cast<unsigned char>(t[i])); ++i, ++digits)
        value = value * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(t[i])) ? t[i] - '0' : t[i] - 'a' + 10);
    if (digits != 6) return std::nullopt;
    return value;
}

}  // namespace

std::vector<TextLine> TextMarkup::parse(const std::string& markup, uint32_t defaultColor) {
    std::vector<TextLine> lines(1);
    std::vector<uint32_t> colors{defaultColor};
    size_t i = 0;
    while (i < markup.size()) {
        size_t open = markup.find('<', i);
        size_t close = open == std::string::npos ? std::string::npos : markup.find('>', open);
        if (close == std::string::npos) {  // no further complete tag: the rest is text
            append(lines, decodeEntities(markup.substr(i)), colors.back());
            break;
        }
        append(lines, decodeEntities(markup.substr(i, open - i)), colors.back());
        std::string tag = markup.substr(open + 1, close - open - 1);
        std::string name = lower(tag.substr(0, tag.find_first_of(" \t\n=")));
        if (name == "font") {
            colors.push_back(colorAttribute(tag).value_or(colors.back()));
        } else if (name == "/font") {
            if (colors.size() > 1) colors.pop_back();
        } else if (name == "br" || name == "br/") {
            lines.emplace_back();
        }
        i = close + 1;
    }
    return lines;
}

std::vector<TextLine> TextMarkup::plain(const std::string& text, uint32_t color) {
    std::vector<TextLine> lines(1);
    append(lines, text, color);
    return lines;
}

std::string TextMarkup::stripTags(const std::string& markup) {
    std::string out;
    std::vector<TextLine> lines = parse(markup, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        for (const TextRun& run : lines[i].runs) out += run.text;
    }
    return out;
}

size_t TextMarkup::stepOver(const std::string& markup, size_t length) {
    const size_t next = std::min(length + 1, markup.size());
    if (next == 0) return 0;
    const size_t open = markup.rfind('<', next - 1);
    if (open == std::string::npos) return next;
    const size_t close = markup.find('>', open);
    return close != std::string::npos && close >= next ? close + 1 : next;
}
