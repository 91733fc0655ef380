#pragma once
#include "engine/Color.h"

// A colour that walks the hue circle one small step per update: red up, blue down, green up, red down,
// blue up, green down. A component that reaches its end is clamped on the following call.
class ColorMoveEffect : public Color {
public:
    ColorMoveEffect(double r = 1, double g = 1, double b = 1, double a = 1) : Color(r, g, b, a) {}
    void update();
    int phase() const { return state_; }

private:
    int state_ = 1;
    double speed_ = 0.033;
};
