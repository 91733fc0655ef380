/*
 * Checks the draw and update lists, picture offsets and trimming, frame animation, the colour
 * cycle and one hint picture. Counting sprites write their tags into one shared log, so the order
 * of updates can be read back. Animations are driven in two ways: by direct update() calls for
 * exact counts, and through game.step() to show that being on the draw list decides whether they
 * advance. Where a context is needed the harness is declared first, so the sprites built on it are
 * destroyed before it.
 */
#include <gtest/gtest.h>

#include "engine/sprites/ColorMoveEffect.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteAnimation.h"
#include "engine/sprites/SpriteFrames.h"
#include "engine/sprites/SpriteList.h"
#include "game/core/GameContext.h"
#include "GameHarness.h"
#include "platform/AssetLibrary.h"
#include "platform/HostServices.h"

namespace {
// A sprite that counts its updates.
class CountingSprite : public Sprite {
public:
    // Given no picture name, the base sprite has no bitmap, which the list test checks at its end.
    // The log is borrowed, so it has to outlive the sprite.
    CountingSprite(EngineContext& ctx, std::vector<int>* log, int tag) : Sprite(ctx), log_(log), tag_(tag) {}
    void update() override { log_->push_back(tag_); }

private:
    std::vector<int>* log_;
    int tag_;
};
}  // namespace

TEST(DrawList, ShowingTwiceChangesNothingAndUpdatesFollowCreationOrder) {
    GameHarness game;
    SpriteList& list = game.ctx().sprites;
    std::vector<int> log;
    auto first = std::make_unique<CountingSprite>(game.ctx(), &log, 1);
    auto second = std::make_unique<CountingSprite>(game.ctx(), &log, 2);
    // Tag 1 is created first but shown second, so updates in drawing order would log 2, 1.
    EXPECT_TRUE(list.addToDrawArr(second.get()));
    EXPECT_TRUE(list.addToDrawArr(first.get()));
    EXPECT_FALSE(list.addToDrawArr(first.get()));
    // Later sizes are compared with this reading, so other entries on the list do not matter.
    // Hiding twice must remove one entry, not two.
    const size_t shown = list.drawArray().size();
    list.hide(second.get());
    list.hide(second.get());
    EXPECT_EQ(list.drawArray().size(), shown - 1);
    list.addToDrawArr(second.get());
    EXPECT_EQ(list.drawArray().back(), second.get());  // shown again: last on the list
    list.update();
    EXPECT_EQ(log, (std::vector<int>{1, 2}));  // still creation order
    // The unique_ptr still holds the object after destroy(), so its address can be looked up in
    // both lists below.
    second->destroy();
    log.clear();
    list.update();
    EXPECT_EQ(log, (std::vector<int>{1}));
    EXPECT_EQ(std::count(list.actorsAll().begin(), list.actorsAll().end(), second.get()), 0);
    EXPECT_EQ(std::count(list.drawArray().begin(), list.drawArray().end(), second.get()), 0);
    EXPECT_EQ(first->bitmap(), nullptr);  // made empty: nothing rasterised
}

TEST(DrawList, ARasterisedPictureKeepsItsBoundsAndOffset) {
    GameHarness game;
    Sprite glow(game.ctx(), "gfx_pixelGlow", Sprite::Pixels::Transparent);
    ASSERT_NE(glow.bitmap(), nullptr);
    EXPECT_EQ(glow.bitmap()->x, -32);  // drawn around its centre
    EXPECT_EQ(glow.bitmap()->y, -32);
    EXPECT_EQ(glow.bitmap()->image()->width(), 64);
    Sprite cell(game.ctx(), "gfx_roomField_0");
    EXPECT_EQ(cell.bitmap()->x, 0);
    EXPECT_EQ(Image::alpha(cell.bitmap()->image()->pixel(0, 0)), 255);  // opaque
}

TEST(Frames, EachFrameIsTrimmedWithAOnePixelMargin) {
    Image drawn(10, 8);
    // The drawn pixels span columns 3 to 5 and rows 2 to 4, and the margin widens that to 5 by 5.
    // The half transparent pixel counts as drawn; without it the cut would be 3 by 3.
    drawn.setPixel(3, 2, Image::pack(255, 255, 255, 255));
    drawn.setPixel(5, 4, Image::pack(255, 255, 255, 128));
    const SpriteFrames::Frame inside = SpriteFrames::cut(drawn, -5, -4);
    EXPECT_EQ(inside.image->width(), 5);   // columns 2..6
    EXPECT_EQ(inside.image->height(), 5);  // rows 1..5
    // The origin moves with the cut, here to (-3, -3), so the picture stays in place. Source pixel
    // (3, 2) is now at (1, 1).
    EXPECT_EQ(inside.x, -5 + 2);
    EXPECT_EQ(inside.y, -4 + 1);
    EXPECT_EQ(Image::alpha(inside.image->pixel(1, 1)), 255);

    Image edge(4, 4);  // touching the drawn edge: the margin reaches outside it
    edge.setPixel(0, 0, Image::pack(255, 255, 255, 255));
    const SpriteFrames::Frame corner = SpriteFrames::cut(edge, 0, 0);
    EXPECT_EQ(corner.x, -1);
    EXPECT_EQ(corner.y, -1);
    EXPECT_EQ(corner.image->width(), 3);
    EXPECT_EQ(Image::alpha(corner.image->pixel(0, 0)), 0);
}

