#include <gtest/gtest.h>

#include "engine/gui/Gui.h"
#include "engine/sprites/Sprite.h"
#include "engine/Utils.h"
#include "game/core/GameContext.h"
#include "GameHarness.h"
#include "PixelCompare.h"
#include "platform/SoftwareCanvas.h"

// A small scene drawn by the software renderer: the colours at chosen pixels follow the tint, opacity and
// transform rules.
TEST(Screenshot, TintedCellRotatedLabelAndHalfTransparentGlow) {
    GameHarness game;
    DisplayObject root;
    Sprite cell(game.ctx(), "gfx_roomField_0");
    cell.setPosition(40, 40);
    Utils::setColor(&cell, 0, 0.6, 1);
    root.addChild(&cell);

    Sprite glow(game.ctx(), "gfx_pixelGlow", Sprite::Pixels::Transparent);
    glow.setPosition(200, 100);
    glow.bitmap()->alpha = 0.5;
    Utils::setColor(&glow, 1, 0, 0);
    root.addChild(&glow);

    LabelDef def;
    def.text = "IIIII";
    def.color = 0x00FF00;
    Label* label = game.ctx().gui.addLabel(def, 0, 0);
    label->txt->rotation = 90;
    label->txt->scaleX = label->txt->scaleY = 2;
    label->txt->x = 300;
    label->txt->y = 300;
    root.addChild(label->txt.get());

    SoftwareCanvas canvas;
    canvas.render(root);
    EXPECT_TRUE(near(canvas.pixel(60, 60), 0x0099FF)) << std::hex << canvas.pixel(60, 60);  // the cell's centre
    EXPECT_EQ(canvas.pixel(10, 10), 0x000000u);
    const uint32_t centre = canvas.pixel(200, 100);  // white at 0.9 at its heart, red, half transparent
    EXPECT_GT((centre >> 16) & 0xFF, 90u);
    EXPECT_LT((centre >> 16) & 0xFF, 140u);
    EXPECT_EQ(centre & 0xFFFF, 0u);

    // Turned a quarter clockwise about its corner and doubled: the text now runs downward, left of x = 300.
    int greenLeft = 0, greenRight = 0;
    const int height = int(label->txt->textWidth() * 2);
    for (int y = 300; y < 300 + height; ++y)
        for (int x = 240; x < 360; ++x)
            if ((canvas.pixel(x, y) >> 8 & 0xFF) > 128) (x < 300 ? greenLeft : greenRight)++;
    EXPECT_GT(greenLeft, 50);
    EXPECT_EQ(greenRight, 0);
    root.removeChild(label->txt.get());
    game.ctx().gui.removeItem(label);
}

// White text over white cells reads through its dark rim: the rim darkens a band around the glyphs at
// every density, and the glyphs stay white.
TEST(Screenshot, LabelOutlineDarkensTheCellsAroundTheGlyphs) {
    struct Count {
        int dark = 0, white = 0;
    };
    auto count = [](bool outlined, int scale) {
        GameHarness game;
        DisplayObject root;
        std::vector<std::unique_ptr<Sprite>> cells;
        for (int i = 0; i < 4; ++i) {
            cells.push_back(std::make_unique<Sprite>(game.ctx(), "gfx_roomField_0"));
            cells.back()->setPosition(20 + 40 * i, 60);
            Utils::setColor(cells.back().get(), 1, 1, 1);
            root.addChild(cells.back().get());
        }
        LabelDef def;
        def.text = "Tap";
        def.color = 0xFFFFFF;
        if (!outlined) def.outline.reset();
        Label* label = game.ctx().gui.addLabel(def, 80, 60);
        root.addChild(label->txt.get());
        SoftwareCanvas canvas(360 * scale, 640 * scale);
        canvas.render(root);
        Count c;
        for (int y = 45 * scale; y < 75 * scale; ++y)
            for (int x = 50 * scale; x < 110 * scale; ++x) {
                const uint32_t p = canvas.pixel(x, y);
                if ((p & 0xFF) < 0x40) ++c.dark;
                if (near(p, 0xFFFFFF, 8)) ++c.white;
            }
        root.removeChild(label->txt.get());
        game.ctx().gui.removeItem(label);
        return c;
    };
    for (int scale : {1, 3}) {
        const Count plain = count(false, scale), rimmed = count(true, scale);
        EXPECT_GT(rimmed.dark, plain.dark + 30 * scale * scale) << "scale " << scale;
        EXPECT_GT(rimmed.white, 20 * scale * scale) << "scale " << scale;
    }
}

// Dark grey text on black gets a light rim instead: around "Road" the picture lightens, in that run only.
TEST(Screenshot, DarkTextGetsALightRim) {
    GameHarness game;
    DisplayObject root;
    LabelDef def;
    def.html = true;
    def.text = "<font color='#ffffff'>Cross </font><font color='#555555'>Road</font>";
    Label* label = game.ctx().gui.addLabel(def, 180, 100);
    root.addChild(label->txt.get());
    SoftwareCanvas canvas;
    canvas.render(root);
    const double split = label->txt->x + label->txt->textWidth() * 6 / 10;  // "Cross " is six of ten characters
    int lightAroundRoad = 0, roadInk = 0;
    for (int y = 80; y < 120; ++y)
        for (int x = 0; x < 360; ++x) {
            const uint32_t p = canvas.pixel(x, y);
            const bool inRoad = x >= split;
            if (near(p, 0x555555, 6) && inRoad) ++roadInk;
            if ((p & 0xFF) > 0xC0 && inRoad) ++lightAroundRoad;
        }
    EXPECT_GT(roadInk, 30);
    EXPECT_GT(lightAroundRoad, 60);  // the rim
    root.removeChild(label->txt.get());
    game.ctx().gui.removeItem(label);
}
