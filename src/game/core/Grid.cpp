/*
 * Turns operations on cell coordinates into calls on the cell actors it created, and offers the
 * same changes for the whole grid. Single-cell calls go through cell(), whose null result outside
 * the grid makes them do nothing, so effects may spill over an edge. Colours move in two ways:
 * directly, or by a target that update() approaches frame by frame. Glows are stepped by the
 * cells' own update, not by this class.
 */
#include "game/core/Grid.h"

#include <algorithm>
#include <cmath>

#include "engine/ActorManager.h"
#include "engine/EngineContext.h"
#include "game/core/DefsGame.h"

Grid::Grid(EngineContext& ctx) {
    for (int x = 0; x < kGridColumns; ++x)
        for (int y = 0; y < kGridRows; ++y) cells_[size_t(x)][size_t(y)] = &ctx.actors.make<GridCell>(ctx, x, y);
}

Grid::~Grid() = default;

// Leaves the target alone, so a cell that is fading drifts back from this colour on later updates.
void Grid::setColor(int x, int y, double r, double g, double b) {
    if (GridCell* c = cell(x, y)) c->setColor(r, g, b);
}

void Grid::addColor(int x, int y, double r, double g, double b) {
    if (GridCell* c = cell(x, y)) c->addColor(r, g, b);
}

// The pointer follows later changes of the cell; copy the colour to keep its present value.
const Color* Grid::getColor(int x, int y) const {
    GridCell* c = cell(x, y);
    return c ? &c->color : nullptr;
}

void Grid::setCellTargetColor(int x, int y, double r, double g, double b) {
    if (GridCell* c = cell(x, y)) c->targetColor = Color(r, g, b, 1);
}

void Grid::setCellFading(int x, int y, bool on) {
    if (GridCell* c = cell(x, y)) c->isFading = on;
}

void Grid::setCellFadeSpeed(int x, int y, double speed) {
    if (GridCell* c = cell(x, y)) c->fadeSpeed = speed;
}

void Grid::addCellGlow(int x, int y) {
    if (GridCell* c = cell(x, y)) c->addGlow();
}

void Grid::hideCellGlow(int x, int y) {
    if (GridCell* c = cell(x, y)) c->hideGlow();
}

void Grid::setCellGlowAlpha(int x, int y, double alpha) {
    if (GridCell* c = cell(x, y)) c->setGlowAlpha(alpha);
}

template <typename F>
static void forEachCell(const std::array<std::array<GridCell*, kGridRows>, kGridColumns>& cells, F f) {
    for (auto& column : cells)
        for (auto& c : column) f(*c);
}

void Grid::setCellTargetColorAll(double r, double g, double b) {
    forEachCell(cells_, [&](GridCell& c) { c.targetColor = Color(r, g, b, 1); });
}

void Grid::setColorAll(double r, double g, double b) {
    forEachCell(cells_, [&](GridCell& c) { c.setColor(r, g, b); });
}

void Grid::setCellFadeSpeedAll(double speed) {
    forEachCell(cells_, [&](GridCell& c) { c.fadeSpeed = speed; });
}

void Grid::setFadingAll(bool on) {
    forEachCell(cells_, [&](GridCell& c) { c.isFading = on; });
}

void Grid::hideGlow() {
    forEachCell(cells_, [](GridCell& c) { c.hideGlow(); });
}

// The order matters: hiding only works on a glow already on screen, and adding one resets its
// alpha to 0. Setting alpha to 1 last makes the fade start at full strength and take 31 cell
// updates at 0.033 each.
void Grid::sparkleGlow(int x, int y) {
    addCellGlow(x, y);
    hideCellGlow(x, y);
    setCellGlowAlpha(x, y, 1);
}

// The row must be 0 to 15, as the cell is used here without a null check.
void Grid::prepareGlows(int row) {
    for (int x = 0; x < kGridColumns; ++x) cell(x, row)->prepareGlow();
}

void Grid::sparkle(int x, int y, const Color& color, double centre, double side, double corner) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            // One cell gets `centre`, the four sharing an edge with it `side` and the four
            // diagonal ones `corner`. At (0, 0) only four of the nine lie inside the grid and the
            // rest are ignored.
            const double k = dx == 0 && dy == 0 ? centre : (dx == 0 || dy == 0 ? side : corner);
            addColor(x + dx, y + dy, color.red * k, color.green * k, color.blue * k);
        }
    sparkleGlow(x, y);
}

void Grid::show(bool on) {
    forEachCell(cells_, [on](GridCell& c) { c.show(on); });
}

void Grid::update() {
    forEachCell(cells_, [](GridCell& c) { c.fadeStep(); });
}

// Positions far outside the screen (or not numbers) land on a cell that no operation accepts.
static int cellIndex(double p) {
    // Converting an infinity or a NaN to int is undefined, so they are turned away first.
    if (!std::isfinite(p)) return -1;
    // The clamp keeps the result within 25000 cells either way, well inside an int. Floor rather
    // than truncation matters left of zero: -1 gives cell -1, not 0, while 79 gives 1 and 80 gives
    // 2.
    return int(std::floor(std::clamp(p, -1.0e6, 1.0e6) / kCellSize));
}

int Grid::columnAt(double px) { return cellIndex(px); }

int Grid::rowAt(double py) { return cellIndex(py); }

// With gameBoard, cell (0, 1) has an odd sum and gets 0.06 at phase 0, then 0 at phase 1.
void Grid::paint(const Checkerboard& board, CellArea area, int phase, bool instant) {
    for (int x = area.firstColumn; x <= area.lastColumn; ++x)
        for (int y = area.firstRow; y <= area.lastRow; ++y) {
            const double g = board.grey(x, y, phase);
            setCellTargetColor(x, y, g, g, g);
            // The target is set in both cases; without it an instant colour would fade away again.
            if (instant) setColor(x, y, g, g, g);
        }
}
