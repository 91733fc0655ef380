#pragma once
#include <array>

#include "engine/sprites/ColorMoveEffect.h"

class Grid;

// The game's name in cells, rows 1 to 4 within columns 1 to 7, each letter in its own cycling colour.
// Shared by the menu and the settings screen; each keeps its own four colours.
class TitleLogo {
public:
    struct Cell {
        int x, y, letter;
    };
    static const std::array<Cell, 18> CELLS;

    TitleLogo();
    void updateZubo();  // one step of the four colours
    void drawZubo(Grid& grid) const;  // paints the letters' cells at once
    void animate(Grid& grid) {        // a frame of the title: a colour step, then the paint
        updateZubo();
        drawZubo(grid);
    }

    std::array<ColorMoveEffect, 4> effects;
};
