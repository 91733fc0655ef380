/*
 * Creates the screens' labels and keeps the coin counter within its space, in the order text,
 * size, position, because the right-hand anchor depends on the final width.
 */
#include "game/screens/ScreenLabels.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/Gui.h"
#include "engine/Utils.h"
#include "game/core/DefsGame.h"
#include "game/core/GridSize.h"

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

namespace {
// The coin cell is column 1; the counter keeps its rim off it.
constexpr double kCoinsLeft = 2 * kCellSize + 2;

// The largest size up to `format`'s at which the text is at most `room` wide.
void fit(TextField& txt, const TextFormat& format, double room) {
    // Starts again from the full size, so a total that has become shorter grows back.
    TextFormat sized = txt.format();
    sized.size = format.size;
    if (txt.format().size != sized.size) txt.setFormat(sized);
    const double width = txt.textWidth();
    if (width <= room) return;
    // A proportional first guess: size 40 at width 100 in a room of 74 gives 29. Width need not
    // scale exactly with size, so the loop then goes down one size at a time and stops at 1 even
    // if that is still too wide.
    sized.size = std::max(1, int(std::floor(format.size * room / width)));
    for (;; --sized.size) {
        txt.setFormat(sized);
        if (sized.size == 1 || txt.textWidth() <= room) return;
    }
}
}  // namespace

void ScreenLabels::setCoins(Label* label, int coins, const TextFormat& format, double px, double py) {
    label->setText(coinsText(coins), true);
    fit(*label->txt, format, px - kCoinsLeft);
    label->setPosition(px, py);
}
