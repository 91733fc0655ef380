/*
 * Keeps the time as a fraction from 0 to 1 and paints it across the top row. add and set change
 * value, update moves shown towards it, and draw sets target colours from shown, while add writes
 * its blink straight into the current colours.
 */
#include "game/core/TimeBar.h"

#include <algorithm>
#include <cmath>

#include "game/core/DefsGame.h"
#include "game/core/Grid.h"

namespace {
constexpr int kCells = kGridColumns;  // the whole of row 0
constexpr double kChaseStep = 0.033;  // how far the trailing value moves towards the bar's value a frame
}  // namespace

// Both values jump together, so there is no blink and no chase.
void TimeBar::set(double size) {
    value = std::clamp(size, 0.0, 1.0);
    shown = value;
}

void TimeBar::add(double change) {
    value += change;
    if (value >= 1) {
        value = 1;
        // Filling up completely skips the chase and leaves no cells to blink.
        shown = 1;
    }
    value = std::max(value, 0.0);
    if (value > shown) {
        for (int c = int(std::floor(shown * kCells)); c < int(std::ceil(value * kCells)); ++c) grid_.setColor(c, 0, 1, 1, 1);
    } else {
        // A drop from 1 to 0.7 spans 6.3 to 9 and reddens cells 6, 7 and 8.
        for (int c = int(std::floor(value * kCells)); c < int(std::ceil(shown * kCells)); ++c) grid_.setColor(c, 0, 1, 0, 0);
    }
}

void TimeBar::update() {
    if (!inUse) return;
    if (shown < value)
        shown = std::min(value, shown + kChaseStep);
    else if (shown > value)
        shown = std::max(value, shown - kChaseStep);
    pulse.next();
}

void TimeBar::draw() {
    if (!inUse) return;
    const int n = int(std::ceil(shown * kCells));
    for (int c = 0; c < kCells; ++c) {
        if (c < n) {
            double green = pulse.value;
            // At 0.5 the bar covers 4.5 cells, so cell 4 gets half the green. A full bar is
            // excluded because its fraction is 0 and would blacken the last cell.
            if (c == n - 1 && shown < 1) {
                double whole = 0;
                green *= std::modf(shown * kCells, &whole);
            }
            grid_.setCellTargetColor(c, 0, 0, green, 0);
        } else {
            const double g = DefsGame::menuBoard.grey(c, 0);  // an empty cell shows the screens' background
            grid_.setCellTargetColor(c, 0, g, g, g);
        }
    }
}
