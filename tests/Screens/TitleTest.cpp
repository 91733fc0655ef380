#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/core/GameContext.h"
#include "game/core/Grid.h"
#include "game/core/GridCell.h"
#include "game/run/Sequencer.h"
#include "game/screens/MenuScreen.h"
#include "game/screens/SettingsScreen.h"
#include "GameHarness.h"

// The title must read "zubo" by its shape alone: neighbouring letters' colours come close in parts of the
// cycle. Each cell of rows 1 to 4 is read back as the letter whose colour it shows.
namespace {

constexpr int kRows = 4, kColumns = 9, kNone = -1;
using Reading = std::array<std::array<int, kColumns>, kRows>;  // [row - 1][column]: the letter, or kNone

// The colour a cell painted with `c` shows once this frame's fade has moved it toward its target.
bool shows(const GridCell& cell, const Color& c) {
    auto faded = [&](double from, double to) { return from + std::clamp(to - from, -cell.fadeSpeed, cell.fadeSpeed); };
    return std::abs(cell.color.red - faded(c.red, cell.targetColor.red)) < 1e-9 &&
           std::abs(cell.color.green - faded(c.green, cell.targetColor.green)) < 1e-9 &&
           std::abs(cell.color.blue - faded(c.blue, cell.targetColor.blue)) < 1e-9;
}

Reading read(GameHarness& game, const TitleLogo& title) {
    Reading r{};
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            r[size_t(y)][size_t(x)] = kNone;
            for (int letter = 0; letter < 4; ++letter)
                if (shows(game.cell(x, y + 1), title.effects[size_t(letter)])) {
                    EXPECT_EQ(r[size_t(y)][size_t(x)], kNone) << "two letters' colours at " << x << "," << y + 1;
                    r[size_t(y)][size_t(x)] = letter;
                }
        }
    return r;
}

bool lit(const Reading& r, int x, int y) { return x >= 0 && x < kColumns && y >= 0 && y < kRows && r[size_t(y)][size_t(x)] != kNone; }

// Whether the letter's cells hang together, corners counting, as one stroke of its own colour.
bool connected(const Reading& r, int letter) {
    std::vector<std::pair<int, int>> cells, todo;
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x)
            if (r[size_t(y)][size_t(x)] == letter) cells.emplace_back(x, y);
    if (cells.empty()) return false;
    std::set<std::pair<int, int>> seen{cells[0]};
    todo.push_back(cells[0]);
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const std::pair<int, int> n{x + dx, y + dy};
                if (lit(r, n.first, n.second) && r[size_t(n.second)][size_t(n.first)] == letter && seen.insert(n).second)
                    todo.push_back(n);
            }
    }
    return seen.size() == cells.size();
}

std::pair<int, int> columns(const Reading& r, int letter) {
    int first = kColumns, last = -1;
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x)
            if (r[size_t(y)][size_t(x)] == letter) first = std::min(first, x), last = std::max(last, x);
    return {first, last};
}

// A dark cell within the letter's columns with strokes left, right and under it (and over it, when the
// counter is closed): a hole the eye sees through, as u, b and o need.
bool hasCounter(const Reading& r, int letter, bool closed) {
    const auto [first, last] = columns(r, letter);
    for (int y = 0; y < kRows; ++y)
        for (int x = std::max(first, 1); x <= std::min(last, kColumns - 2); ++x)
            if (!lit(r, x, y) && lit(r, x - 1, y) && lit(r, x + 1, y) && lit(r, x, y + 1) && (!closed || lit(r, x, y - 1)))
                return true;
    return false;
}

void expectReadsZubo(const Reading& r, const std::string& where) {
    for (int letter = 0; letter < 4; ++letter) EXPECT_TRUE(connected(r, letter)) << where << ": letter " << letter;
    for (int letter = 1; letter < 4; ++letter)
        EXPECT_LT(columns(r, letter - 1).first, columns(r, letter).first) << where << ": letters out of order";
    EXPECT_TRUE(hasCounter(r, 1, false)) << where << ": u";
    EXPECT_TRUE(hasCounter(r, 2, true)) << where << ": b";
    EXPECT_TRUE(hasCounter(r, 3, true)) << where << ": o";
    EXPECT_LT(columns(r, 0).first, 1) << where << ": the title starts in the first column";
    EXPECT_EQ(columns(r, 3).second, kColumns - 1) << where << ": and ends in the last";
}

// Six readings over one turn of the colour cycle (six legs of about 30 frames).
template <class ScreenType>
void expectTitleThroughTheCycle(GameHarness& game, ScreenType* screen, const std::string& name) {
    ASSERT_NE(screen, nullptr);
    std::vector<Reading> readings;
    for (int phase = 0; phase < 6; ++phase) {
        game.step(31);
        readings.push_back(read(game, screen->title()));
        expectReadsZubo(readings.back(), name + " at phase " + std::to_string(phase));
    }
    for (const Reading& r : readings) EXPECT_EQ(r, readings.front()) << name << ": the shape changes with the colours";
}

}  // namespace

TEST(Title, ReadsZuboOnTheMenuAndTheSettingsScreenThroughTheColourCycle) {
    GameHarness game;
    game.step();
    expectTitleThroughTheCycle(game, game.active<MenuScreen>(), "menu");
    game.activateState(ScreenId::Settings);
    game.step();
    expectTitleThroughTheCycle(game, game.active<SettingsScreen>(), "settings");
}
