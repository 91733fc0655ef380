#pragma once
#include "engine/Pulse.h"

class Grid;

// The time bar: the nine cells of row 0, each worth 1/9. The shown value follows the set one smoothly;
// changes blink the cells they cross (white when filling, red when draining).
class TimeBar {
public:
    explicit TimeBar(Grid& grid) : grid_(grid) {}

    void set(double size);
    void add(double change);
    void update();
    void draw();

    double value = 0;
    double shown = 0;
    bool inUse = false;
    Pulse pulse{1, 0.8, 1, 0.005, true};

private:
    Grid& grid_;  // drawn in its top row
};
