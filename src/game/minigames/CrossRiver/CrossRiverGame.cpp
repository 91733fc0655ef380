/*
 * Supplies the river rows for the shared row-crossing game: how a row is made, moved, painted and
 * judged. Logs move in fractions of a cell through x, while painting, landing and riding use the
 * whole column idX. The rows in cars are the one source for both the picture and the safety test,
 * so what is painted as log is what carries the creature.
 */
#include "game/minigames/CrossRiver/CrossRiverGame.h"

#include <algorithm>

#include "game/core/Creature.h"
#include "game/core/TimeBar.h"

int CrossRiverLine::slide() {
    if (!water) return 0;
    x += speed;
    const int oldIdX = idX;
    idX = int(x / kCellSize);
    // Turned logs are placed back on the grid; their column follows on the next frame.
    if (speed < 0 && x - tail * kCellSize < 0) {
        // With a tail of 3 the log turns once x drops below three cells; x becomes two cells, so
        // its columns are 0 to 2.
        speed = -speed;
        x = tail * kCellSize - kCellSize;
    } else if (speed > 0 && x > 360) {
        speed = -speed;
        x = 320;
    }
    return idX - oldIdX;
}

CrossRiverGame::CrossRiverGame(GameContext& context) : RowCrossing(context, "HeroStateCrossRiver", "River", "#0099ff", 0.5) {}

void CrossRiverGame::addLine(int row, bool withLog) {
    Line line;
    line.idY = row;
    line.water = withLog;
    if (withLog) {
        line.tail = 2 + ctx.randomRound(1);
        const bool right = ctx.random() > 0.5;
        const double r = ctx.random();
        // A log heading right starts with its left end in column 0. Its speed is 1 plus up to 3.5,
        // so no log stands still: r = 0.5 gives 2.75.
        line.x = right ? line.tail * kCellSize - kCellSize : 320;
        line.speed = right ? 1 + 3.5 * r : -1 - 3.5 * r;
        line.idX = int(line.x / kCellSize);
    }
    cars.push_back(line);
}

// A creature on a log rides along with it.
void CrossRiverGame::moveLines() {
    Creature& creature = ctx.creature;
    for (Line& line : cars) {
        const int moved = line.slide();
        if (moved != 0 && line.idY == creature.currentY) creature.setPosition(creature.currentX + moved, creature.currentY);
    }
}

// Every hop removes the bottom line and advances moveIndex, so a water row keeps its checker phase.
void CrossRiverGame::drawField(bool instant) {
    for (size_t i = 0; i < cars.size(); ++i) {
        const Line& line = cars[i];
        for (int x = 0; x < kGridColumns; ++x) {
            // A row at index 5 with moveIndex 2 has index 4 and moveIndex 3 after a hop; the sum
            // stays 7, and so does its pattern.
            const bool even = (int(i) + x + moveIndex) % 2 == 0;
            paintCell(x, line.idY, !line.water ? GRASS : even ? WATER : WATER_ODD, instant);
        }
        if (!line.water) continue;
        for (int x = line.firstColumn(); x <= line.idX; ++x) paintCell(x, line.idY, GRASS, instant);
    }
}

bool CrossRiverGame::isSafe() const {
    const Creature& creature = ctx.creature;
    const auto line = std::find_if(cars.begin(), cars.end(), [&creature](const Line& l) { return l.idY == creature.currentY; });
    // A creature in a row that has no line counts as unsafe.
    return line != cars.end() && (!line->water || line->covers(creature.currentX));
}

void CrossRiverGame::onSafeFrame() {
    TimeBar& bar = ctx.timeBar;
    bar.add(-drainPerFrame(ctx.run.level));
    if (bar.value == 0) done(false);
}
