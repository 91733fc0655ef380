#pragma once
#include <memory>

#include "engine/gui/Item.h"
#include "engine/sprites/Sprite.h"

class SpriteList;
class PanelDef;

// A GUI item that shows one sprite, which it owns.
class Panel : public Item {
public:
    Panel(PanelDef& def, SpriteList& sprites);  // takes the definition's sprite
    ~Panel() override;

    void setPosition(double px, double py) override;
    void show(bool on) override;
    void destroy() override;

    Sprite* spr() const { return spr_.get(); }

private:
    std::unique_ptr<Sprite> spr_;
    SpriteList& sprites_;
};
