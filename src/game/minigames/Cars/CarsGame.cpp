/*
 * Moves three-cell cars down the columns and ends the round when one covers the creature. The
 * first frame only arranges which cells fade; after that a timer steps the cars while steering and
 * the hit test run every frame. Cars are painted directly into the grid, so each step must restore
 * the cell a car leaves and switch its fading back on.
 */
#include "game/minigames/Cars/CarsGame.h"

#include <algorithm>

#include "game/core/Creature.h"
#include "game/core/Grid.h"

namespace {
constexpr Checkerboard kTrail{0, 0.04};   // what a car leaves behind as it drives on
constexpr Checkerboard kParked{0, 0.05};  // the cell a car leaves at the creature's row
}  // namespace

CarsGame::CarsGame(GameContext& context) : LaneGame(context, "HeroStateCars", CREATURE_ROW, delayRun), arrColor(DefsGame::allColors) {
    instruction = "Move between cars";
}

void CarsGame::newField() {
    phase = Phase::Start;
    tiles.clear();
    drops.counterUpdate = 3;
    // The step lasts about 0.129 at level 1 and 0.06 at level 7.
    timerUpdate = FrameTimer{delayUpdateAt(ctx.run.level)};
    drops.lastIDX = -1;
}

void CarsGame::clearField() {
    tiles.clear();
}

void CarsGame::runFrame() {
    if (phase == Phase::Start)
        startDriving();
    else
        drive();
}

void CarsGame::startDriving() {
    // From now on only the bar and the creature's row fade; the cars and buttons keep what is painted.
    Grid& grid = ctx.grid;
    // Everything is switched off first, then the two fading rows are switched on again.
    grid.setFadingAll(false);
    for (int x = 0; x < kGridColumns; ++x) {
        grid.setCellFading(x, 0, true);
        grid.setCellFading(x, CREATURE_ROW, true);
    }
    phase = Phase::Drive;
}

void CarsGame::drive() {
    if (timeUp()) return;
    if (timerUpdate.tick()) stepCars();
    if (pressedButtons()) steer();
    const Creature& creature = ctx.creature;
    // The test follows both the cars' step and the steering, so it catches a car driving into the
    // creature and the creature moving into a car, while a press in time can still escape.
    if (getTile(creature.currentX, creature.currentY) != -1) {
        done(false);
        return;
    }
    releaseButtons();
    fadeHintAfterMove();
}

void CarsGame::stepCars() {
    if (drops.due()) addTile();
    deleteTiles();
    updateTiles();
}

// Gives the index in tiles, or -1 for a free cell. A car with its top at 10 covers rows 10, 11 and
// 12.
int CarsGame::getTile(int column, int row) const {
    for (size_t i = 0; i < tiles.size(); ++i) {
        const Car& car = tiles[i];
        if (car.idX == column && row >= car.idY && row <= car.idY + 2) return int(i);
    }
    return -1;
}

void CarsGame::addTile() {
    const int column = drops.next(ctx, ctx.creature.currentX);
    // The index must stay within 0 to 11, the bounds of the colour table.
    const Color& c = arrColor[size_t(ctx.randomRound(11))];
    tiles.push_back(Car{column, -4, c.red, c.green, c.blue});
}

void CarsGame::deleteTiles() {
    // One removal a step is enough, because cars enter several steps apart and all move one row at
    // a time.
    const auto it = std::find_if(tiles.begin(), tiles.end(), [](const Car& car) { return car.idY >= CREATURE_ROW; });
    if (it == tiles.end()) return;
    const double g = kParked.grey(it->idX, it->idY);
    ctx.grid.setColor(it->idX, it->idY, g, g, g);
    // The car switched fading off here when its bottom cell arrived, so the row gets it back.
    ctx.grid.setCellFading(it->idX, CREATURE_ROW, true);
    tiles.erase(it);
}

void CarsGame::updateTiles() {
    Grid& grid = ctx.grid;
    for (Car& car : tiles) {
        // This runs before the move: a car at 5 gives row 5 back to the background, then paints 6,
        // 7 and 8.
        if (car.idY > 0) {
            const double g = kTrail.grey(car.idX, car.idY);
            grid.setColor(car.idX, car.idY, g, g, g);
            grid.setCellFading(car.idX, car.idY, true);
        }
        ++car.idY;
        const auto paint = [&](int y) { grid.setColor(car.idX, y, car.colorR, car.colorG, car.colorB); };
        if (car.idY > 0) paint(car.idY);
        // Below the creature's row only the top is painted, so the buttons stay clear.
        if (car.idY + 1 > 0 && car.idY <= 10) paint(car.idY + 1);
        // A new car starts at -4, so its bottom cell first appears in row 1 on the third step,
        // with its top at -1.
        if (car.idY + 2 > 0) {
            if (car.idY <= 10) paint(car.idY + 2);
            grid.setCellFading(car.idX, car.idY + 2, false);
        }
    }
}

