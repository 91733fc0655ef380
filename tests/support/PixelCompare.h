#pragma once
#include <cstdint>
#include <cstdlib>

// Whether two 0xRRGGBB colours differ by at most `tolerance` in every channel (blending rounds).
inline bool near(uint32_t a, uint32_t b, int tolerance = 2) {
    for (int shift : {16, 8, 0})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}
