#include "game/screens/ScreenLabels.h"

#include "engine/gui/GUIInterface.h"
#include "engine/Utils.h"
#include "game/core/DefsGame.h"

Label* ScreenLabels::add(GUIInterface& gui, const std::string& text, bool html, const TextFormat& format, unsigned allign, double px, double py) {
    LabelDef def;
    def.text = text;
    def.html = html;
    def.format = &format;
    def.color = 0xFFFFFF;
    def.allign = allign;
    def.allignLocal = 0;
    return gui.addLabel(def, px, py);
}

std::string ScreenLabels::coinsText(int coins) {
    return "<font color='#ffffff'>X</font><font color='#ffff00'>" + Utils::getPriceString(coins) + "</font>";
}

void ScreenLabels::setCoins(Label* label, int coins, double px, double py) {
    label->setText(coinsText(coins), true);
    label->setPosition(px, py);
}
