#pragma once
#include <string>

struct SDL_Surface;
class DisplayObject;

// A tall opaque picture of a display tree, drawn by the software renderer a band of rows at a time into one
// picture of three bytes a pixel, then saved as PNG: besides the picture, only one band's pixels (and the
// pictures its caller made for it) are held at once.
class BandedCanvas {
public:
    // `width` x `height` logical units at `scale` pixels per unit. Throws std::runtime_error when there is
    // no memory for it.
    BandedCanvas(int width, int height, int scale);
    ~BandedCanvas();
    BandedCanvas(const BandedCanvas&) = delete;
    BandedCanvas& operator=(const BandedCanvas&) = delete;

    // Draws the logical rows [top, top + rows) of the tree into the picture.
    void draw(DisplayObject& root, int top, int rows);
    bool savePng(const std::string& path);  // false with the reason in lastError()
    const std::string& lastError() const { return error_; }

private:
    int width_;
    int scale_;
    SDL_Surface* picture_ = nullptr;
    std::string error_;
};
