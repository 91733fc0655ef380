#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "game/minigames/FruitNinja/FruitNinjaGame.h"
#include "game/screens/ResultScreen.h"
#include "GameHarness.h"
#include "platform/HostServices.h"
#include "platform/Renderer.h"
#include "platform/SoftwareCanvas.h"

namespace {
// The largest difference of any channel of any pixel between the two canvases.
int largestDifference(const SoftwareCanvas& a, const SoftwareCanvas& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
            for (int shift : {0, 8, 16}) largest = std::max(largest, std::abs(int(p >> shift & 0xFF) - int(q >> shift & 0xFF)));
        }
    return largest;
}
}  // namespace

// The board under the TV glass taken from one kept picture looks as it did drawn quad by quad, within
// rounding, on the menu, in play and on the result screen (glows, labels, fruit and markers on the board),
// at the game's own size and at a fractional density; and it fills well under the pixels it used to. SDL's
// software blending rounds more coarsely than a graphics card's: within 2 here, 1 in a window.
TEST(BackdropCache, FramesLookTheSameWithinRoundingAndFillFarLess) {
    GameHarness game;
    struct Scene {
        const char* name;
        std::function<void()> reach;
    };
    const Scene scenes[] = {
        {"the menu", [&] { game.step(120); }},
        {"a mini-game in play", [&] {
             game.startMiniGame<FruitNinjaGame>();
             game.step(150);
         }},
        {"the result screen", [&] {
             ASSERT_GT(game.stepUntil([&] { return game.active<ResultScreen>() != nullptr; }, 3000), 0);
             game.step(90);
         }},
    };
    for (const Scene& scene : scenes) {
        scene.reach();
        for (auto [width, height] : {std::pair{360, 640}, std::pair{486, 864}}) {
            SCOPED_TRACE(std::string(scene.name) + " at " + std::to_string(width));
            DisplayObject& stage = *game.ctx().host.stage;
            SoftwareCanvas plain(width, height), kept(width, height);
            kept.renderer().setBackdropCache(true);
            plain.renderer().setCapture(true);
            kept.renderer().setCapture(true);
            plain.render(stage);
            kept.render(stage);  // a new layout is drawn as it comes, less its black tiles: exactly
            EXPECT_EQ(largestDifference(plain, kept), 0);
            kept.render(stage);  // and kept once it has held for a frame
            EXPECT_LE(largestDifference(plain, kept), 2);
            EXPECT_LT(kept.renderer().capturedArea(), 0.6 * plain.renderer().capturedArea());
        }
    }
}
