/*
 * Turns pointer events into a held state, edges and a position.
 */
#include "engine/CInputMouse.h"

void CInputMouse::keyDown(double px, double py) {
    // A second press without a release makes no new edge.
    if (!left) leftDown = true;
    left = true;
    x = px;
    y = py;
}

void CInputMouse::keyUp(double px, double py) {
    left = false;
    leftUp = true;
    x = px;
    y = py;
}

void CInputMouse::move(double px, double py) {
    x = px;
    y = py;
}

void CInputMouse::clear() {
    leftDown = false;
    leftUp = false;
}
