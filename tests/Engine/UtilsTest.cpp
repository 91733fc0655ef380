/*
 * Checks the engine's helpers with no game behind them: amounts as text, a tint on a bitmap, and
 * random draws from a scripted source. The tint is judged by the pixels a software canvas draws,
 * so the bitmap's place and the black behind it count too.
 */
#include <gtest/gtest.h>

#include "engine/Color.h"
#include "engine/RandomDraws.h"
#include "engine/Utils.h"
#include "PixelCompare.h"
#include "platform/Bitmap.h"
#include "platform/HostServices.h"
#include "platform/Image.h"
#include "platform/RandomSource.h"
#include "platform/SoftwareCanvas.h"

TEST(Utils, PriceStrings) {
    // Shortening cuts instead of rounding: 1999 becomes 1K and 999999 becomes 999K, not 1M.
    // Negative amounts keep their digits.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},      {280, "280"},     {999, "999"},       {1000, "1K"},          {1999, "1K"},
        {999999, "999K"}, {1000000, "1M"}, {2500000, "2M"}, {999999999, "999M"}, {2000000000, "2M"},
        {-5, "-5"},    {-2000, "-2000"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(Utils::getPriceString(amount), text) << amount;
}

TEST(Utils, PasteDotGroupsThreesFromTheRight) {
    EXPECT_EQ(Utils::pasteDot("123"), "123");
    EXPECT_EQ(Utils::pasteDot("1234"), "1.234");
    EXPECT_EQ(Utils::pasteDot("123456", " "), "123 456");
    EXPECT_EQ(Utils::pasteDot("1234567"), "1.234.567");
    EXPECT_EQ(Utils::pasteDot("12345678", " "), "12 345 678");
}

TEST(Utils, SetColorTintsAWhiteBitmapExactly) {
    auto white = std::make_shared<Image>(20, 20);
    for (int i = 0; i < 400; ++i) white->pixels()[i] = Image::pack(255, 255, 255, 255);
    DisplayObject root;
    Bitmap bitmap(white);
    bitmap.x = 100;
    bitmap.y = 200;
    root.addChild(&bitmap);
    Utils::setColor(&bitmap, 1, 0.5, 0);
    SoftwareCanvas canvas;
    canvas.render(root);
    // The bitmap covers x 100 to 119 and y 200 to 219, so this pixel is inside; 0.5 of 255 is
    // 127.5, which comes out as 0x80.
    EXPECT_EQ(canvas.pixel(110, 210), 0xFF8000u);
    Utils::setColor(nullptr, 0, 0, 1);  // nothing to tint: nothing happens
    Utils::setColor(nullptr, Color(0, 0, 1));
    canvas.render(root);
    EXPECT_EQ(canvas.pixel(110, 210), 0xFF8000u);
    Utils::setColor(&bitmap, 0, 0.6, 1, 0.5);  // half transparent over black
    canvas.render(root);
    // 0.6 of 255 is 153, and half of that over black is 76.5, about 0x4D.
    EXPECT_TRUE(near(canvas.pixel(110, 210), 0x004D80u)) << std::hex << canvas.pixel(110, 210);
    EXPECT_EQ(canvas.pixel(5, 5), 0x000000u);
}

// The draws need only a random source under them, no game.
TEST(Utils, RandomRoundingsHaveTheirRanges) {
    RandomSource random;
    const RandomDraws ctx(&random);
    // Each draw takes the next number. 0.999 of 11 is 10.989, so randomRound can reach its
    // argument; 0.999 of 9 is 8.991, so randomFloor stops at 8.
    random.script({0.0, 0.04, 0.05, 0.999, 0.0, 0.999});
    EXPECT_EQ(ctx.randomRound(11), 0);
    EXPECT_EQ(ctx.randomRound(11), 0);   // 0.44 rounds down
    EXPECT_EQ(ctx.randomRound(11), 1);   // 0.55 rounds up
    EXPECT_EQ(ctx.randomRound(11), 11);
    EXPECT_EQ(ctx.randomFloor(9), 0);
    EXPECT_EQ(ctx.randomFloor(9), 8);
}
