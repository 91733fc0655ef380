#pragma once
#include <map>
#include <memory>
#include <string>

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
    int width(const std::string& utf8, int size);
    int height(int size);    // ascent to descent of one line
    int lineSkip(int size);  // distance between two baselines
    // White glyphs whose alpha is the coverage, one line of text.
    std::shared_ptr<Image> render(const std::string& utf8, int size);

private:
    _TTF_Font* face(int size);
    std::string path_;
    double pointScale_;
    std::map<int, _TTF_Font*> faces_;
};
