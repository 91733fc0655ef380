#pragma once

// The window's first size on a screen: portrait at exactly 9:16, 85 % of the usable height (whole 16-pixel
// steps, so the picture fills it without bars), never wider than the usable width, never below the
// minimum.
struct WindowSize {
    static constexpr int MIN_WIDTH = 180;
    static constexpr int MIN_HEIGHT = 320;

    int width = 0;
    int height = 0;
    static WindowSize fit(int usableWidth, int usableHeight);
};
