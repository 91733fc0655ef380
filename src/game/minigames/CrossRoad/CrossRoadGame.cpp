/*
 * Supplies the road rows for the shared row-crossing game, with one car looping endlessly along
 * each road. The sign of a car's speed decides on which side of its front the body lies, and the
 * same column range serves both drawing and the collision test.
 */
#include "game/minigames/CrossRoad/CrossRoadGame.h"

#include <algorithm>

#include "game/core/Creature.h"

void CrossRoadLine::drive() {
    if (!road) return;
    x += speed;
    // The column is taken before the wrap below, so a car re-enters only after its whole length
    // has left the screen.
    idX = int(x / kCellSize);
    // The new position shows from the next frame on, when the front enters again at the edge.
    if (speed < 0 && x < -tail * kCellSize) x = 360;
    else if (speed > 0 && x > 360 + tail * kCellSize) x = 0;
}

CrossRoadGame::CrossRoadGame(GameContext& context) : RowCrossing(context, "HeroStateCrossRoad", "Road", "#555555", 0) {}

void CrossRoadGame::addLine(int row, bool withCar) {
    Line line;
    line.idY = row;
    line.road = withCar;
    if (withCar) {
        const bool right = ctx.random() > 0.5;
        const double r = ctx.random();
        line.x = right ? 0 : 320;
        line.speed = right ? 0.8 + 4 * r : -0.8 - 4 * r;
        line.color = arrColor[size_t(ctx.randomRound(10))];
        line.idX = int(line.x / kCellSize);
        // Cars are 2 to 6 cells long, and with a speed of at least 0.8 either way none stands
        // still.
        line.tail = 2 + ctx.randomRound(4);
    }
    cars.push_back(line);
}

void CrossRoadGame::moveLines() {
    for (Line& line : cars) line.drive();
}

void CrossRoadGame::drawField(bool instant) {
    for (const Line& line : cars) {
        for (int x = 0; x < kGridColumns; ++x) paintCell(x, line.idY, line.road ? ROAD : GRASS, instant);
        if (!line.road) continue;
        // A car partly off the grid gives columns below 0 or past the last one, and they reach
        // paintCell unclipped.
        for (int x = line.firstColumn(); x <= line.lastColumn(); ++x) paintCell(x, line.idY, line.color, instant);
    }
}

bool CrossRoadGame::isSafe() const {
    const Creature& creature = ctx.creature;
    return std::none_of(cars.begin(), cars.end(), [&creature](const Line& l) {
        // Grass never covers a column, so only a car in the creature's own row counts.
        return l.idY == creature.currentY && l.covers(creature.currentX);
    });
}
