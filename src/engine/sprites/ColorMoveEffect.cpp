#include "engine/sprites/ColorMoveEffect.h"

namespace {
// One state: move `c` toward `target` (0 or 1); at the end, clamp and report the state finished.
bool step(double& c, double target, double speed) {
    if (target > 0 ? c < target : c > target) {
        c += target > 0 ? speed : -speed;
        return false;
    }
    c = target;
    return true;
}
}  // namespace

void ColorMoveEffect::update() {
    bool finished = false;
    switch (state_) {
        case 1: finished = step(red, 1, speed_); break;
        case 2: finished = step(blue, 0, speed_); break;
        case 3: finished = step(green, 1, speed_); break;
        case 4: finished = step(red, 0, speed_); break;
        case 5: finished = step(blue, 1, speed_); break;
        case 6: finished = step(green, 0, speed_); break;
    }
    if (finished) state_ = state_ % 6 + 1;
}
