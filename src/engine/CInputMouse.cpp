#include "engine/CInputMouse.h"

#include "engine/Defs.h"

void CInputMouse::keyDown(double px, double py) {
    if (!left) leftDown = true;
    left = true;
    x = px - Defs::x;
    y = py - Defs::y;
}

void CInputMouse::keyUp(double px, double py) {
    left = false;
    leftUp = true;
    x = px - Defs::x;
    y = py - Defs::y;
}

void CInputMouse::move(double px, double py) {
    x = px - Defs::x;
    y = py - Defs::y;
}

void CInputMouse::clear() {
    leftDown = false;
    leftUp = false;
}

void CInputMouse::reset() {
    left = leftDown = leftUp = false;
    x = y = 0;
}
