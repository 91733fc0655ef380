#pragma once
#include <cstdint>

#include "engine/Defs.h"

class DisplayObject;

// The fields every GUI item is made from: its group mask and its layer.
class ItemDef {
public:
    ItemDef() = default;
    virtual ~ItemDef() = default;
    ItemDef(const ItemDef&) = default;
    ItemDef& operator=(const ItemDef&) = default;

    uint32_t group = Defs::GS_NONE;
    DisplayObject* parentFrame = nullptr;  // none: the GUI's objects layer
};
