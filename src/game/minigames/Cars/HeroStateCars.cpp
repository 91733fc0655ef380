/*
 * Runs a lane game in which three-cell cars come down the columns towards the creature's row. A
 * car's place is kept in tiles and its picture in the room's cells, so moving it means repainting
 * cells and switching their fading off and on again. A frame advances the cars when the timer
 * ticks, then steers the creature, then looks for a collision. newField resets the phase so that
 * startDriving sets up the fading before the first step.
 */
#include "game/minigames/Cars/HeroStateCars.h"

#include <algorithm>

#include "game/core/Hero.h"
#include "game/core/Room.h"

namespace {
constexpr Checkerboard kTrail{0, 0.04};   // what a car leaves behind as it drives on
constexpr Checkerboard kParked{0, 0.05};  // the cell a car leaves at the creature's row
}  // namespace

HeroStateCars::HeroStateCars(GameContext& context) : LaneGame(context, "HeroStateCars", HERO_ROW, delayRun), arrColor(DefsGame::allColors) {
    infoText = "Move between cars";
}

void HeroStateCars::newField() {
    phase = Phase::Start;
    tiles.clear();
    drops.counterUpdate = 3;
    timerUpdate = FrameTimer{delayUpdateAt(ctx.gameProgressLevel)};
    drops.lastIDX = -1;
}

void HeroStateCars::deactivate() {
    LaneGame::deactivate();
    tiles.clear();
}

void HeroStateCars::runFrame() {
    if (phase == Phase::Start)
        startDriving();
    else
        drive();
}

void HeroStateCars::startDriving() {
    // From now on only the bar and the creature's row fade; the cars and buttons keep what is painted.
    Room* room = ctx.room;
    // The blanket call has to come first, or it would undo the two rows switched on below.
    room->setCellAutoCorrectAll(false);
    for (int x = 0; x < DefsGame::ROOM_COUNT_X; ++x) {
        room->setCellAutoCorrect(x, 0, true);
        room->setCellAutoCorrect(x, HERO_ROW, true);
    }
    phase = Phase::Drive;
}

void HeroStateCars::drive() {
    if (timeUp()) return;
    if (timerUpdate.tick()) stepCars();
    if (pressedButtons()) steer();
    const Hero* hero = ctx.hero;
    if (getTile(hero->currentX, hero->currentY) != -1) {
        done(false);
        return;
    }
    releaseButtons();
    fadeHintAfterMove();
}

void HeroStateCars::stepCars() {
    // A new car joins before the update and moves in this same step: its top goes from -4 to -3,
    // and its lowest cell first shows, in row 1, on its third step.
    if (drops.due()) addTile();
    deleteTiles();
    updateTiles();
}

int HeroStateCars::getTile(int column, int row) const {
    for (size_t i = 0; i < tiles.size(); ++i) {
        const Car& car = tiles[i];
        if (car.idX == column && row >= car.idY && row <= car.idY + 2) return int(i);
    }
    return -1;
}

void HeroStateCars::addTile() {
    const int column = drops.next(ctx, ctx.hero->currentX);
    const Color4V& c = arrColor[size_t(ctx.randomRound(11))];
    tiles.push_back(Car{column, -4, c.red, c.green, c.blue});
}

void HeroStateCars::deleteTiles() {
    // Removing one car per step is enough: at most one is added per step and all move together, so
    // no two tops share a row.
    const auto it = std::find_if(tiles.begin(), tiles.end(), [](const Car& car) { return car.idY >= HERO_ROW; });
    if (it == tiles.end()) return;
    const double g = kParked.grey(it->idX, it->idY);
    ctx.room->setColor(it->idX, it->idY, g, g, g);
    ctx.room->setCellAutoCorrect(it->idX, HERO_ROW, true);
    tiles.erase(it);
}

void HeroStateCars::updateTiles() {
    Room* room = ctx.room;
    for (Car& car : tiles) {
        if (car.idY > 0) {
            const double g = kTrail.grey(car.idX, car.idY);
            room->setColor(car.idX, car.idY, g, g, g);
            room->setCellAutoCorrect(car.idX, car.idY, true);
        }
        ++car.idY;
        const auto paint = [&](int y) { room->setColor(car.idX, y, car.colorR, car.colorG, car.colorB); };
        if (car.idY > 0) paint(car.idY);
        // Below the creature's row only the top is painted, so the buttons stay clear.
        if (car.idY + 1 > 0 && car.idY <= 10) paint(car.idY + 1);
        // The cell a car enters stops fading, so its colour holds until the top has passed and the
        // trail switches fading on again.
        if (car.idY + 2 > 0) {
            if (car.idY <= 10) paint(car.idY + 2);
            room->setCellAutoCorrect(car.idX, car.idY + 2, false);
        }
    }
}

