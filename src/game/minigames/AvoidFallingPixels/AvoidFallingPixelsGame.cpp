/*
 * Simulates falling pixels with two structures: a list of those in the air and a table of solid
 * cells. Each timer step may add a pixel, then moves all of them, turning those that land into
 * table entries, and finally draws the rest. Steering runs every frame, independent of that timer,
 * and settle reads the table to find where the creature stands.
 */
#include "game/minigames/AvoidFallingPixels/AvoidFallingPixelsGame.h"

#include <cmath>

#include "engine/SoundEngine.h"
#include "game/core/Creature.h"
#include "game/core/Grid.h"

AvoidFallingPixelsGame::AvoidFallingPixelsGame(GameContext& context) : LaneGame(context, "HeroStateAvoidFallingPixels", FLOOR_ROW - 1, delayRun) {
    instruction = "Avoid falling pixels";
    sndFallingBlocks = {ctx.sound.createSound("sfx_blockDrop1"),
                        ctx.sound.createSound("sfx_blockDrop2"),
                        ctx.sound.createSound("sfx_blockDrop3")};
}

void AvoidFallingPixelsGame::newField() {
    activeTiles.clear();
    for (auto& column : tiles) {
        column.fill(0);
        column[FLOOR_ROW] = 1;
    }
    initTiles();
    drops.counterUpdate = 3;
    timerUpdate.reset();
    // Level 1 gives about 0.156 between steps and level 7 gives 0.07. The product is already a
    // double, so the division by 7 keeps its fraction.
    timerUpdate.delay = 0.17 - 0.1 * ctx.run.level / 7;
}

void AvoidFallingPixelsGame::clearField() {
    for (auto& column : tiles) column.fill(0);
    activeTiles.clear();
}

void AvoidFallingPixelsGame::runFrame() {
    // The time limit is tested first, so a run that has just ended cannot still be lost to a pixel
    // in the same frame.
    if (timeUp()) return;
    if (timerUpdate.tick() && pixelStep()) {
        done(false);
        return;
    }
    if (pressedButtons()) steer();
    releaseButtons();
    fadeHintAfterMove();
}

bool AvoidFallingPixelsGame::pixelStep() {
    if (drops.due()) addActiveTile();
    if (updateActiveTiles()) return true;
    drawActiveTiles();
    return false;
}

bool AvoidFallingPixelsGame::isSolid(int x, int y) const {
    // Cells outside the table count as empty, which lets pixels still above the screen be tested
    // at negative rows.
    if (x < 0 || x >= kGridColumns || y < 0 || y > FLOOR_ROW) return false;
    return tiles[size_t(x)][size_t(y)] == 1;
}

void AvoidFallingPixelsGame::addActiveTile() {
    const int column = drops.next(ctx, ctx.creature.currentX);
    // The pixel starts at -4 and moves in the same step, so it is first drawn at -3.
    if (!isSolid(column, TOP_STACK_ROW)) activeTiles.push_back({column, -4});
}

bool AvoidFallingPixelsGame::updateActiveTiles() {
    const Creature& creature = ctx.creature;
    for (size_t i = 0; i < activeTiles.size();) {
        ActiveTile& pixel = activeTiles[i];
        ++pixel.idY;
        // The hit comes before the landing test because the creature stands in the very cell where
        // a pixel would land on its stack.
        if (pixel.idX == creature.currentX && pixel.idY == creature.currentY) return true;
        if (isSolid(pixel.idX, pixel.idY + 1)) {
            addSolidTile(pixel.idX, pixel.idY, true);
            // Erasing shifts the next pixel into this index, so i stays put.
            deleteActiveTile(i);
        } else {
            ++i;
        }
    }
    return false;
}

void AvoidFallingPixelsGame::drawActiveTiles() {
    Grid& grid = ctx.grid;
    for (const ActiveTile& pixel : activeTiles) {
        if (pixel.idY < 1) {
            // The warning in row 1 brightens over the four steps before the pixel enters.
            grid.setColor(pixel.idX, 1, 0.1 + 0.8 * (1 - std::abs(pixel.idY) / 3.0), 0, 0);
            continue;
        }
        if (pixel.idY > 1) grid.setColor(pixel.idX, pixel.idY - 1, 0, 0, 0);
        grid.setColor(pixel.idX, pixel.idY, 1, 0, 0);
    }
}

void AvoidFallingPixelsGame::addSolidTile(int x, int y, bool withSound) {
    if (x >= 0 && x < kGridColumns && y >= 0 && y <= FLOOR_ROW) tiles[size_t(x)][size_t(y)] = 1;
    Grid& grid = ctx.grid;
    // Target and current colour are both white, so the landed cell does not fade back to an older
    // target.
    grid.setCellTargetColor(x, y, 1, 1, 1);
    grid.setColor(x, y, 1, 1, 1);
    grid.sparkleGlow(x, y);
    if (withSound) ctx.sound.playSound(sndFallingBlocks[size_t(ctx.randomRound(2))]);
}

void AvoidFallingPixelsGame::deleteActiveTile(size_t index) {
    const ActiveTile pixel = activeTiles[index];
    activeTiles.erase(activeTiles.begin() + std::ptrdiff_t(index));
    // The pixel has left the list, so drawActiveTiles will no longer clear the cell it came from.
    ctx.grid.setColor(pixel.idX, pixel.idY - 1, 0, 0, 0);
}

void AvoidFallingPixelsGame::settle() {
    Creature& creature = ctx.creature;
    int row = 0;
    while (row < FLOOR_ROW && !isSolid(creature.currentX, row)) ++row;
    // With the topmost solid cell at row 9 the creature stands at 8; on the bare floor it stands
    // at 11.
    creature.setPosition(creature.currentX, row - 1);
}

void AvoidFallingPixelsGame::initTiles() {
    for (int x = 0; x < kGridColumns; ++x) addSolidTile(x, FLOOR_ROW, false);
}

