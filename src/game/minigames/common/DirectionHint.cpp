#include "game/minigames/common/DirectionHint.h"

#include <algorithm>

#include "engine/Defs.h"
#include "engine/gui/GUIInterface.h"
#include "game/core/DefsGame.h"
#include "game/Main.h"

Label* DirectionHint::add(double px, double py) {
    LabelDef def;
    def.parentFrame = Defs::OBJECTS;
    def.group = Defs::GS_NONE;
    def.format = &Defs::main->formatSize1;
    def.color = 0xFFFFFF;
    def.allign = 0;
    def.allignLocal = 0;
    def.text = "<          >";  // ten spaces: the signs stand left and right of the creature
    Label* hint = Defs::gui->addLabel(def, px, py);
    hint->show(true);
    hint->txt->alpha = 0;
    return hint;
}

void DirectionHint::place(Label* hint, double px, double py) {
    if (hint) hint->setPosition(px, py);
}

void DirectionHint::fadeIn(Label* hint) {
    if (hint && hint->txt->alpha < 1) hint->txt->alpha = std::min(1.0, hint->txt->alpha + DefsGame::CHANGE_COLOR_SPEED);
}

void DirectionHint::fadeOut(Label* hint) {
    if (hint) hint->txt->alpha = std::max(0.0, hint->txt->alpha - DefsGame::CHANGE_COLOR_SPEED);
}

void DirectionHint::remove(Label*& hint) {
    if (!hint) return;
    hint->show(false);
    Defs::gui->removeItem(hint);
    hint = nullptr;
}
