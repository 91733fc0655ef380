/*
 * Sets up a text field from a definition, places it around an anchor point and shows it by
 * attaching it to the layer. Text is measured in setPosition alone, so after setText changes the
 * width the caller must position the label again to keep it anchored. Neither may be called after
 * destroy, which frees the field.
 */
#include "engine/gui/Label.h"

#include "engine/gui/LabelDef.h"

namespace {
TextAlign paragraph(unsigned lineAlign) {
    switch (lineAlign) {
        case 0: return TextAlign::Center;
        case 2: return TextAlign::Right;
        default: return TextAlign::Left;
    }
}
}  // namespace

// The mask keeps the low 24 bits of the colour, so the default 0xFFFFFFFF becomes 0xFFFFFF.
Label::Label(const LabelDef& def)
    : Item(def), txt(std::make_unique<TextField>()), html(def.html), color_(def.color & 0xFFFFFF), glow_(def.glow),
      allign_(def.anchor), allignLocal_(def.lineAlign) {
    // A copy, because the alignment set next is this label's own and the definition's format may
    // be shared.
    TextFormat format = def.format ? *def.format : TextFormat{};
    format.align = paragraph(allignLocal_);
    txt->setFormat(format);
    txt->setTextColor(color_);
    if (html)
        txt->setHtmlText(def.text);
    else
        txt->setText(def.text);
    txt->setGlow(glow_);
    txt->setOutline(def.outline);
}

Label::~Label() = default;

void Label::setPosition(double px, double py) {
    startX_ = px;
    startY_ = py;
    const double w = txt->textWidth() * txt->scaleX, h = txt->textHeight() * txt->scaleY;
    // For a text 100 wide and px 200, x becomes 200 in case 1, 100 in case 2 and 150 otherwise.
    switch (allign_) {
        case 1: txt->x = px; break;
        case 2: txt->x = px - w; break;
        default: txt->x = px - w / 2; break;
    }
    txt->y = py - h / 2;
}

void Label::setText(const std::string& text, bool markup) {
    if (markup)
        txt->setHtmlText(text);
    else
        txt->setText(text);
}

void Label::show(bool on) {
    if (visible == on || !txt) return;
    visible = on;
    if (on) {
        if (parentFrame) parentFrame->addChild(txt.get());
    } else if (txt->parent()) {
        txt->parent()->removeChild(txt.get());
    }
}

void Label::raise() {
    if (visible && txt && txt->parent()) txt->parent()->addChild(txt.get());
}

void Label::destroy() {
    // Detaches the text while it still exists; once txt is null, show returns at once.
    show(false);
    txt.reset();
}
