#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// The open pixels of a picture that a path from its edge reaches without crossing a closed one: what lies
// outside every glyph. The open pixels left over are the closed counters, the holes of an o or a 0.
class OutsideRegion {
public:
    // One byte a pixel, row by row: 1 outside, 0 closed or enclosed.
    static std::vector<uint8_t> of(int width, int height, const std::function<bool(int x, int y)>& open);
};
