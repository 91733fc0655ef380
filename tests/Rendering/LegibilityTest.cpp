#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/Label.h"
#include "game/core/GameContext.h"
#include "game/run/Sequencer.h"
#include "game/screens/ResultScreen.h"
#include "GameHarness.h"
#include "engine/gui/TextStyles.h"
#include "platform/Image.h"
#include "platform/OutsideRegion.h"
#include "platform/SoftwareCanvas.h"
#include "platform/TextField.h"

// Every label must read at a glance wherever it stands: its glyphs' fill against what lies just around
// them, as the screen shows it (the rim when there is one, the cells when there is none).
namespace {

constexpr int kScale = 2;  // pixels per unit: enough for a glyph's stroke to have an inside

double luminance(uint32_t rgb) {
    auto linear = [](uint32_t c) {
        const double s = c / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear((rgb >> 16) & 0xFF) + 0.7152 * linear((rgb >> 8) & 0xFF) + 0.0722 * linear(rgb & 0xFF);
}

double contrast(uint32_t a, uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double shownAlpha(const DisplayObject* node) {
    double alpha = 1.0;
    for (; node; node = node->parent()) alpha *= node->alpha * node->colorTransform.alphaMultiplier;
    return alpha;
}

struct Frame {
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[size_t(y) * 360 * kScale + size_t(x)]; }
};

Frame shoot(GameHarness& game) {
    SoftwareCanvas canvas(360 * kScale, 640 * kScale);
    canvas.render(*game.ctx().host.stage);
    Frame f;
    f.pixels.reserve(size_t(canvas.width()) * canvas.height());
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) f.pixels.push_back(canvas.pixel(x, y));
    return f;
}

// The label alone over black: everything beside it and beside each of its parents is hidden meanwhile.
Frame alone(GameHarness& game, DisplayObject* node) {
    std::vector<std::pair<DisplayObject*, double>> hidden;
    for (DisplayObject* n = node; n->parent(); n = n->parent())
        for (DisplayObject* sibling : n->parent()->children())
            if (sibling != n) {
                hidden.emplace_back(sibling, sibling->alpha);
                sibling->alpha = 0;
            }
    Frame f = shoot(game);
    for (auto& [n, alpha] : hidden) n->alpha = alpha;
    return f;
}

// Which pixels lie outside every glyph: reached from the screen's edge without crossing ink. The rest of
// the unlit pixels are the closed counters, which show what lies under the label.
std::vector<uint8_t> outsideGlyphs(const Frame& fillAlone) {
    return OutsideRegion::of(360 * kScale, 640 * kScale, [&](int x, int y) { return !(fillAlone.at(x, y) & 0xF0F0F0); });
}

// The contrast that nine in ten of the pixels around the glyphs reach against the fill nearest them. The
// fill is the flat inside of the strokes; "around" starts past the glyphs' soft edge and reaches as far as
// a rim would, outside the glyphs: a closed counter is left open to what lies under it. Negative when none
// of the label is on the screen.
double legibility(const Frame& shown, const Frame& fillAlone) {
    const int w = 360 * kScale, h = 640 * kScale;
    auto lit = [&](int x, int y) { return (fillAlone.at(x, y) & 0xF0F0F0) != 0; };
    const std::vector<uint8_t> outside = outsideGlyphs(fillAlone);
    auto flat = [&](int x, int y) {
        if (x < 1 || y < 1 || x >= w - 1 || y >= h - 1 || !lit(x, y)) return false;
        const uint32_t c = fillAlone.at(x, y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const uint32_t n = fillAlone.at(x + dx, y + dy);
                for (int shift : {0, 8, 16})
                    if (std::abs(int((n >> shift) & 0xFF) - int((c >> shift) & 0xFF)) > 6) return false;
            }
        return true;
    };
    constexpr int kFrom = 2, kTo = 3;  // just past the soft edge: what the eye sets the strokes against
    std::vector<int> distance(size_t(w) * h, -1), origin(size_t(w) * h, -1);
    std::deque<int> queue;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (flat(x, y)) {
                distance[size_t(y) * w + x] = 0;
                origin[size_t(y) * w + x] = y * w + x;
                queue.push_back(y * w + x);
            }
    std::vector<double> around;
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        const int x = i % w, y = i / w, d = distance[size_t(i)];
        if (d >= kFrom && outside[size_t(i)]) {
            const int o = origin[size_t(i)];
            around.push_back(contrast(shown.at(o % w, o / w), shown.at(x, y)));
        }
        if (d == kTo) continue;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h || distance[size_t(ny) * w + nx] >= 0) continue;
                distance[size_t(ny) * w + nx] = d + 1;
                origin[size_t(ny) * w + nx] = origin[size_t(i)];
                queue.push_back(ny * w + nx);
            }
    }
    if (around.empty()) return -1.0;  // nothing of it on the screen
    std::nth_element(around.begin(), around.begin() + around.size() / 10, around.end());
    return around[around.size() / 10];
}

