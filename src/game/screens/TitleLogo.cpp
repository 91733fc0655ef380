#include "game/screens/TitleLogo.h"

#include "game/core/DefsGame.h"
#include "game/core/Grid.h"

// Lower-case z, u, b and o in seven columns. Four letters side by side need nine, so they interlock:
// u sits under the diagonal of z in z's own column and borrows the stem of b, and o hops up beside
// the ascender of b, touching its bowl only at a corner, so it still reads as a letter of its own.
//   z z . b . o o
//   . z . b . o o
//   z u . b b . .
//   z u u b b . .
const std::array<TitleLogo::Cell, 18> TitleLogo::CELLS = {{
    {1, 1, 0}, {2, 1, 0}, {4, 1, 2}, {6, 1, 3}, {7, 1, 3}, {2, 2, 0}, {4, 2, 2}, {6, 2, 3}, {7, 2, 3}, {1, 3, 0}, {2, 3, 1}, {4, 3, 2}, {5, 3, 2}, {1, 4, 0}, {2, 4, 1}, {3, 4, 1}, {4, 4, 2}, {5, 4, 2},
}};

TitleLogo::TitleLogo()
    : effects{ColorMoveEffect(1, 0, 0), ColorMoveEffect(0.75, 0, 0), ColorMoveEffect(0.5, 0, 0), ColorMoveEffect(0.25, 0, 0)} {}

void TitleLogo::updateZubo() {
    for (ColorMoveEffect& e : effects) e.update();
}

void TitleLogo::drawZubo(Grid& grid) const {
    for (const Cell& c : CELLS) {
        const ColorMoveEffect& e = effects[size_t(c.letter)];
        grid.setColor(c.x, c.y, e.red, e.green, e.blue);
    }
}
