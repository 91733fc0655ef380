/*
 * Runs a search for a creature hidden in a random cell, driven by taps. A wrong tap goes through
 * probe, which stores the tapped cell and its distances, charges the bar and starts a ripple; play
 * then draws the rings one timer tick at a time from those stored values. counterTouch is both the
 * next ring and the lock that keeps new taps out until the ripple is done.
 */
#include "game/minigames/FindZubo/FindZuboGame.h"

#include <algorithm>
#include <cmath>

#include "engine/Pointer.h"
#include "engine/SoundEngine.h"
#include "game/core/Creature.h"
#include "game/core/Grid.h"
#include "game/core/Overlay.h"
#include "game/core/TimeBar.h"

namespace {
constexpr Checkerboard kBoard{0.1, 0.15};  // dim, so the creature's faint glimmer shows
}  // namespace

FindZuboGame::FindZuboGame(GameContext& context) : MiniGame(context, "HeroStateFindZubo") {
    instruction = "Find Zubo";
    sndFindZubo = ctx.sound.createSound("sfx_action8");
}

void FindZuboGame::onActivate(Report) {
    ctx.sound.loadGameMusic("sfx_loop7");
    ctx.sound.fadeInGameMusic();
    // Larger than any ring's reach, so no distance is left over from an earlier game.
    distToCreatureX = distToCreatureY = 100;
    timerRandom.reset();
    timerTouch.reset();
    counterTouch = RIPPLE_IDLE;
    ctx.grid.paint(kBoard, {.firstRow = 1});
    Creature& creature = ctx.creature;
    creature.setColor(0.1, 0.1, 0.1, 0);
    creature.setTargetColor(0.1, 0.1, 0.1, 0);
    // Fading back to the invisible target ends each glimmer by itself.
    creature.fadesToTarget = true;
    ctx.overlay.setTextAfterFade(instruction, Overlay::Point{180, 150});
    // Never column 0 nor the top and bottom rows.
    hideIDX = 1 + ctx.randomRound(7);
    hideIDY = 2 + ctx.randomRound(12);
    creature.setPosition(hideIDX, hideIDY);
    creature.show(true);
    // The cost grows with the level: level 2 gives -1/10 and level 7 gives -1/5.
    decCoeff = decCoeffFor(ctx.run.level);
    ctx.timeBar.set(1);
    addHint("gfx_HintTouch", 180, 460);
}

void FindZuboGame::play() {
    if (isOver()) return;

    if (ctx.pointer.leftDown && counterTouch == RIPPLE_IDLE &&
        !probe(Grid::columnAt(ctx.pointer.x), Grid::rowAt(ctx.pointer.y)))
        return;
    if (counterTouch < RIPPLE_IDLE) {
        // The ring is drawn with the old count; after ring 4 the count is 5, which opens the game
        // to taps again.
        if (timerTouch.tick()) drawRing(counterTouch++);
    } else if (ctx.timeBar.value == 0) {
        // Only once the last ripple has run out.
        done(false);
        return;
    }
    flicker();
}

bool FindZuboGame::probe(int cellX, int cellY) {
    touchIDX = cellX;
    touchIDY = cellY;
    distToCreatureX = std::abs(touchIDX - hideIDX);
    distToCreatureY = std::abs(touchIDY - hideIDY);
    if (touchIDX == hideIDX && touchIDY == hideIDY) {
        ctx.creature.setColor(1, 1, 1, 1);
        done(true);
        return false;
    }
    ctx.sound.playSound(sndFindZubo);
    counterTouch = 1;
    ctx.grid.addColor(touchIDX, touchIDY, 0.25, 0.25, 0.15);
    ctx.timeBar.add(decCoeff);
    return true;
}

// Ring c is the square of cells c - 1 away from the tap (ring 1 is the tapped cell itself).
void FindZuboGame::drawRing(int ring) {
    const int r = ring - 1;
    for (int dx = -r; dx <= r; ++dx)
        for (int dy = -r; dy <= r; ++dy)
            if (std::abs(dx) == r || std::abs(dy) == r) ctx.grid.addColor(touchIDX + dx, touchIDY + dy, 0.2, 0.2, 0.1);
    if (std::max(distToCreatureX, distToCreatureY) == r) {
        // The ring meets the creature when the larger distance equals r. Distances 1 and 2 do so
        // at r = 2, with v = 1 - 3/8 = 0.625 and an alpha of 0.25.
        const double v = 1 - (distToCreatureX + distToCreatureY) / 8;
        ctx.creature.setColor(0.2, 0.25 + v, 0.2, 0.4 * v);
    }
}

void FindZuboGame::flicker() {
    if (!timerRandom.tick()) return;
    const int x = ctx.randomFloor(kGridColumns);
    const int y = ctx.randomFloor(kGridRows);
    if (x == hideIDX && y == hideIDY) return;
    const double r1 = ctx.random();
    const double r2 = ctx.random();
    // The difference of two draws lies around zero, so cells brighten as often as they darken:
    // 0.75 and 0.25 give 0.04.
    const double d = 0.08 * r1 - 0.08 * r2;
    ctx.grid.addColor(x, y, d, d, d);
}
