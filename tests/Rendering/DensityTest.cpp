#include <gtest/gtest.h>

#include "game/core/GameContext.h"
#include "GameHarness.h"
#include "platform/Bitmap.h"
#include "platform/HostServices.h"
#include "platform/Renderer.h"
#include "platform/SoftwareCanvas.h"
#include "platform/TextField.h"

// On a denser screen every picture and text is drawn from a sharper rendering, in exactly the same logical
// rectangle.
TEST(Density, LogicalGeometryIsTheSameAtEveryScale) {
    GameHarness game;
    game.step(120);  // the menu: cells, glows, the creature, labels, the TV frame
    std::vector<std::array<float, 8>> atOne;
    for (int scale : {1, 2, 3}) {
        SoftwareCanvas canvas(360 * scale, 640 * scale);
        canvas.renderer().setCapture(true);
        canvas.render(*game.ctx().host.stage);
        auto corners = canvas.renderer().capturedCorners();
        ASSERT_GT(corners.size(), 150u);
        if (scale == 1) {
            atOne = corners;
            continue;
        }
        ASSERT_EQ(corners.size(), atOne.size());
        for (size_t q = 0; q < corners.size(); ++q)
            for (size_t i = 0; i < 8; ++i) ASSERT_NEAR(corners[q][i] / scale, atOne[q][i], 1.0 / scale) << "quad " << q;
    }
}

namespace {
// Pixels, on a grid of every fourth one, where two canvases differ.
int differingPixels(const SoftwareCanvas& a, const SoftwareCanvas& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); y += 4)
        for (int x = 0; x < a.width(); x += 4) differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}
}  // namespace

// With a time for sharpening, the first frame draws every picture at its own density and every text at
// density 1, in the same rectangles; the frames that follow sharpen them, at least one a frame, until the screen is the one a
// frame with time draws.
TEST(Density, PicturesHeldBackFromSharpeningCatchUpOverTheFollowingFrames) {
    GameHarness unhurried, hurried;
    unhurried.step(120);
    hurried.step(120);
    SoftwareCanvas reference(720, 1280), canvas(720, 1280);
    reference.render(*unhurried.ctx().host.stage);
    canvas.renderer().setSharpeningBudget(1e-9);  // time for the first picture a frame meets, no more
    const uint64_t sharpened = Bitmap::sharpenings();
    canvas.render(*hurried.ctx().host.stage);
    EXPECT_EQ(Bitmap::sharpenings(), sharpened) << "the first frame sharpened a picture";
    ASSERT_GT(differingPixels(reference, canvas), 0);
    int frames = 1;
    while (differingPixels(reference, canvas) > 0 && frames < 500) {
        canvas.render(*hurried.ctx().host.stage);
        ++frames;
    }
    EXPECT_EQ(differingPixels(reference, canvas), 0) << "still not sharp after " << frames << " frames";
    EXPECT_GT(frames, 2);
}

// Held back, a text never drawn comes at density 1, and one drawn sharper stays as sharp when it changes;
// let go, it is drawn at the density asked for, which counts as a sharpening once.
TEST(Density, HeldTextKeepsTheDensityItHas) {
    GameHarness game;
    TextField field;
    field.setFormat(game.ctx().text.normal);
    field.setText("Tap to play");
    Bitmap::holdSharpening(true);
    EXPECT_EQ(field.content(3.0).image->density(), 1.0);
    Bitmap::holdSharpening(false);
    const uint64_t before = Bitmap::sharpenings();
    EXPECT_EQ(field.content(3.0).image->density(), 3.0);
    field.content(3.0);
    EXPECT_EQ(Bitmap::sharpenings(), before + 1);
    Bitmap::holdSharpening(true);
    field.setText("Tap to play again");
    EXPECT_EQ(field.content(4.0).image->density(), 3.0);
    Bitmap::holdSharpening(false);
}
