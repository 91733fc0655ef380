/*
 * Steps four colour effects, one a letter, and paints each cell from the effect its letter
 * indexes; the differing starting values set the letters apart.
 */
#include "game/screens/TitleLogo.h"

#include "game/core/DefsGame.h"
#include "game/core/Grid.h"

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
