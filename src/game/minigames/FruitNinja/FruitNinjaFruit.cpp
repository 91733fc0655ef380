/*
 * Moves, paints and retires a single thrown object. A throw starts with respown(); then each frame
 * update() moves the exact position, checkToRemove() tests it against the bottom edge and draw()
 * turns it into the cell idX, idY. checkCollision() and deactivate() work on that drawn cell, not
 * on x and y, so touches match what is on the screen.
 */
#include "game/minigames/FruitNinja/FruitNinjaFruit.h"

#include "game/core/GameContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Defs.h"
#include "game/core/DefsGame.h"
#include "game/core/Grid.h"
#include "game/core/TimeBar.h"

namespace {
constexpr double THROW_WIDTH = 340;
constexpr double START_Y = 660;  // the centre of the row below the screen
constexpr double DRIFT = 1.9;
constexpr double TRAIL = 0.07;

int nearestCell(double position) { return int(std::floor(position / kCellSize + 0.5)); }
}  // namespace

void FruitNinjaFruit::reset() {
    isActive = false;
    isBomb = false;
    x = y = velocityX = velocityY = 0;
    idX = idY = 0;
    color = Color();
}

// Leaves isBomb as it is, so setAsBomb() may be called before the throw.
void FruitNinjaFruit::respown(double red, double green, double blue) {
    isActive = true;
    color = Color(red, green, blue);
    x = ctx.random() * THROW_WIDTH;
    idX = int(x / kCellSize);
    idY = kGridRows;
    y = START_Y;
    // Objects thrown from the left drift right and those from the right drift left.
    const double p = x / THROW_WIDTH;
    // For x = 85, p is 0.25 and the drift lies between -0.475 and 1.425.
    velocityX = DRIFT * (ctx.random() - p);
    // At -9.5 the object climbs about 447 units before gravity stops it, at -11 about 600.
    velocityY = -9.5 - 1.5 * ctx.random();
}

void FruitNinjaFruit::update() {
    if (!isActive) return;
    x += velocityX;
    velocityY = std::min(velocityY + gravity, MAX_FALL_SPEED);
    y += velocityY;
}

void FruitNinjaFruit::checkToRemove() {
    // The throw itself starts below the screen, so only an object on its way down has fallen out.
    if (!isActive || y < Defs::scrHeight || velocityY <= 0) return;
    if (!isBomb) {
        ctx.grid.setColorAll(0.8, 0, 0);
        ctx.timeBar.add(-PENALTY);
    }
    deactivate();
}

void FruitNinjaFruit::draw() {
    if (!isActive) return;
    Grid& grid = ctx.grid;
    const int cx = nearestCell(x), cy = nearestCell(y);
    if (cx != idX || cy != idY) grid.sparkleGlow(cx, cy);
    idX = cx;
    idY = cy;
    grid.setColor(cx, cy, color.red, color.green, color.blue);
    const double r = color.red * TRAIL, g = color.green * TRAIL, b = color.blue * TRAIL;
    grid.addColor(cx - 1, cy, r, g, b);
    grid.addColor(cx + 1, cy, r, g, b);
    grid.addColor(cx, cy - 1, r, g, b);
    grid.addColor(cx, cy + 1, r, g, b);
}

bool FruitNinjaFruit::checkCollision(int cellX, int cellY) const {
    if (!isActive) return false;
    // The creature needs its own cell; a pixel is forgiving by one cell all round.
    if (isBomb) return cellX == idX && cellY == idY;
    return std::abs(cellX - idX) <= 1 && std::abs(cellY - idY) <= 1;
}

void FruitNinjaFruit::deactivate() {
    // A second call must not splash again at an old cell.
    if (!isActive) return;
    isActive = false;
    isBomb = false;
    // A channel of 0.2 becomes 0.75; from about 0.37 up it is capped at 1.
    const double r = std::min(1.0, (color.red + 0.3) * 1.5);
    const double g = std::min(1.0, (color.green + 0.3) * 1.5);
    const double b = std::min(1.0, (color.blue + 0.3) * 1.5);
    Grid& grid = ctx.grid;
    auto splash = [&](int dx, int dy, double k) { grid.setColor(idX + dx, idY + dy, r * k, g * k, b * k); };
    splash(0, 0, 1);
    for (int d : {-1, 1}) {
        splash(d, 0, 0.7);
        splash(0, d, 0.7);
    }
    for (int dx : {-1, 1})
        for (int dy : {-1, 1}) {
            splash(dx, dy, 0.5);
            splash(2 * dx, 2 * dy, 0.2);
        }
}
