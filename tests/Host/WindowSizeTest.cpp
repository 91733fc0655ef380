/*
 * Checks the window size chosen for a table of usable screen areas, wide, narrow and smaller than
 * the minimum.
 */
#include <gtest/gtest.h>

#include "platform/WindowSize.h"

TEST(WindowSize, TheFirstWindowFitsTheUsableAreaAtNineBySixteen) {
    struct Screen {
        const char* what;
        int usableWidth, usableHeight;
        int width, height;
    };
    const Screen screens[] = {
        {"1366 x 768 with a panel", 1366, 741, 351, 624},
        {"1366 x 768 bare", 1366, 768, 360, 640},
        {"1920 x 1080 with a panel", 1920, 1053, 495, 880},
        {"3840 x 2160", 3840, 2160, 1026, 1824},
        {"a portrait screen narrower than 9:16", 600, 1920, 504, 896},
        {"a tiny screen keeps the minimum", 200, 300, WindowSize::MIN_WIDTH, WindowSize::MIN_HEIGHT},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.what);
        const WindowSize w = WindowSize::fit(s.usableWidth, s.usableHeight);
        EXPECT_EQ(w.width, s.width);
        EXPECT_EQ(w.height, s.height);
        // Cross-multiplying whole numbers demands the exact ratio, with no rounding: 351 x 624
        // gives 5616 on both sides. The minimum size must keep it too.
        EXPECT_EQ(w.width * 16, w.height * 9);
    }
}
