#pragma once
#include <array>
#include <memory>

#include "engine/Color.h"
#include "game/core/Checkerboard.h"
#include "game/core/DefsGame.h"
#include "game/core/GridCell.h"

struct EngineContext;

// The 9 x 16 grid of cells. Every operation on one cell ignores a cell outside the grid.
class Grid {
public:
    explicit Grid(EngineContext& ctx);  // creates the cells column by column, as actors
    ~Grid();

    void setColor(int x, int y, double r, double g, double b);
    void addColor(int x, int y, double r, double g, double b);
    const Color* getColor(int x, int y) const;  // the live colour, or nothing outside the grid
    void setCellTargetColor(int x, int y, double r, double g, double b);
    void setCellFading(int x, int y, bool on);
    void setCellFadeSpeed(int x, int y, double speed = DefsGame::CHANGE_COLOR_SPEED);
    void addCellGlow(int x, int y);
    void hideCellGlow(int x, int y);
    void setCellGlowAlpha(int x, int y, double alpha);

    void setCellTargetColorAll(double r, double g, double b);
    void setColorAll(double r, double g, double b);
    void setCellFadeSpeedAll(double speed = DefsGame::CHANGE_COLOR_SPEED);
    void setFadingAll(bool on);
    void hideGlow();
    // The board as every cell's target; `instant` sets the colour too instead of fading to it.
    void paint(const Checkerboard& board, CellArea area = {}, int phase = 0, bool instant = false);

    // A glow at full strength that fades out at once.
    void sparkleGlow(int x, int y);
    void prepareGlows(int row);  // each cell's glow of a row, ahead of its first flash
    // Adds `color` times `centre`, `side` and `corner` to a 3 x 3 block and flashes the centre's glow.
    void sparkle(int x, int y, const Color& color, double centre, double side, double corner);

    void show(bool on);
    void update();

    static int columnAt(double px);
    static int rowAt(double py);
    static bool isInside(int x, int y) { return x >= 0 && y >= 0 && x < kGridColumns && y < kGridRows; }

    GridCell* cell(int x, int y) const { return isInside(x, y) ? cells_[size_t(x)][size_t(y)] : nullptr; }

private:
    std::array<std::array<GridCell*, kGridRows>, kGridColumns> cells_{};  // the actors own the cells
};
