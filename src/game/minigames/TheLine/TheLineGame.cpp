/*
 * Supplies the field and the per-frame rules of a lane round in which a walled path scrolls down
 * to the creature's row. newField() resets the path and its speed, and runFrame() handles time,
 * steering and scrolling until one of them ends the round. tileArray is what collisions are read
 * from, and the grid is repainted from it.
 */
#include "game/minigames/TheLine/TheLineGame.h"

#include <algorithm>

#include "game/core/Creature.h"
#include "game/core/Grid.h"

namespace {
constexpr int W = 1;  // wall
constexpr int FIELD_W = TheLineGame::FIELD_WIDTH;
constexpr int FIELD_H = TheLineGame::FIELD_HEIGHT;

// The opening field: a funnel from the creature's row up to a one-cell path in the middle column.
constexpr std::array<std::array<int, FIELD_W>, FIELD_H> OPENING = {{
    {W, W, W, W, 0, W, W, W, W},
    {W, W, W, W, 0, W, W, W, W},
    {W, W, W, W, 0, W, W, W, W},
    {W, W, W, W, 0, W, W, W, W},
    {W, W, W, W, 0, W, W, W, W},
    {W, W, W, W, 0, W, W, W, W},
    {W, W, W, W, 0, W, W, W, W},
    {W, W, W, 0, 0, 0, W, W, W},
    {W, W, 0, 0, 0, 0, 0, W, W},
    {W, 0, 0, 0, 0, 0, 0, 0, W},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
}};

constexpr double WALL_R = 1, WALL_G = 0.2, WALL_B = 0.2;
constexpr Checkerboard kPath{0, 0.05};  // a shade darker than the other games' field
}  // namespace

TheLineGame::TheLineGame(GameContext& context) : LaneGame(context, "HeroStateTheLine", CREATURE_Y, delayRun) {
    instruction = "Don't touch the walls";
}

void TheLineGame::newField() {
    // At level 3 the limit is 1.15 + 0.9 = 2.05, which steps of 0.1 reach in 21 frames.
    topSpeed = maxSpeed(ctx.run.level);
    // Must match the opening in the top row of OPENING, since createNewLine() continues the path
    // from here.
    activeCellX = 4;
    speed = 0;
    dist = 0;
    onCreate();
}

void TheLineGame::runFrame() {
    if (timeUp()) return;
    if (pressedButtons() && steer()) return;
    releaseButtons();
    if (scroll()) return;
    fadeHintAfterMove();
}

bool TheLineGame::scroll() {
    speed = std::min(speed + 0.1, topSpeed);
    dist += speed;
    if (dist < kCellSize) return false;
    dist = 0;
    // Shifting comes first, because createNewLine() overwrites row 0.
    moveCells();
    createNewLine();
    // The creature has not moved here; a wall has scrolled onto it.
    if (!checkCell(ctx.creature.currentX)) return false;
    done(false);
    return true;
}

void TheLineGame::onCreate() {
    tileArray = OPENING;
    for (int r = 0; r < FIELD_HEIGHT; ++r)
        for (int x = 0; x < FIELD_WIDTH; ++x)
            if (tileArray[size_t(r)][size_t(x)] == W)
                ctx.grid.setCellTargetColor(x, FIELD_START_Y + r, WALL_R, WALL_G, WALL_B);
}

void TheLineGame::paintFieldCell(int column, int fieldRow, bool instant) {
    Grid& grid = ctx.grid;
    const int y = FIELD_START_Y + fieldRow;
    const bool wall = tileArray[size_t(fieldRow)][size_t(column)] == W;
    const double grey = kPath.grey(column, y);
    const double r = wall ? WALL_R : grey;
    const double g = wall ? WALL_G : grey;
    const double b = wall ? WALL_B : grey;
    grid.setCellTargetColor(column, y, r, g, b);
    if (instant) grid.setColor(column, y, r, g, b);
}

void TheLineGame::moveCells() {
    // Going upward from the last row keeps each source row intact until it has been copied.
    for (int r = FIELD_HEIGHT - 1; r >= 1; --r) {
        tileArray[size_t(r)] = tileArray[size_t(r - 1)];
        for (int x = 0; x < FIELD_WIDTH; ++x) paintFieldCell(x, r, true);
    }
}

void TheLineGame::createNewLine() {
    // The path moves one column per row, or stays when the clamp stops it at an edge. Opening both
    // columns leaves a way across.
    const int next = std::clamp(activeCellX + (ctx.random() > 0.5 ? 1 : -1), 0, FIELD_WIDTH - 1);
    auto& top = tileArray[0];
    for (int x = 0; x < FIELD_WIDTH; ++x) {
        top[size_t(x)] = x == activeCellX || x == next ? 0 : W;
        // New walls appear at once; the opened cells fade to the board.
        paintFieldCell(x, 0, top[size_t(x)] == W);
    }
    activeCellX = next;
}

bool TheLineGame::checkCell(int column) const {
    if (column < 0 || column >= FIELD_WIDTH) return false;
    // The creature's row 12 is field row 11, the last one.
    return tileArray[size_t(CREATURE_Y - FIELD_START_Y)][size_t(column)] == W;
}

