#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Image.h"

struct _TTF_Font;

// One TrueType face, opened at each point size on first use.
class Font {
public:
    // `pointScale` maps the game's point sizes to this face's pixel sizes. Throws std::runtime_error naming
    // the file when it cannot be opened.
    explicit Font(std::string path, double pointScale = 1.0);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    int width(std::string_view utf8, int size);  // remembered: texts are measured again and again
    int height(int size);    // ascent to descent of one line
    int lineSkip(int size);  // distance between two baselines
    // White glyphs whose alpha is the coverage, one line of text.
    std::shared_ptr<Image> render(std::string_view utf8, int size);

private:
    // Looked up by a view, so that asking for a known width builds no string.
    struct ViewHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Widths = std::unordered_map<std::string, int, ViewHash, std::equal_to<>>;
    struct Face {
        _TTF_Font* font;
        Widths widths;
    };
    Face& face(int size);

    std::string path_;
    double pointScale_;
    std::map<int, Face> faces_;
    std::string scratch_;  // a view made into a C string for the font library
};
