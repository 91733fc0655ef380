#pragma once
#include <memory>

#include "engine/gui/ItemDef.h"
#include "engine/sprites/Sprite.h"

// A panel's definition: the sprite it will show, handed over to the panel when it is made.
class PanelDef : public ItemDef {
public:
    std::unique_ptr<Sprite> spr;
};
