/*
 * Builds and steps the hint label without keeping any state of its own: the label pointer stays
 * with the calling game. Apart from add, the functions accept a null label, so a game that shows
 * no hint can call them unconditionally.
 */
#include "game/minigames/common/DirectionHint.h"

#include <algorithm>

#include "engine/Defs.h"
#include "engine/gui/Gui.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"

Label* DirectionHint::add(GameContext& ctx, double px, double py) {
    LabelDef def;
    def.parentFrame = &ctx.layers.objects;
    def.group = Defs::GS_NONE;
    def.format = &ctx.text.normal;
    def.color = 0xFFFFFF;
    def.anchor = 0;
    def.lineAlign = 0;
    def.text = "<          >";  // ten spaces: the signs stand left and right of the creature
    Label* hint = ctx.gui.addLabel(def, px, py);
    hint->show(true);
    hint->txt->alpha = 0;
    return hint;
}

void DirectionHint::place(Label* hint, double px, double py) {
    if (hint) hint->setPosition(px, py);
}

void DirectionHint::fadeIn(Label* hint) {
    // The minimum cuts the last step short, so alpha ends at exactly 1.
    if (hint && hint->txt->alpha < 1) hint->txt->alpha = std::min(1.0, hint->txt->alpha + DefsGame::CHANGE_COLOR_SPEED);
}

void DirectionHint::fadeOut(Label* hint) {
    if (hint) hint->txt->alpha = std::max(0.0, hint->txt->alpha - DefsGame::CHANGE_COLOR_SPEED);
}

// The pointer comes by reference and is nulled, so a second call returns at once.
void DirectionHint::remove(Gui& gui, Label*& hint) {
    if (!hint) return;
    hint->show(false);
    gui.removeItem(hint);
    hint = nullptr;
}
