#pragma once
#include "game/core/GridSize.h"

// A block of cells, columns and rows inclusive; the whole grid by default.
struct CellArea {
    int firstColumn = 0;
    int firstRow = 0;
    int lastColumn = kGridColumns - 1;
    int lastRow = kGridRows - 1;
};

// The two greys of a checkerboard: `even` on the cells whose column + row + phase is even. A phase that
// steps every frame makes the board scroll.
struct Checkerboard {
    double even;
    double odd;

    constexpr double grey(int column, int row, int phase = 0) const { return (column + row + phase) % 2 == 0 ? even : odd; }
};
