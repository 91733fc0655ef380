#include "platform/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/Bitmap.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/OutsideRegion.h"

TextField::TextField() = default;
TextField::~TextField() = default;

void TextField::changed() {
    layoutValid_ = false;
    imageValid_ = false;
}

void TextField::setFormat(const TextFormat& format) {
    format_ = format;
    changed();
}

void TextField::setText(const std::string& text) {
    if (!html_ && text == source_) return;
    source_ = text;
    html_ = false;
    changed();
}

void TextField::setHtmlText(const std::string& markup) {
    if (html_ && markup == source_) return;
    source_ = markup;
    html_ = true;
    changed();
}

std::string TextField::text() const { return html_ ? TextMarkup::stripTags(source_) : source_; }

void TextField::setTextColor(uint32_t rgb) {
    rgb &= 0xFFFFFF;
    if (rgb == textColor_) return;
    textColor_ = rgb;
    imageValid_ = false;
    layoutValid_ = false;
}

void TextField::setGlow(std::optional<GlowFilter> glow) {
    glow_ = glow;
    imageValid_ = false;
}

void TextField::setOutline(std::optional<OutlineFilter> outline) {
    outline_ = outline;
    imageValid_ = false;
}

void TextField::setDensity(double density) {
    if (density == density_) return;
    density_ = density;
    imageValid_ = false;
}

void TextField::lineWidths(int size, std::vector<int>& into) {
    into.assign(size_t(runs_.lines), 0);
    for (const TextRuns::Run& run : runs_.runs) into[size_t(run.line)] += format_.font->width(runs_.text(run), size);
}

void TextField::layout() {
    if (layoutValid_) return;
    if (html_)
        TextMarkup::parse(source_, textColor_, runs_);
    else
        TextMarkup::plain(source_, textColor_, runs_);
    textWidth_ = 0.0;
    textHeight_ = 0.0;
    inkMiddle_.reset();
    if (format_.font) {
        lineWidths(format_.size, lineWidths_);
        for (int w : lineWidths_) textWidth_ = std::max(textWidth_, double(w));
        textHeight_ = format_.font->lineSkip(format_.size) * double(runs_.lines - 1) + format_.font->height(format_.size);
    }
    layoutValid_ = true;
}

double TextField::textWidth() {
    layout();
    return textWidth_;
}

double TextField::textHeight() {
    layout();
    return textHeight_;
}

double TextField::inkMiddle() {
    layout();
    if (inkMiddle_) return *inkMiddle_;
    int top = -1, bottom = -1;
    if (format_.font) {
        const int skip = format_.font->lineSkip(format_.size);
        for (const TextRuns::Run& run : runs_.runs) {
            const auto glyphs = format_.font->render(runs_.text(run), format_.size);
            for (int gy = 0; gy < glyphs->height(); ++gy)
                for (int gx = 0; gx < glyphs->width(); ++gx)
                    if (Image::alpha(glyphs->pixel(gx, gy)) > 0) {
                        const int line = run.line * skip + gy;
                        top = top < 0 ? line : std::min(top, line);
                        bottom = std::max(bottom, line);
                    }
        }
    }
    inkMiddle_ = top < 0 ? textHeight_ / 2 : (top + bottom + 1) / 2.0;
    return *inkMiddle_;
}

