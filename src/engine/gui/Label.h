#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/gui/Item.h"
#include "platform/TextField.h"

class LabelDef;

// A GUI item showing one text in the game font, anchored at a point: its horizontal alignment decides
// which part of the text sits on the anchor; the anchor's y is always the text's vertical middle.
class Label : public Item {
public:
    explicit Label(const LabelDef& def);
    ~Label() override;

    void setPosition(double px, double py) override;
    void setText(const std::string& text, bool markup = false);
    void show(bool on) override;
    void raise();  // a shown label's text over everything its layer has been given since
    void destroy() override;

    std::unique_ptr<TextField> txt;
    bool html;

private:
    double startX_ = 0, startY_ = 0;
    uint32_t color_;
    std::optional<GlowFilter> glow_;
    unsigned allign_;
    unsigned allignLocal_;
};
