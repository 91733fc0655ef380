/*
 * Turns pointer events into state to poll; clear() drops both edges but leaves the held state and
 * the position.
 */
#include "engine/Pointer.h"

void Pointer::keyDown(double px, double py) {
    // A repeated press while already held raises no new edge.
    if (!left) leftDown = true;
    left = true;
    x = px;
    y = py;
}

void Pointer::keyUp(double px, double py) {
    left = false;
    leftUp = true;
    x = px;
    y = py;
}

void Pointer::move(double px, double py) {
    x = px;
    y = py;
}

void Pointer::clear() {
    leftDown = false;
    leftUp = false;
}
