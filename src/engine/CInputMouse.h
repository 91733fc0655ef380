#pragma once

// The one pointer, polled: `left` while pressed, and the press and release edges, which live until the end
// of the frame in which they were seen (or an earlier clear()).
class CInputMouse {
public:
    static inline bool left = false;
    static inline bool leftDown = false;
    static inline bool leftUp = false;
    static inline double x = 0;  // logical units
    static inline double y = 0;

    static void keyDown(double px, double py);
    static void keyUp(double px, double py);
    static void move(double px, double py);
    static void clear();
    static void reset();  // a fresh process: released, no edges
};
