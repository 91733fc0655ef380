/*
 * Shows a value from 0 to 1 as nine cells in the room's top row. A change flashes the cells it
 * covers at once, while the drawn length, prevValue, follows the value by a small step per update.
 */
#include "game/core/LocalProgressBar.h"

#include <algorithm>
#include <cmath>

#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/Room.h"

namespace {
constexpr double kChaseStep = 0.033;  // how far the trailing value moves towards the bar's value a frame
}  // namespace

void LocalProgressBar::setProgressBarSize(double size) {
    value = std::clamp(size, 0.0, 1.0);
    prevValue = value;
}

void LocalProgressBar::addProgressBarSize(double change) {
    value += change;
    // Reaching full also completes the trailing value, so both loops below would start at cell 9
    // and nothing flashes.
    if (value >= 1) {
        value = 1;
        prevValue = 1;
    }
    value = std::max(value, 0.0);
    if (value > prevValue) {
        // A rise from 0.5 to 0.7 covers 4.5 to 6.3 cells, so cells 4, 5 and 6 turn white.
        for (int c = int(std::floor(prevValue * 9)); c < int(std::ceil(value * 9)); ++c) ctx_.room->setColor(c, 0, 1, 1, 1);
    } else {
        for (int c = int(std::floor(value * 9)); c < int(std::ceil(prevValue * 9)); ++c) ctx_.room->setColor(c, 0, 1, 0, 0);
    }
}

void LocalProgressBar::update() {
    if (!isUse) return;
    if (prevValue < value)
        prevValue = std::min(value, prevValue + kChaseStep);
    else if (prevValue > value)
        prevValue = std::max(value, prevValue - kChaseStep);
    pulse.next();
}

void LocalProgressBar::drawBarSize() {
    if (!isUse) return;
    const int n = int(std::ceil(prevValue * 9));
    for (int c = 0; c < 9; ++c) {
        if (c < n) {
            double green = pulse.value;
            if (c == n - 1 && prevValue < 1) {
                double whole = 0;
                // The last cell is dimmed by the part of it that is filled: 0.5 gives 4.5 cells,
                // so cell 4 gets half the green.
                green *= std::modf(prevValue * 9, &whole);
            }
            ctx_.room->setCellTargetColor(c, 0, 0, green, 0);
        } else {
            const double g = c % 2 == 0 ? 0 : 0.05;
            ctx_.room->setCellTargetColor(c, 0, g, g, g);
        }
    }
}