namespace {

// Below this luminance a text's colour is too dark for a dark rim (#555555 is 0.09, #BBBBBB 0.5).
constexpr double kDarkText = 0.2;

// The game font draws on a grid of 16 dots to the em, so a stroke is one dot: a sixteenth of the size.
constexpr double kDotsPerEm = 16;

// Source-over of one straight-alpha pixel.
uint32_t over(uint32_t under, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (a == 0) return under;
    const double sa = a / 255.0, da = Image::alpha(under) / 255.0;
    const double oa = sa + da * (1 - sa);
    auto mix = [&](uint8_t s, uint8_t d) { return static_cast<uint8_t>(std::lround((s * sa + d * da * (1 - sa)) / oa)); };
    return Image::pack(mix(r, Image::red(under)), mix(g, Image::green(under)), mix(b, Image::blue(under)),
                       static_cast<uint8_t>(std::lround(oa * 255)));
}

// Draws the coverage of white glyphs in `color` over `dst` at (x0, y0).
void blendGlyphs(Image& dst, const Image& glyphs, int x0, int y0, uint32_t color) {
    const uint8_t r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
    for (int y = 0; y < glyphs.height(); ++y) {
        const int dy = y0 + y;
        if (dy < 0 || dy >= dst.height()) continue;
        for (int x = 0; x < glyphs.width(); ++x) {
            const int dx = x0 + x;
            if (dx < 0 || dx >= dst.width()) continue;
            dst.setPixel(dx, dy, over(dst.pixel(dx, dy), r, g, b, Image::alpha(glyphs.pixel(x, y))));
        }
    }
}

// A box-blurred, strengthened copy of the text's coverage in the glow colour.
std::shared_ptr<Image> halo(const Image& text, const GlowFilter& glow, int radius) {
    const int w = text.width(), h = text.height();
    std::vector<double> a(size_t(w) * h), tmp(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) a[size_t(y) * w + x] = Image::alpha(text.pixel(x, y)) / 255.0;
    auto blur = [&](int dx, int dy) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int sx = x + k * dx, sy = y + k * dy;
                    if (sx >= 0 && sx < w && sy >= 0 && sy < h) sum += a[size_t(sy) * w + sx];
                }
                tmp[size_t(y) * w + x] = sum / (2 * radius + 1);
            }
        a.swap(tmp);
    };
    blur(1, 0);
    blur(0, 1);
    auto out = std::make_shared<Image>(w, h, text.density());
    const uint8_t r = (glow.color >> 16) & 0xFF, g = (glow.color >> 8) & 0xFF, b = glow.color & 0xFF;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double v = std::min(1.0, a[size_t(y) * w + x] * glow.strength) * glow.alpha;
            out->setPixel(x, y, Image::pack(r, g, b, static_cast<uint8_t>(std::lround(v * 255))));
        }
    return out;
}

// The glyphs' coverage grown by `radius` pixels in every direction, in `color`. A square grows a pixel
// font's square strokes evenly.
std::shared_ptr<Image> rim(const Image& glyphs, uint32_t color, double alpha, int radius) {
    const int w = glyphs.width(), h = glyphs.height();
    std::vector<uint8_t> a(size_t(w) * h), tmp(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) a[size_t(y) * w + x] = Image::alpha(glyphs.pixel(x, y));
    auto grow = [&](int dx, int dy) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t m = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int sx = x + k * dx, sy = y + k * dy;
                    if (sx >= 0 && sx < w && sy >= 0 && sy < h) m = std::max(m, a[size_t(sy) * w + sx]);
                }
                tmp[size_t(y) * w + x] = m;
            }
        a.swap(tmp);
    };
    grow(1, 0);
    grow(0, 1);
    auto out = std::make_shared<Image>(w, h, glyphs.density());
    const uint8_t r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out->setPixel(x, y, Image::pack(r, g, b, static_cast<uint8_t>(std::lround(a[size_t(y) * w + x] * alpha))));
    return out;
}

// Takes the rim out of the glyphs' closed counters, the background no path from the picture's edge
// reaches: a rim there fills the hole of an o or a 0.
void openCounters(Image& rim, const Image& glyphs) {
    const int w = glyphs.width(), h = glyphs.height();
    auto open = [&](int x, int y) { return Image::alpha(glyphs.pixel(x, y)) < 128; };
    const std::vector<uint8_t> outside = OutsideRegion::of(w, h, open);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!outside[size_t(y) * w + x] && open(x, y)) rim.setPixel(x, y, 0);
}

