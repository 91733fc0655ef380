/*
 * Checks the TileField grid shared by mini-games: finding groups of equal tiles, removing a group,
 * and letting tiles fall. Fields are written as text rows and built by fieldOf(), and PrintTo()
 * turns a field back into the same form when a comparison fails. The order in which the callbacks
 * report cells is checked as well as the final field.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/minigames/common/TileField.h"

// Failures show the field as its rows.
template <int W, int H>
void PrintTo(const TileField<W, H>& f, std::ostream* out) {
    for (const auto& row : f) {
        *out << '\n';
        // One character per tile, so only kinds 0 to 9 print as digits.
        for (int t : row) *out << (t == TileField<W, H>::EMPTY ? '.' : char('0' + t));
    }
}

namespace {
using Field = TileField<4, 4>;

// Rows top first: a digit is a tile of that kind, '.' is empty.
Field fieldOf(const std::vector<std::string>& rows) {
    // Expects at least four rows of four characters, as nothing checks the lengths.
    Field f;
    for (int r = 0; r < Field::height; ++r)
        for (int c = 0; c < Field::width; ++c) {
            const char t = rows[size_t(r)][size_t(c)];
            f[r][c] = t == '.' ? Field::EMPTY : t - '0';
        }
    return f;
}
}  // namespace

TEST(TileField, GroupsJoinOnlyAcrossSidesAndCountingLeavesTheFieldAlone) {
    // The two groups of 1 and the two 2s on the left touch only at corners.
    const Field f = fieldOf({"11.2",
                             "1212",
                             "2112",
                             "...1"});
    // The last three cases ask for an empty cell, a row above the field and a column past its
    // right edge, and each gives 0.
    const struct {
        int row, column, size;
    } cases[] = {{0, 0, 3}, {2, 1, 3}, {0, 3, 3}, {3, 3, 1}, {1, 1, 1}, {3, 0, 0}, {-1, 0, 0}, {0, 4, 0}};
    for (const auto& c : cases) EXPECT_EQ(f.groupSize(c.row, c.column), c.size) << c.row << "," << c.column;
    EXPECT_EQ(f, fieldOf({"11.2", "1212", "2112", "...1"}));
}

TEST(TileField, RemovalEmptiesTheGroupDownUpRightLeftFirst) {
    Field f = fieldOf({"1...",
                       "111.",
                       "1...",
                       "2..."});
    std::vector<std::pair<int, int>> order;
    // From (1, 0) the search goes down to (2, 0) before up to (0, 0). The 2 below is another kind
    // and stays.
    f.removeGroup(1, 1, [&](int r, int c) {
        EXPECT_EQ(f[r][c], Field::EMPTY);  // already taken when it is reported
        order.emplace_back(r, c);
    });
    const std::vector<std::pair<int, int>> expected{{1, 1}, {1, 2}, {1, 0}, {2, 0}, {0, 0}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(f, fieldOf({"....", "....", "....", "2..."}));
}

TEST(TileField, EachFallStepMovesEveryTileAboveAHoleOneRow) {
    Field f = fieldOf({"1.3.",
                       "2...",
                       "....",
                       "..4."});
    EXPECT_TRUE(f.hasHoles());
    EXPECT_EQ(f.holesBelow(0, 0), 2);
    std::vector<std::pair<int, int>> moved;
    // The callback gets the cell a tile leaves. Working bottom up lets the 2 make room for the 1
    // above it within the same step.
    f.fallOneRow([&](int r, int c) { moved.emplace_back(r, c); });
    const std::vector<std::pair<int, int>> expected{{1, 0}, {0, 0}, {0, 2}};  // bottom up, then left to right
    EXPECT_EQ(moved, expected);
    EXPECT_EQ(f, fieldOf({"....", "1.3.", "2...", "..4."}));
    // Column 0 had two holes under its tiles, so a second step is needed before none remain.
    f.fallOneRow([](int, int) {});
    EXPECT_EQ(f, fieldOf({"....", "....", "1.3.", "2.4."}));
    EXPECT_FALSE(f.hasHoles());
}
