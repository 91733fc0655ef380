#pragma once
#include "engine/Defs.h"

// The game's timer: adds one frame's time per tick and fires on the first tick at which it has reached its
// delay, then restarts from 0, dropping the excess (so 0.05 s fires every 3 frames and 0.5 s every 31).
class FrameTimer {
public:
    explicit FrameTimer(double seconds = 0) : delay(seconds) {}

    bool tick() {
        time += Defs::timeStep;
        if (time < delay) return false;
        time = 0;
        return true;
    }
    void reset() { time = 0; }

    double time = 0;
    double delay;
};