// Relative luminance of an 0xRRGGBB colour, 0 black to 1 white.
double luminance(uint32_t rgb) {
    auto channel = [](uint32_t c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

// `top` drawn over `under`, both of one size.
void compose(Image& under, const Image& top) {
    for (int y = 0; y < under.height(); ++y)
        for (int x = 0; x < under.width(); ++x) {
            const uint32_t p = top.pixel(x, y);
            under.setPixel(x, y, over(under.pixel(x, y), Image::red(p), Image::green(p), Image::blue(p), Image::alpha(p)));
        }
}

}  // namespace

// The rim in whole pixels: a share of the stroke as it is drawn, in whole pixels too.
int TextField::rimPixels(double density) const {
    const long stroke = std::max(1L, std::lround(format_.size * density / kDotsPerEm));
    return std::max(1, int(std::floor(double(stroke) * outline_->ofStroke)));
}

double TextField::marginUnits() const {
    // The widest rim at any density: the stroke may round up by half a pixel.
    const double rim = outline_ ? std::ceil((format_.size / kDotsPerEm + 0.5) * outline_->ofStroke) : 0.0;
    return std::max(glow_ ? double(glow_->blur) : 0.0, rim);
}

void TextField::render() {
    layout();
    const double d = density_;
    const int margin = int(std::ceil(marginUnits() * d));
    // Laid out again at the rendered size: glyphs of a larger face are not exactly d times wider, and
    // the picture must hold all of them.
    const int size = std::max(1, int(std::lround(format_.size * d)));
    std::vector<int> widths;
    int blockWidth = 0, blockHeight = 0, skip = 0;
    if (format_.font) {
        skip = format_.font->lineSkip(size);
        lineWidths(size, widths);
        for (int lw : widths) blockWidth = std::max(blockWidth, lw);
        blockHeight = skip * (runs_.lines - 1) + format_.font->height(size);
    }
    const int w = (d == 1.0 ? int(std::ceil(textWidth_)) : blockWidth) + 2 * margin;
    const int h = (d == 1.0 ? int(std::ceil(textHeight_)) : blockHeight) + 2 * margin;
    auto image = std::make_shared<Image>(w, h, d);
    // Runs too dark to stand out from a dark rim get a light one.
    auto darkRuns = outline_ ? std::make_shared<Image>(w, h, d) : nullptr;
    bool anyDark = false;
    if (format_.font && w > 0 && h > 0) {
        int line = -1, px = 0;
        for (const TextRuns::Run& run : runs_.runs) {
            if (run.line != line) {  // a line starts at its alignment
                line = run.line;
                const int spare = blockWidth - widths[size_t(line)];
                px = margin + (format_.align == TextAlign::Center ? spare / 2 : format_.align == TextAlign::Right ? spare : 0);
            }
            const int py = margin + line * skip;
            const std::string_view text = runs_.text(run);
            auto glyphs = format_.font->render(text, size);
            blendGlyphs(*image, *glyphs, px, py, run.color);
            if (darkRuns && luminance(run.color) < kDarkText) {
                blendGlyphs(*darkRuns, *glyphs, px, py, run.color);
                anyDark = true;
            }
            px += format_.font->width(text, size);
        }
    }
    if (w > 0 && h > 0) {
        const std::shared_ptr<Image> glyphs = image;
        if (outline_) {
            const int radius = rimPixels(d);
            image = rim(*glyphs, outline_->color, outline_->alpha, radius);
            if (anyDark) compose(*image, *rim(*darkRuns, outline_->colorAroundDark, outline_->alpha, radius));
            openCounters(*image, *glyphs);
            compose(*image, *glyphs);
        }
        if (glow_ && glow_->blur > 0) {
            auto glowImage = halo(*glyphs, *glow_, int(std::ceil(glow_->blur * d)));
            compose(*glowImage, *image);
            image = glowImage;
        }
    }
    image_ = image;
    // Drawn in the rectangle the picture has at density 1, whatever density it was rendered at.
    const double margin1 = marginUnits();
    imageOffset_ = margin1;
    drawWidth_ = std::ceil(textWidth_) + 2 * margin1;
    drawHeight_ = std::ceil(textHeight_) + 2 * margin1;
    imageValid_ = true;
}

DrawContent TextField::content(double density) {
    // Held back, text keeps the density it has, 1 before it was ever drawn, and sharpens in a later frame.
    const double wanted = std::max(1.0, std::round(density * 4) / 4);
    if (!Bitmap::sharpeningHeld()) {
        if (wanted > density_) Bitmap::countSharpening();
        setDensity(wanted);
    }
    if (!imageValid_) render();
    return {image_.get(), -imageOffset_, -imageOffset_, true, nullptr, drawWidth_, drawHeight_};
}
