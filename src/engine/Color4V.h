#pragma once

// A colour: red, green, blue, alpha, nominally 0..1 (not clamped here).
class Color4V {
public:
    Color4V(double r = 1, double g = 1, double b = 1, double a = 1) : red(r), green(g), blue(b), alpha(a) {}
    virtual ~Color4V() = default;
    Color4V(const Color4V&) = default;
    Color4V& operator=(const Color4V&) = default;

    double red;
    double green;
    double blue;
    double alpha;
};
