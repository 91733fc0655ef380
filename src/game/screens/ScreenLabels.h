#pragma once
#include <string>

#include "platform/TextField.h"

class Gui;
class Label;

// The labels the screens make: white, lines centred, on the objects layer, shown by their owner.
class ScreenLabels {
public:
    static Label* add(Gui& gui, const std::string& text, bool html, const TextFormat& format, unsigned anchor, double px, double py);
    // The coin counter: a white X and the total in yellow, its right end anchored again at (px, py). A total
    // too long for the room right of the coin cell is set smaller than `format` until it fits.
    static void setCoins(Label* label, int coins, const TextFormat& format, double px, double py);
    static std::string coinsText(int coins);
};
