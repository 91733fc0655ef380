#include "game/screens/ScreenLabels.h"

#include "engine/gui/Gui.h"
#include "engine/Utils.h"
#include "game/core/DefsGame.h"

Label* ScreenLabels::add(Gui& gui, const std::string& text, bool html, const TextFormat& format, unsigned anchor, double px, double py) {
    LabelDef def;
    def.text = text;
    def.html = html;
    def.format = &format;
    def.color = 0xFFFFFF;
    def.anchor = anchor;
    def.lineAlign = 0;
    return gui.addLabel(def, px, py);
}

std::string ScreenLabels::coinsText(int coins) {
    return "<font color='#ffffff'>X</font><font color='#ffff00'>" + Utils::getPriceString(coins) + "</font>";
}

void ScreenLabels::setCoins(Label* label, int coins, double px, double py) {
    label->setText(coinsText(coins), true);
    label->setPosition(px, py);
}
