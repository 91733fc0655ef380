#pragma once
#include <array>
#include <string_view>

#include "engine/sprites/ColorMoveEffect.h"

class Grid;

// The game's name in cells across rows 1 to 4, each letter in its own cycling colour. Shared by the menu
// and the settings screen; each keeps its own four colours.
class TitleLogo {
public:
    struct Cell {
        int x, y, letter;  // letter: 0 z, 1 u, 2 b, 3 o
    };

    static constexpr int kFirstRow = 1;
    static constexpr std::string_view kLetters = "zubo";
    // The letters one character a cell, '.' left dark. The counters of u, b and o need three columns
    // each, so in nine columns u's right stem is b's stem and b's bowl ends on o's left point; the
    // rounded b, u and the diamond o keep the letters apart everywhere else.
    static constexpr std::array<std::string_view, 4> kPicture = {
        "zz..b....",
        ".zu.bb.o.",
        "z.u.b.o.o",
        "zz.ubb.o.",
    };
    static constexpr int kCellCount = [] {
        int n = 0;
        for (std::string_view row : kPicture)
            for (char c : row) n += c != '.';
        return n;
    }();
    static constexpr std::array<Cell, kCellCount> CELLS = [] {
        std::array<Cell, kCellCount> cells{};
        int i = 0;
        for (int y = 0; y < int(kPicture.size()); ++y)
            for (int x = 0; x < int(kPicture[size_t(y)].size()); ++x)
                if (const char c = kPicture[size_t(y)][size_t(x)]; c != '.')
                    cells[size_t(i++)] = {x, kFirstRow + y, int(kLetters.find(c))};
        return cells;
    }();

    TitleLogo();
    void updateZubo();  // one step of the four colours
    void drawZubo(Grid& grid) const;  // paints the letters' cells at once
    void animate(Grid& grid) {        // a frame of the title: a colour step, then the paint
        updateZubo();
        drawZubo(grid);
    }

    std::array<ColorMoveEffect, 4> effects;
};
