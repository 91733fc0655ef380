/*
 * Draws both buttons from one character map, so their shape is changed in a single place. paint
 * has to come first, because light leaves the gap column as it finds it.
 */
#include "game/minigames/common/SideButtons.h"

#include <array>
#include <string_view>

#include "game/core/DefsGame.h"
#include "game/core/Grid.h"

namespace {
// g green, W the white arrow cells, d the dark-green gap.
constexpr std::array<std::string_view, 3> kButtons{"ggWgdgWgg", "gWggdggWg", "ggWgdgWgg"};
// Base colour of the button cells, used by paint and restored by light when a button goes out.
constexpr double kGreen[3] = {0.3, 0.7, 0.3};
constexpr double kGap[3] = {0.2, 0.6, 0.2};
}  // namespace

void SideButtons::paint(Grid& grid) {
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < kGridColumns; ++x) {
            const char cell = kButtons[size_t(row)][size_t(x)];
            const double* c = cell == 'd' ? kGap : kGreen;
            if (cell == 'W')
                grid.setCellTargetColor(x, TOP_ROW + row, 1, 1, 1);
            else
                grid.setCellTargetColor(x, TOP_ROW + row, c[0], c[1], c[2]);
        }
}

void SideButtons::light(Grid& grid, bool left, bool right) {
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < kGridColumns; ++x) {
            const char cell = kButtons[size_t(row)][size_t(x)];
            if (cell == 'd') continue;
            // Column 4 is the gap, so x < 4 is the left button. With only left set, row 0 turns
            // columns 0 to 3 white, leaves 4 alone, and makes 5, 7 and 8 green around the white
            // arrow cell 6.
            if (cell == 'W' || (x < 4 ? left : right))
                grid.setColor(x, TOP_ROW + row, 1, 1, 1);  // green plus 0.7, clamped
            else
                grid.setColor(x, TOP_ROW + row, kGreen[0], kGreen[1], kGreen[2]);
        }
}
