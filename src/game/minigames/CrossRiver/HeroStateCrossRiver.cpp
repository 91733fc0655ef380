/*
 * Implements the water and grass rows that the row-crossing base plays with. Each line holds a
 * log's exact position in x and its column in idX, and slide keeps the two in step. moveLines
 * passes a log's column change on to the creature, drawField paints from the same columns, and
 * isSafe tests against them. A frame that stays safe costs a little of the bar, and an empty bar
 * loses.
 */
#include "game/minigames/CrossRiver/HeroStateCrossRiver.h"

#include <algorithm>

#include "game/core/Hero.h"
#include "game/core/LocalProgressBar.h"

int CrossRiverLine::slide() {
    if (!water) return 0;
    x += speed;
    const int oldIdX = idX;
    // The column changes only when x crosses a cell border, so most small moves return 0 and a
    // rider shifts by whole cells: from column 4 to 5 returns 1.
    idX = int(x / DefsGame::CELL_SIZE);
    // Turned logs are placed back on the grid; their column follows on the next frame.
    if (speed < 0 && x - tail * DefsGame::CELL_SIZE < 0) {
        speed = -speed;
        x = tail * DefsGame::CELL_SIZE - DefsGame::CELL_SIZE;
    } else if (speed > 0 && x > 360) {
        speed = -speed;
        x = 320;
    }
    return idX - oldIdX;
}

HeroStateCrossRiver::HeroStateCrossRiver(GameContext& context) : RowCrossing(context, "HeroStateCrossRiver", "River", "#0099ff", 0.5) {}

void HeroStateCrossRiver::addLine(int row, bool withLog) {
    Line line;
    line.idY = row;
    line.water = withLog;
    if (withLog) {
        // The log is two or three cells long. The length must be known before x, since a log
        // heading right starts at tail - 1 cells to have its left end in column 0.
        line.tail = 2 + ctx.randomRound(1);
        const bool right = ctx.random() > 0.5;
        const double r = ctx.random();
        line.x = right ? line.tail * DefsGame::CELL_SIZE - DefsGame::CELL_SIZE : 320;
        line.speed = right ? 1 + 3.5 * r : -1 - 3.5 * r;
        line.idX = int(line.x / DefsGame::CELL_SIZE);
    }
    cars.push_back(line);
}

// A creature on a log rides along with it.
void HeroStateCrossRiver::moveLines() {
    Hero* hero = ctx.hero;
    for (Line& line : cars) {
        const int moved = line.slide();
        // Grass rows return 0 from slide, so they can't move the creature.
        if (moved != 0 && line.idY == hero->currentY) hero->setPosition(hero->currentX + moved, hero->currentY);
    }
}

// Every hop removes the bottom line and advances moveIndex, so a water row keeps its checker phase.
void HeroStateCrossRiver::drawField(bool instant) {
    for (size_t i = 0; i < cars.size(); ++i) {
        const Line& line = cars[i];
        for (int x = 0; x < DefsGame::ROOM_COUNT_X; ++x) {
            const bool even = (int(i) + x + moveIndex) % 2 == 0;
            paintCell(x, line.idY, !line.water ? GRASS : even ? WATER : WATER_ODD, instant);
        }
        if (!line.water) continue;
        // The log goes over the water painted just above, in the grass colour, so both kinds of
        // footing look alike.
        for (int x = line.firstColumn(); x <= line.idX; ++x) paintCell(x, line.idY, GRASS, instant);
    }
}

bool HeroStateCrossRiver::isSafe() const {
    const Hero* hero = ctx.hero;
    const auto line = std::find_if(cars.begin(), cars.end(), [hero](const Line& l) { return l.idY == hero->currentY; });
    return line != cars.end() && (!line->water || line->covers(hero->currentX));
}

void HeroStateCrossRiver::onSafeFrame() {
    LocalProgressBar* bar = ctx.bar;
    // The drain grows with the level: level 2 takes 0.00011 + 0.0001 = 0.00021 per call.
    bar->addProgressBarSize(-drainPerFrame(ctx.gameProgressLevel));
    if (bar->getProgressBarSize() == 0) done(false);
}
