/*
 * Moves the sprite out of the definition, then keeps the sprite list and the display layer in step
 * whenever visibility changes. The sprite list must outlive the panel, since destruction still
 * calls it.
 */
#include "engine/gui/Panel.h"

#include "engine/gui/PanelDef.h"
#include "engine/sprites/SpriteList.h"

Panel::Panel(PanelDef& def, SpriteList& sprites) : Item(def), spr_(std::move(def.spr)), sprites_(sprites) {}

Panel::~Panel() { destroy(); }

void Panel::setPosition(double px, double py) {
    if (spr_) spr_->setPosition(px, py);
}

void Panel::show(bool on) {
    if (visible == on || !spr_) return;
    visible = on;
    if (on) {
        sprites_.addToDrawArr(spr_.get());
        if (parentFrame) parentFrame->addChild(spr_.get());
    } else {
        sprites_.hide(spr_.get());
        if (spr_->parent()) spr_->parent()->removeChild(spr_.get());
    }
}

void Panel::destroy() {
    // The destructor calls this again after an explicit destroy, and then finds no sprite left.
    if (!spr_) return;
    show(false);
    spr_->destroy();
    spr_.reset();
}
