#include <gtest/gtest.h>

#include "game/core/GameContext.h"
#include "GameHarness.h"
#include "platform/HostServices.h"
#include "platform/Renderer.h"
#include "platform/SoftwareCanvas.h"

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
