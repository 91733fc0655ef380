#include "platform/WindowSize.h"

#include <algorithm>

WindowSize WindowSize::fit(int usableWidth, int usableHeight) {
    // Room is left for the title bar and the window's frame, which the usable area does not count.
    const int byHeight = usableHeight * 85 / 100 / 16;
    const int byWidth = usableWidth * 85 / 100 / 9;
    const int step = std::max(std::min(byHeight, byWidth), MIN_HEIGHT / 16);
    return {9 * step, 16 * step};
}
