#pragma once
#include <array>
#include <cstddef>

// A field of tiles for the games that remove a group of touching tiles of one kind and let the rest fall:
// [row][column], row 0 on top, EMPTY where there is no tile. The field keeps the tiles only; what a game
// paints for a removed or moved tile it does in the callbacks, which come in a fixed order.
template <int Width, int Height>
class TileField {
public:
    static constexpr int EMPTY = -1;
    static constexpr int width = Width;
    static constexpr int height = Height;

    static bool contains(int row, int column) { return row >= 0 && row < Height && column >= 0 && column < Width; }

    std::array<int, Width>& operator[](int row) { return rows_[size_t(row)]; }
    const std::array<int, Width>& operator[](int row) const { return rows_[size_t(row)]; }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }
    bool operator==(const TileField&) const = default;

    // How many tiles the group at (row, column) holds; 0 for an empty cell or one off the field.
    int groupSize(int row, int column) const {
        if (!contains(row, column)) return 0;
        TileField scratch = *this;
        auto count = [](int, int) {};
        return scratch.take(row, column, (*this)[row][column], count);
    }

    // Empties the group at (row, column), calling removed(row, column) after each tile is taken: from a
    // tile on to the one below, above, right and left, depth first.
    template <typename Removed>
    void removeGroup(int row, int column, Removed&& removed) {
        if (contains(row, column)) take(row, column, (*this)[row][column], removed);
    }

    int holesBelow(int row, int column) const {
        int holes = 0;
        for (int r = row + 1; r < Height; ++r) holes += (*this)[r][column] == EMPTY;
        return holes;
    }

    // Whether some column has an empty cell under a tile.
    bool hasHoles() const {
        for (int c = 0; c < Width; ++c) {
            bool tileAbove = (*this)[0][c] != EMPTY;
            for (int r = 1; r < Height; ++r) {
                if ((*this)[r][c] == EMPTY && tileAbove) return true;
                tileAbove = tileAbove || (*this)[r][c] != EMPTY;
            }
        }
        return false;
    }

    // One step of the fall: every tile with a hole anywhere below moves down one row. From the bottom up,
    // so the holes rise by one row per step; moved(row, column) after the tile went from row to row + 1.
    template <typename Moved>
    void fallOneRow(Moved&& moved) {
        for (int r = Height - 1; r >= 0; --r)
            for (int c = 0; c < Width; ++c) {
                if ((*this)[r][c] == EMPTY || holesBelow(r, c) == 0) continue;
                (*this)[r + 1][c] = (*this)[r][c];
                (*this)[r][c] = EMPTY;
                moved(r, c);
            }
    }

private:
    template <typename Removed>
    int take(int row, int column, int kind, Removed& removed) {
        if (!contains(row, column) || (*this)[row][column] == EMPTY || (*this)[row][column] != kind) return 0;
        (*this)[row][column] = EMPTY;
        removed(row, column);
        int taken = 1;
        taken += take(row + 1, column, kind, removed);
        taken += take(row - 1, column, kind, removed);
        taken += take(row, column + 1, kind, removed);
        taken += take(row, column - 1, kind, removed);
        return taken;
    }

    std::array<std::array<int, Width>, Height> rows_{};
};
