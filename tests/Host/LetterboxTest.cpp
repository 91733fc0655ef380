/*
 * Checks how a 360 by 640 logical screen is scaled and centred in windows of other shapes, and how
 * window points map back to it. Each case is fitted once, then its centre, two corners and window
 * edges go through the reverse mapping.
 */
#include <gtest/gtest.h>

#include "platform/Letterbox.h"

namespace {
// A window size, and where the picture lies in it (worked out by hand).
struct Window {
    const char* what;
    int width, height;
    double scale, offsetX, offsetY;
};

void expectLogical(const Letterbox& box, double wx, double wy, double lx, double ly) {
    EXPECT_NEAR(box.toLogicalX(wx), lx, 1e-9) << "window x " << wx;
    EXPECT_NEAR(box.toLogicalY(wy), ly, 1e-9) << "window y " << wy;
}
}  // namespace

TEST(Letterbox, EveryWindowShowsTheWholeScreenCentredWithItsCornersOnTheScreensCorners) {
    // The smaller of width / 360 and height / 640 is the scale. For 1920 by 1080 that is 1080 /
    // 640 = 1.6875; the picture is then 607.5 wide, and half of the remaining 1312.5 gives the
    // offset 656.25.
    const Window windows[] = {
        {"the logical size", 360, 640, 1, 0, 0},
        {"the window at start", 405, 720, 1.125, 0, 0},
        {"landscape full screen", 1920, 1080, 1.6875, 656.25, 0},
        {"square", 800, 800, 1.25, 175, 0},
        {"portrait, wider than the screen", 600, 900, 1.40625, 46.875, 0},
        {"a tall phone", 1080, 2400, 3, 0, 240},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.what);
        const Letterbox box = Letterbox::fit(w.width, w.height);
        EXPECT_NEAR(box.scale, w.scale, 1e-12);
        EXPECT_NEAR(box.offsetX, w.offsetX, 1e-9);
        EXPECT_NEAR(box.offsetY, w.offsetY, 1e-9);
        expectLogical(box, w.width / 2.0, w.height / 2.0, 180, 320);
        expectLogical(box, w.offsetX, w.offsetY, 0, 0);
        expectLogical(box, w.width - w.offsetX, w.height - w.offsetY, 360, 640);
        // The bars lie outside the screen, so a click on them finds no cell.
        EXPECT_LE(box.toLogicalX(0), 0);
        EXPECT_LE(box.toLogicalY(0), 0);
        EXPECT_GE(box.toLogicalX(w.width), 360);
        EXPECT_GE(box.toLogicalY(w.height), 640);
    }
}