TEST(Frames, AnimationsAdvanceEverySecondFrameAndHonourTheirRepeats) {
    GameHarness game;
    struct Case {
        int repeat;
        int framesToRun;
        bool playing;
        int frame;
    };
    // 24 frames, one step every two game frames; the step after the last frame loops or stops.
    const Case cases[] = {{0, 45, true, 22}, {0, 46, true, 23}, {0, 48, false, 23}, {2, 96, true, 0},
                          {2, 144, false, 23}, {-1, 480, true, 0}};
    // Repeats are extra passes: 0 plays once, 2 plays three times, and -1 is still running after
    // ten. With 0, 46 updates make 23 steps and reach frame 23, and the 24th step, at 48, stops
    // there. With 2, 96 updates complete two passes and stand on frame 0 again.
    for (const Case& c : cases) {
        SpriteAnimation hint(game.ctx(), "gfx_HintTouch");
        ASSERT_EQ(hint.totalFrames, 24);
        hint.setRepeats(c.repeat);
        game.ctx().sprites.addToDrawArr(&hint);
        hint.play();
        for (int i = 0; i < c.framesToRun; ++i) hint.update();
        EXPECT_EQ(hint.isPlaying, c.playing) << c.repeat << " " << c.framesToRun;
        EXPECT_EQ(hint.currentFrame, c.frame) << c.repeat << " " << c.framesToRun;
        game.ctx().sprites.hide(&hint);
    }
}

TEST(Frames, AHiddenAnimationDoesNotAdvance) {
    GameHarness game;
    SpriteAnimation hint(game.ctx(), "gfx_HintTouch");
    hint.play();
    game.step(20);
    EXPECT_EQ(hint.currentFrame, 0);
    game.ctx().sprites.addToDrawArr(&hint);
    game.step(20);
    EXPECT_EQ(hint.currentFrame, 10);
    hint.stop();
    game.step(4);
    EXPECT_EQ(hint.currentFrame, 10);
    game.ctx().sprites.hide(&hint);
}

TEST(ColourCycle, FromPureRedTheColourReachesEachHueOnTime) {
    ColorMoveEffect c(1, 0, 0, 0.4);
    auto at = [&](int calls) {
        // The count survives between calls of the lambda, so at(n) means n updates in total:
        // at(34) after at(2) runs 32 more.
        static int done = 0;
        for (; done < calls; ++done) c.update();
    };
    at(2);
    EXPECT_EQ(c.red, 1);
    EXPECT_EQ(c.phase(), 3);
    struct Hue {
        int calls;
        double r, g, b;
    };
    // The hues are 32 updates apart, so a full round from red takes 192. The comparisons are
    // exact: a channel has to land on 0 or 1 itself.
    const Hue hues[] = {{34, 1, 1, 0}, {66, 0, 1, 0}, {98, 0, 1, 1}, {130, 0, 0, 1}, {162, 1, 0, 1}, {194, 1, 0, 0}};
    for (const Hue& h : hues) {
        at(h.calls);
        EXPECT_EQ(c.red, h.r) << h.calls;
        EXPECT_EQ(c.green, h.g) << h.calls;
        EXPECT_EQ(c.blue, h.b) << h.calls;
    }
    EXPECT_EQ(c.alpha, 0.4);
}

TEST(ColourCycle, DarkerStartsLagBehind) {
    // Red first climbs to 1 by 0.033 a call. From 0.5, 16 calls give 1.028, the 17th sets it to 1
    // and the 18th enters phase 3.
    const std::pair<double, int> cases[] = {{1, 2}, {0.75, 10}, {0.5, 18}, {0.25, 25}};
    for (auto [red, callsToGreen] : cases) {
        ColorMoveEffect c(red, 0, 0);
        int calls = 0;
        while (c.phase() != 3) {
            c.update();
            ++calls;
        }
        EXPECT_EQ(calls, callsToGreen) << red;
    }
    ColorMoveEffect c(0.75, 0, 0);
    for (int i = 0; i < 8; ++i) c.update();
    // 0.75 + 8 * 0.033 = 1.014: the channel may pass 1 for one call before the next cuts it back
    // and moves the phase on.
    EXPECT_NEAR(c.red, 1.014, 1e-9);
    c.update();
    EXPECT_EQ(c.red, 1);
    EXPECT_EQ(c.phase(), 2);
}

// The button games' hint draws no buttons of its own: at the right tap only the right cell button
// (columns 5 to 8 of rows 13 to 15, seen from the hint's place at (180, 590)) lights, edge on its cells,
// and nothing stands over the left button or the gap column.
TEST(Hints, TheButtonHintLightsTheCellButtonItTaps) {
    GameHarness game;
    AssetLibrary& assets = *game.ctx().host.assets;
    const VectorPicture frame = assets.frame("gfx_HintTouchButtons2", 15);  // the right press
    const auto image = assets.rasterize(frame, true);
    ASSERT_EQ(image->width(), 360);
    ASSERT_EQ(image->height(), 140);
    // The picture's middle, (180, 70), lies on the hint's place, so its row 0 is screen row 520
    // and columns need no shift.
    auto alpha = [&](int screenX, int screenY) { return int(Image::alpha(image->pixel(screenX, screenY - 520))); };
    int overLeft = 0;
    for (int y = 520; y < 640; ++y)
        for (int x = 0; x < 200; ++x) overLeft += alpha(x, y) > 0;
    EXPECT_EQ(overLeft, 0);
    for (int y : {530, 630}) {
        EXPECT_EQ(alpha(201, y), 0) << y;     // the seam between the gap column and the button
        EXPECT_GT(alpha(206, y), 60) << y;    // the button's own cells
        EXPECT_GT(alpha(354, y), 60) << y;
    }
}
