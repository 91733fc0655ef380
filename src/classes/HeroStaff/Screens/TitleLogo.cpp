#include "TitleLogo.h"

#include "DefsGame.h"
#include "Room.h"

// Lower-case z, u, b and o, four rows tall; the letters interlock so that a dark cell or a corner
// separates each from the next.
//   col 1 2 3 4 5 6 7
//   r1  z z . . b . .
//   r2  . z u . b . .
//   r3  z . u . b o o
//   r4  z z u u b o o  (o: a small ring drawn with its corner cells)
const std::array<TitleLogo::Cell, 24> TitleLogo::CELLS = {{
    {1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 3, 0}, {1, 4, 0}, {2, 4, 0},
    {3, 2, 1}, {3, 3, 1}, {3, 4, 1}, {4, 4, 1}, {4, 3, 1}, {4, 2, 1},
    {5, 1, 2}, {5, 2, 2}, {5, 3, 2}, {5, 4, 2}, {6, 3, 2}, {6, 4, 2},
    {7, 1, 3}, {7, 2, 3}, {7, 3, 3}, {7, 4, 3}, {6, 1, 3}, {6, 2, 3},
}};

TitleLogo::TitleLogo()
    : effects{ColorMoveEffect(1, 0, 0), ColorMoveEffect(0.75, 0, 0), ColorMoveEffect(0.5, 0, 0), ColorMoveEffect(0.25, 0, 0)} {}

void TitleLogo::updateZubo() {
    for (ColorMoveEffect& e : effects) e.update();
}

void TitleLogo::drawZubo() {
    for (const Cell& c : CELLS) {
        const ColorMoveEffect& e = effects[size_t(c.letter)];
        DefsGame::room->setColor(c.x, c.y, e.red, e.green, e.blue);
    }
}
