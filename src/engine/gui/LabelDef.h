#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/gui/ItemDef.h"
#include "platform/TextField.h"

// A label's definition. `anchor` places the anchor (0 centre, 1 left edge, 2 right edge); `lineAlign`
// aligns the lines inside the block (0 centred, 1 left, 2 right).
class LabelDef : public ItemDef {
public:
    LabelDef();

    std::string text;
    bool html = false;
    std::optional<GlowFilter> glow;
    // Every label stands on cells that may be bright, so by default it has a dark rim.
    std::optional<OutlineFilter> outline = OutlineFilter{};
    const TextFormat* format = nullptr;  // none: the GUI's button format
    uint32_t color = 0xFFFFFFFF;
    unsigned anchor = 0;
    unsigned lineAlign = 1;
};
