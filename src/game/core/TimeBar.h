#pragma once
#include "engine/Pulse.h"

class Grid;

// The time bar: the nine cells of row 0, each worth 1/9. The shown value follows the set one smoothly;
// changes blink the cells they cross (white when filling, red when draining).
class TimeBar {
public:
    explicit TimeBar(Grid& grid) : grid_(grid) {}

    void setProgressBarSize(double size);
    double getProgressBarSize() const { return value; }
    void addProgressBarSize(double change);
    void update();
    void drawBarSize();

    double value = 0;
    double prevValue = 0;
    bool isUse = false;
    Pulse pulse{1, 0.8, 1, 0.005, true};

private:
    Grid& grid_;  // drawn in its top row
};
