/*
 * Runs the falling-pixel round on the room's grid, with the creature taken from the shared
 * context. Pixels live in activeTiles until the cell below is solid, then become 1s in tiles,
 * which decides both where later pixels stop and where the creature stands. A slower timer paces
 * the pixels while input is read each frame. newField prepares a round and deactivate empties both
 * structures.
 */
#include "game/minigames/AvoidFallingPixels/HeroStateAvoidFallingPixels.h"

#include <cmath>

#include "engine/SoundEngine.h"
#include "game/core/Hero.h"
#include "game/core/Room.h"

// The row passed on is 11, directly above the floor at 12.
HeroStateAvoidFallingPixels::HeroStateAvoidFallingPixels(GameContext& context) : LaneGame(context, "HeroStateAvoidFallingPixels", FLOOR_ROW - 1, delayRun) {
    infoText = "Avoid falling pixels";
    sndFallingBlocks = {ctx.sound->createSound("sfx_blockDrop1"),
                        ctx.sound->createSound("sfx_blockDrop2"),
                        ctx.sound->createSound("sfx_blockDrop3")};
}

void HeroStateAvoidFallingPixels::newField() {
    activeTiles.clear();
    for (auto& column : tiles) {
        column.fill(0);
        column[FLOOR_ROW] = 1;
    }
    // This follows the reset because it also paints the floor; done earlier, its marks would be
    // wiped by the fill.
    initTiles();
    drops.counterUpdate = 3;
    timerUpdate.reset();
    // A higher level shortens the step: about 0.156 at level 1, 0.113 at level 4 and 0.07 at level
    // 7.
    timerUpdate.delay = 0.17 - 0.1 * ctx.gameProgressLevel / 7;
}

void HeroStateAvoidFallingPixels::deactivate() {
    LaneGame::deactivate();
    for (auto& column : tiles) column.fill(0);
    activeTiles.clear();
}

void HeroStateAvoidFallingPixels::runFrame() {
    if (timeUp()) return;
    if (timerUpdate.tick() && pixelStep()) {
        // A loss ends the frame here, before any press can move the creature.
        done(false);
        return;
    }
    if (pressedButtons()) steer();
    releaseButtons();
    fadeHintAfterMove();
}

// The order matters: a new pixel joins before the move, so it takes its first step at once, and
// drawing comes last so that landed pixels are no longer in the list.
bool HeroStateAvoidFallingPixels::pixelStep() {
    if (drops.due()) addActiveTile();
    if (updateActiveTiles()) return true;
    drawActiveTiles();
    return false;
}

bool HeroStateAvoidFallingPixels::isSolid(int x, int y) const {
    if (x < 0 || x >= kGridColumns || y < 0 || y > FLOOR_ROW) return false;
    return tiles[size_t(x)][size_t(y)] == 1;
}

void HeroStateAvoidFallingPixels::addActiveTile() {
    const int column = drops.next(ctx, ctx.hero->currentX);
    // A full column simply gets no pixel this time; no other column is tried.
    if (!isSolid(column, TOP_STACK_ROW)) activeTiles.push_back({column, -4});
}

// A hit returns at once and leaves the later pixels unmoved, which is enough because runFrame then
// ends the round.
bool HeroStateAvoidFallingPixels::updateActiveTiles() {
    const Hero* hero = ctx.hero;
    for (size_t i = 0; i < activeTiles.size();) {
        ActiveTile& pixel = activeTiles[i];
        ++pixel.idY;
        if (pixel.idX == hero->currentX && pixel.idY == hero->currentY) return true;
        // Over a bare floor a pixel lands at row 11, since row 12 is solid.
        if (isSolid(pixel.idX, pixel.idY + 1)) {
            addSolidTile(pixel.idX, pixel.idY, true);
            deleteActiveTile(i);
        } else {
            ++i;
        }
    }
    return false;
}

void HeroStateAvoidFallingPixels::drawActiveTiles() {
    Room* room = ctx.room;
    for (const ActiveTile& pixel : activeTiles) {
        if (pixel.idY < 1) {
            // The warning in row 1 brightens over the four steps before the pixel enters.
            room->setColor(pixel.idX, 1, 0.1 + 0.8 * (1 - std::abs(pixel.idY) / 3.0), 0, 0);
            continue;
        }
        // A pixel entering at row 1 replaces its own warning, so there is no trail to clear and
        // row 0 stays untouched.
        if (pixel.idY > 1) room->setColor(pixel.idX, pixel.idY - 1, 0, 0, 0);
        room->setColor(pixel.idX, pixel.idY, 1, 0, 0);
    }
}

void HeroStateAvoidFallingPixels::addSolidTile(int x, int y, bool withSound) {
    // The bounds test guards only the table; the room ignores cells it does not have.
    if (x >= 0 && x < kGridColumns && y >= 0 && y <= FLOOR_ROW) tiles[size_t(x)][size_t(y)] = 1;
    Room* room = ctx.room;
    room->setCellTargetColor(x, y, 1, 1, 1);
    room->setColor(x, y, 1, 1, 1);
    room->sparkleGlow(x, y);
    if (withSound) ctx.sound->playSound(sndFallingBlocks[size_t(ctx.randomRound(2))]);
}

void HeroStateAvoidFallingPixels::deleteActiveTile(size_t index) {
    // A copy is needed because the erase invalidates references to this element, and its position
    // is used afterwards.
    const ActiveTile pixel = activeTiles[index];
    activeTiles.erase(activeTiles.begin() + std::ptrdiff_t(index));
    ctx.room->setColor(pixel.idX, pixel.idY - 1, 0, 0, 0);
}

void HeroStateAvoidFallingPixels::settle() {
    Hero* hero = ctx.hero;
    int row = 0;
    while (row < FLOOR_ROW && !isSolid(hero->currentX, row)) ++row;
    hero->setPosition(hero->currentX, row - 1);
}

void HeroStateAvoidFallingPixels::initTiles() {
    for (int x = 0; x < kGridColumns; ++x) addSolidTile(x, FLOOR_ROW, false);
}

