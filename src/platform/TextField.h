#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DisplayObject.h"
#include "platform/TextMarkup.h"

class Font;
class Image;

enum class TextAlign { Left, Center, Right };

// Font, size and paragraph alignment of a text.
struct TextFormat {
    Font* font = nullptr;
    int size = 12;
    TextAlign align = TextAlign::Left;
};

// A soft halo around the glyphs.
struct GlowFilter {
    uint32_t color = 0xFFFFFF;
    double alpha = 1.0;
    int blur = 6;           // radius in logical units
    double strength = 2.0;  // how far the halo's opacity is pushed toward full
};

// A rim around the glyphs, so a text reads over bright cells as well as over dark ones: dark around
// light text, light around dark text. It lies outside the glyphs only, never in their closed counters.
struct OutlineFilter {
    uint32_t color = 0x000000;
    uint32_t colorAroundDark = 0xFFFFFF;  // around dark grey text, which a dark rim would not lift
    double alpha = 0.9;
    double ofStroke = 0.5;  // width as a share of the glyphs' stroke, at least one pixel
};

// Plain or marked-up text in one font, sized to its content with the left edge fixed. The picture is rendered
// again only when the text, colour, format or glow change.
class TextField : public DisplayObject {
public:
    TextField();
    ~TextField() override;

    void setFormat(const TextFormat& format);
    const TextFormat& format() const { return format_; }
    void setText(const std::string& text);
    void setHtmlText(const std::string& markup);
    const std::string& source() const { return source_; }  // as given, tags included
    bool isHtml() const { return html_; }
    std::string text() const;  // what a reader sees

    uint32_t textColor() const { return textColor_; }
    void setTextColor(uint32_t rgb);
    void setGlow(std::optional<GlowFilter> glow);
    void setOutline(std::optional<OutlineFilter> outline);
    const std::optional<OutlineFilter>& outline() const { return outline_; }

    double textWidth();
    double textHeight();
    // How far below the top the glyphs' ink is centred: marks like "<" sit lower in the line than its middle.
    double inkMiddle();
    double width() { return textWidth() * scaleX; }
    double height() { return textHeight() * scaleY; }

    // Pixels per logical unit of the rendered picture; a sharper screen asks for more.
    void setDensity(double density);

    DrawContent content(double density) override;

private:
    void changed();
    void layout();
    void render();
    double marginUnits() const;  // room around the glyphs for the glow or the outline
    int rimPixels(double density) const;

    TextFormat format_;
    std::string source_;
    bool html_ = false;
    uint32_t textColor_ = 0x000000;
    std::optional<GlowFilter> glow_;
    std::optional<OutlineFilter> outline_;
    double density_ = 1.0;

    // Widths of each line at a size, into `into` (reused storage).
    void lineWidths(int size, std::vector<int>& into);

    bool layoutValid_ = false;
    bool imageValid_ = false;
    TextRuns runs_;
    std::vector<int> lineWidths_;
    double textWidth_ = 0.0;
    double textHeight_ = 0.0;
    std::optional<double> inkMiddle_;
    std::shared_ptr<Image> image_;
    double imageOffset_ = 0.0;  // the glow's or the outline's margin
    double drawWidth_ = 0.0;    // the logical rectangle drawn
    double drawHeight_ = 0.0;
};
