#pragma once

// A colour: red, green, blue, alpha, nominally 0..1 (not clamped here).
class Color {
public:
    Color(double r = 1, double g = 1, double b = 1, double a = 1) : red(r), green(g), blue(b), alpha(a) {}
    virtual ~Color() = default;
    Color(const Color&) = default;
    Color& operator=(const Color&) = default;

    double red;
    double green;
    double blue;
    double alpha;
};
