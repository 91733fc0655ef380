#pragma once
#include <array>

#include "engine/Color.h"
#include "game/core/Checkerboard.h"

class Grid;

// The game's constants, the palette and the two background painters.
class DefsGame {
public:
    static constexpr double CHANGE_COLOR_SPEED = 0.033;
    static constexpr int LEVELS_COUNT = 7;
    static constexpr int MAX_COINS = 2147483647;  // the total stops here rather than wrapping
    static constexpr int GAME_START = 1;
    static constexpr int GAME_CLOSING = 1000;

    static const std::array<Color, 12> allColors;
    static constexpr Checkerboard menuBoard{0, 0.05};  // the screens' background
    static constexpr Checkerboard gameBoard{0, 0.06};  // the mini-games' field

    static void drawBackgroundMenu(Grid& grid);
    static void drawBackground(Grid& grid, bool instant = false, int phase = 0, int firstColumn = 0, int firstRow = 1,
                               int lastColumn = 8, int lastRow = 15);
};
