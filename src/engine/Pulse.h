#pragma once

// A value that swings between two bounds, one step per frame: up until it is no longer below `high`,
// then down until it is no longer above `low`, and so on. The frame that turns does not move it.
class Pulse {
public:
    Pulse(double start, double lowBound, double highBound, double stepSize, bool startFalling = false)
        : value(start), falling(startFalling), low(lowBound), high(highBound), step(stepSize) {}

    double next() {
        if (!falling) {
            if (value < high)
                value += step;
            else
                falling = true;
        } else {
            if (value > low)
                value -= step;
            else
                falling = false;
        }
        return value;
    }

    double value;
    bool falling;
    double low;
    double high;
    double step;
};
