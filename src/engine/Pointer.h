#pragma once

// The one pointer of a game, polled: `left` while pressed, and the press and release edges, which live
// until the end of the frame in which they were seen (or an earlier clear()).
class Pointer {
public:
    bool left = false;
    bool leftDown = false;
    bool leftUp = false;
    double x = 0;  // logical units
    double y = 0;

    void keyDown(double px, double py);
    void keyUp(double px, double py);
    void move(double px, double py);
    void clear();
};
