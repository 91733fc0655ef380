#pragma once

// The two green buttons in rows 13 to 15 that the lane games steer with, a white "<" on the left and a ">"
// on the right, a dark-green column between them.
class Grid;

class SideButtons {
public:
    static constexpr int TOP_ROW = 13;
    static void paint(Grid& grid);                         // as targets, at activation
    static void light(Grid& grid, bool left, bool right);  // colours at once: a lit button turns white
};
