#pragma once

// Where the 360 x 640 logical screen lies in an output of some size: scaled to fit, aspect kept, centred.
// The renderer draws through it and the window host maps pointer positions back through it, so the two
// always agree.
struct Letterbox {
    double scale = 1.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    static Letterbox fit(int outputWidth, int outputHeight, int logicalWidth = 360, int logicalHeight = 640);
    double toLogicalX(double px) const { return (px - offsetX) / scale; }
    double toLogicalY(double py) const { return (py - offsetY) / scale; }
};