struct Reading {
    std::string text;
    double withRim, without;
};

// Each label shown in full on the screen as it stands, with its rim and with the rim taken off.
std::vector<Reading> readLabels(GameHarness& game) {
    std::vector<Reading> readings;
    for (Label* label : game.visibleLabels()) {
        TextField& txt = *label->txt;
        if (txt.text().find_first_not_of(' ') == std::string::npos || shownAlpha(&txt) < 0.9) continue;
        const std::optional<OutlineFilter> rim = txt.outline();
        txt.setOutline(std::nullopt);
        const Frame fill = alone(game, &txt), bare = shoot(game);
        txt.setOutline(rim);
        const double withRim = legibility(shoot(game), fill);
        if (withRim >= 0) readings.push_back({txt.text(), withRim, legibility(bare, fill)});
    }
    return readings;
}

// One line a label, for the eye: ctest -R Legibility -V
void report(const std::string& screen, const std::vector<Reading>& readings) {
    for (const Reading& r : readings) {
        std::string text = r.text;
        for (size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, " / ");
        std::printf("  %-26s %-48s %5.2f:1 without the rim, %5.2f:1 with it\n", screen.c_str(),
                    ("\"" + text + "\"").c_str(), r.without, r.withRim);
    }
}

void expectLegible(const std::string& screen, const std::vector<Reading>& readings) {
    report(screen, readings);
    for (const Reading& r : readings) EXPECT_GE(r.withRim, 3.0) << screen << ": \"" << r.text << "\"";
}

}  // namespace

TEST(Legibility, EveryLabelOfTheMenuSettingsShopAndResultReadsAtThreeToOne) {
    {
        GameHarness game;
        game.step(120);
        expectLegible("menu", readLabels(game));
    }
    for (ScreenId screen : {ScreenId::Settings, ScreenId::Shop}) {
        GameHarness game;
        game.step();
        game.activateState(screen);
        game.step(90);
        expectLegible(game.activeName(), readLabels(game));
    }
    GameHarness game;
    game.step();
    game.ctx().run.level = 4;
    game.activateState(ScreenId::Result);
    ResultScreen* done = game.active<ResultScreen>();
    ASSERT_NE(done, nullptr);
    ASSERT_GT(game.stepUntil([&] { return done->phase == ResultScreen::Phase::Waiting; }, 400), 0);
    game.step(30);
    expectLegible("result", readLabels(game));
}

// "Tap to play" and the instruction of every mini-game, over whatever the game has drawn under them.
TEST(Legibility, EveryMiniGameLabelReadsAtThreeToOneBeforePlay) {
    const std::vector<int> pool = GameHarness().manager().pool();
    for (int index : pool) {
        GameHarness game;
        game.step();
        game.activateState(index);
        // At the top of its pulse.
        ASSERT_GT(game.stepUntil([&] {
            Label* tap = game.label("Tap to play");
            return tap && shownAlpha(tap->txt.get()) >= 0.95;
        }, 300), 0) << game.activeName();
        const std::vector<Reading> readings = readLabels(game);
        EXPECT_TRUE(std::any_of(readings.begin(), readings.end(), [](const Reading& r) { return r.text == "Tap to play"; }));
        expectLegible(game.activeName(), readings);
    }
}

// The rim lies outside the glyphs: the hole of "o" and "0" (the pixels no path from the picture's edge
// reaches without crossing the white strokes) keeps at least half its area clear of it, in both sizes.
TEST(Legibility, TheHolesOfOAndZeroStayOpen) {
    GameHarness game;
    for (const TextFormat* format : {&game.ctx().text.normal, &game.ctx().text.large})
        for (double density : {1.0, 3.0})
            for (const char* text : {"o", "0"}) {
                TextField field;
                field.setFormat(*format);
                field.setTextColor(0xFFFFFF);
                field.setText(text);
                field.setOutline(OutlineFilter{});
                const Image& image = *field.content(density).image;
                const int w = image.width(), h = image.height();
                auto ink = [&](int x, int y) {
                    const uint32_t p = image.pixel(x, y);
                    return Image::alpha(p) >= 128 && Image::red(p) >= 128;
                };
                const std::vector<uint8_t> outside = OutsideRegion::of(w, h, [&](int x, int y) { return !ink(x, y); });
                int hole = 0, open = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        if (!outside[size_t(y) * w + x] && !ink(x, y)) {
                            ++hole;
                            open += Image::alpha(image.pixel(x, y)) < 32;
                        }
                const std::string where = std::string("\"") + text + "\" at " + std::to_string(format->size) +
                                          " points, " + std::to_string(int(density)) + " pixels a unit";
                std::printf("  %-40s %5d of %5d hole pixels open\n", where.c_str(), open, hole);
                EXPECT_GT(hole, 0) << where;
                EXPECT_GE(open * 2, hole) << where << ": " << open << " of " << hole << " pixels open";
            }
}
