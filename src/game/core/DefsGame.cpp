/*
 * Holds the palette and paints the grid, or a block of it, with one of two checkerboards through
 * Grid::paint().
 */
#include "game/core/DefsGame.h"

#include "game/core/Grid.h"

// Overlay picks a colour with randomRound(11), which is tied to the twelve entries here.
const std::array<Color, 12> DefsGame::allColors = {
    Color(1, 1, 0),       Color(0.98, 0.5, 0), Color(0, 0.6, 1),    Color(0.64, 0, 0.98),
    Color(1, 0.16, 0.74), Color(0.38, 0.75, 0), Color(0, 1, 0.97),  Color(0.65, 0, 0),
    Color(0, 0.6, 0.6),   Color(1, 0.34, 0.25), Color(0.65, 0.1, 0), Color(0.73, 0, 0.55),
};

void DefsGame::drawBackgroundMenu(Grid& grid) { grid.paint(menuBoard); }

void DefsGame::drawBackground(Grid& grid, bool instant, int phase, int firstColumn, int firstRow, int lastColumn,
                              int lastRow) {
    grid.paint(gameBoard, {firstColumn, firstRow, lastColumn, lastRow}, phase, instant);
}
