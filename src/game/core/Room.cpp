/*
 * Holds the grid of coloured cells and passes each request on to the cell it names. Single-cell
 * calls look the cell up and do nothing when there is none, so callers may aim outside the grid;
 * whole-grid calls walk the array instead. Each cell has a current colour and a target colour, and
 * update runs one fade step on every cell.
 */
#include "game/core/Room.h"

#include <algorithm>
#include <cmath>

#include "engine/ActorManager.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"

Room::Room(GameContext& ctx) : ctx_(ctx) {
    ctx_.room = this;
    // forEachCell dereferences the whole array unchecked, so these counts have to cover
    // kGridColumns and kGridRows.
    for (int x = 0; x < DefsGame::ROOM_COUNT_X; ++x)
        for (int y = 0; y < DefsGame::ROOM_COUNT_Y; ++y) sprites_[size_t(x)][size_t(y)] = &ctx.actors->make<RoomField>(ctx, x, y);
}

Room::~Room() {
    // A newer room may already have registered itself before this one is destroyed; its pointer
    // has to stay.
    if (ctx_.room == this) ctx_.room = nullptr;
}

void Room::setColor(int x, int y, double r, double g, double b) {
    if (RoomField* c = cell(x, y)) c->setColor(r, g, b);
}

void Room::addColor(int x, int y, double r, double g, double b) {
    if (RoomField* c = cell(x, y)) c->addColor(r, g, b);
}

// The pointer leads to the cell's own colour, so later changes show through it; null means no such
// cell.
const Color4V* Room::getColor(int x, int y) const {
    RoomField* c = cell(x, y);
    return c ? &c->color : nullptr;
}

void Room::setCellTargetColor(int x, int y, double r, double g, double b) {
    if (RoomField* c = cell(x, y)) c->targetColor = Color4V(r, g, b, 1);
}

void Room::setCellAutoCorrect(int x, int y, bool on) {
    if (RoomField* c = cell(x, y)) c->isColorAutoCorrect = on;
}

void Room::setCellFadeSpeed(int x, int y, double speed) {
    if (RoomField* c = cell(x, y)) c->fadeSpeed = speed;
}

void Room::addCellGlow(int x, int y) {
    if (RoomField* c = cell(x, y)) c->addGlow();
}

void Room::hideCellGlow(int x, int y) {
    if (RoomField* c = cell(x, y)) c->hideGlow();
}

void Room::setCellGlowAlpha(int x, int y, double alpha) {
    if (RoomField* c = cell(x, y)) c->setGlowAlpha(alpha);
}

template <typename F>
static void forEachCell(const std::array<std::array<RoomField*, kGridRows>, kGridColumns>& cells, F f) {
    for (auto& column : cells)
        for (auto& c : column) f(*c);
}

void Room::setCellTargetColorAll(double r, double g, double b) {
    forEachCell(sprites_, [&](RoomField& c) { c.targetColor = Color4V(r, g, b, 1); });
}

void Room::setColorAll(double r, double g, double b) {
    forEachCell(sprites_, [&](RoomField& c) { c.setColor(r, g, b); });
}

void Room::setCellFadeSpeedAll(double speed) {
    forEachCell(sprites_, [&](RoomField& c) { c.fadeSpeed = speed; });
}

void Room::setCellAutoCorrectAll(bool on) {
    forEachCell(sprites_, [&](RoomField& c) { c.isColorAutoCorrect = on; });
}

void Room::hideGlow() {
    forEachCell(sprites_, [](RoomField& c) { c.hideGlow(); });
}

void Room::sparkleGlow(int x, int y) {
    addCellGlow(x, y);
    hideCellGlow(x, y);
    setCellGlowAlpha(x, y, 1);
}

void Room::prepareGlows(int row) {
    // The cell is used unchecked here, so row must lie on the grid.
    for (int x = 0; x < kGridColumns; ++x) cell(x, row)->prepareGlow();
}

// With centre 1, side 0.5 and corner 0.2, a red of 0.4 adds 0.4 in the middle, 0.2 to the four
// side neighbours and 0.08 at the corners. Neighbours off the grid drop out in addColor.
void Room::sparkle(int x, int y, const Color4V& color, double centre, double side, double corner) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const double k = dx == 0 && dy == 0 ? centre : (dx == 0 || dy == 0 ? side : corner);
            addColor(x + dx, y + dy, color.red * k, color.green * k, color.blue * k);
        }
    sparkleGlow(x, y);
}

void Room::show(bool on) {
    forEachCell(sprites_, [on](RoomField& c) { c.show(on); });
}

void Room::update() {
    forEachCell(sprites_, [](RoomField& c) { c.fadeStep(); });
}

// Positions far outside the screen (or not numbers) land on a cell that no operation accepts.
static int cellIndex(double p) {
    if (!std::isfinite(p)) return -1;
    // The clamp comes first because converting a double too large for int is undefined. floor
    // sends a position just below 0 to -1, where truncation would give the valid index 0.
    return int(std::floor(std::clamp(p, -1.0e6, 1.0e6) / DefsGame::CELL_SIZE));
}

int Room::getCellIDX(double px) { return cellIndex(px); }

int Room::getCellIDY(double py) { return cellIndex(py); }

// Both ends of the area are included. Without instant only the targets change.
void Room::paint(const Checkerboard& board, CellArea area, int phase, bool instant) {
    for (int x = area.firstColumn; x <= area.lastColumn; ++x)
        for (int y = area.firstRow; y <= area.lastRow; ++y) {
            const double g = board.grey(x, y, phase);
            setCellTargetColor(x, y, g, g, g);
            if (instant) setColor(x, y, g, g, g);
        }
}
