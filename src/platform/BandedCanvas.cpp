/*
 * Draws a display tree in horizontal bands, each on a temporary canvas that is then copied into
 * the one full picture at the band's own rows.
 */
#include "platform/BandedCanvas.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/DisplayObject.h"
#include "platform/PngWriter.h"
#include "platform/SoftwareCanvas.h"

BandedCanvas::BandedCanvas(int width, int height, int scale) : width_(width), scale_(scale) {
    picture_ = SDL_CreateRGBSurfaceWithFormat(0, width * scale, height * scale, 24, SDL_PIXELFORMAT_RGB24);
    if (!picture_) throw std::runtime_error(std::string("cannot make a picture surface: ") + SDL_GetError());
}

BandedCanvas::~BandedCanvas() { SDL_FreeSurface(picture_); }

void BandedCanvas::draw(DisplayObject& root, int top, int rows) {
    DisplayObject band;  // lifts the band's rows to the top of its canvas
    // With top 200, logical row 200 lands on the canvas's row 0; at scale 2 the copy is given
    // pixel row 400.
    band.y = -top;
    // This takes root from any parent it had, and draw leaves it without one.
    band.addChild(&root);
    SoftwareCanvas canvas(width_ * scale_, rows * scale_, width_, rows);
    canvas.render(band);
    band.removeChild(&root);
    canvas.copyTo(picture_, top * scale_);
}

bool BandedCanvas::savePng(const std::string& path) { return PngWriter::save(picture_, path, error_); }
