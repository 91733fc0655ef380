#pragma once
#include <memory>

#include "engine/bmp/Bmp.h"
#include "engine/gui/Item.h"

class BmpAnimationManager;
class PanelDef;

// A GUI item that shows one sprite, which it owns.
class Panel : public Item {
public:
    Panel(PanelDef& def, BmpAnimationManager& sprites);  // takes the definition's sprite
    ~Panel() override;

    void setPosition(double px, double py) override;
    void show(bool on) override;
    void destroy() override;

    Bmp* spr() const { return spr_.get(); }

private:
    std::unique_ptr<Bmp> spr_;
    BmpAnimationManager& sprites_;
};
