/*
 * Hides the creature in a random cell and answers wrong taps with growing square rings of light.
 * activate resets the ripple, hides the creature and fills the bar; play then takes a tap,
 * advances the ripple or checks for an empty bar, and adds a random flicker to the board. The
 * tapped cell and the distances stored by probe must stay unchanged while a ripple runs, as
 * drawRing reads them for each ring.
 */
#include "game/minigames/FindZubo/HeroStateFindZubo.h"

#include <algorithm>
#include <cmath>

#include "engine/CInputMouse.h"
#include "engine/SoundEngine.h"
#include "game/core/Hero.h"
#include "game/core/LocalProgressBar.h"
#include "game/core/Room.h"
#include "game/core/ScreenGame.h"

namespace {
constexpr Checkerboard kBoard{0.1, 0.15};  // dim, so the creature's faint glimmer shows
}  // namespace

HeroStateFindZubo::HeroStateFindZubo(GameContext& context) : MiniGame(context, "HeroStateFindZubo") {
    infoText = "Find Zubo";
    sndFindZubo = ctx.sound->createSound("sfx_action8");
}

void HeroStateFindZubo::activate() {
    MiniGame::activate();
    ctx.sound->loadGameMusic("sfx_loop7");
    ctx.sound->playMusicGame(true, true);
    distToHeroX = distToHeroY = 100;
    timerRandom.reset();
    timerTouch.reset();
    counterTouch = RIPPLE_IDLE;
    ctx.room->paint(kBoard, {.firstRow = 1});
    Hero* hero = ctx.hero;
    // Current and target colour are both set to zero alpha, so the creature is hidden at once and
    // no fade gives its cell away.
    hero->setColor(0.1, 0.1, 0.1, 0);
    hero->setTargetColor(0.1, 0.1, 0.1, 0);
    hero->isColorAuto = true;
    ctx.screen->setTextAfterFade(infoText, ScreenGame::Point{180, 150});
    // Never column 0 nor the top and bottom rows.
    hideIDX = 1 + ctx.randomRound(7);
    hideIDY = 2 + ctx.randomRound(12);
    hero->setPosition(hideIDX, hideIDY);
    hero->show(true);
    decCoeff = decCoeffFor(ctx.gameProgressLevel);
    ctx.bar->setProgressBarSize(1);
    addHint("gfx_HintTouch", 180, 460);
}

void HeroStateFindZubo::play() {
    if (isOver()) return;

    // Taps during a ripple are ignored. A false from probe means the game is already won, so the
    // frame must not go on to the bar test.
    if (ctx.pointer->leftDown && counterTouch == RIPPLE_IDLE &&
        !probe(Room::getCellIDX(ctx.pointer->x), Room::getCellIDY(ctx.pointer->y)))
        return;
    if (counterTouch < RIPPLE_IDLE) {
        if (timerTouch.tick()) drawRing(counterTouch++);
    } else if (ctx.bar->getProgressBarSize() == 0) {
        // Only once the last ripple has run out.
        done(false);
        return;
    }
    flicker();
}

bool HeroStateFindZubo::probe(int cellX, int cellY) {
    touchIDX = cellX;
    touchIDY = cellY;
    // The distances are stored as doubles, which keeps the division by 8 in drawRing from dropping
    // its fraction.
    distToHeroX = std::abs(touchIDX - hideIDX);
    distToHeroY = std::abs(touchIDY - hideIDY);
    if (touchIDX == hideIDX && touchIDY == hideIDY) {
        ctx.hero->setColor(1, 1, 1, 1);
        done(true);
        return false;
    }
    ctx.sound->playSound(sndFindZubo);
    counterTouch = 1;
    ctx.room->addColor(touchIDX, touchIDY, 0.25, 0.25, 0.15);
    ctx.bar->addProgressBarSize(decCoeff);
    return true;
}

// Ring c is the square of cells c - 1 away from the tap (ring 1 is the tapped cell itself).
void HeroStateFindZubo::drawRing(int ring) {
    const int r = ring - 1;
    for (int dx = -r; dx <= r; ++dx)
        for (int dy = -r; dy <= r; ++dy)
            if (std::abs(dx) == r || std::abs(dy) == r) ctx.room->addColor(touchIDX + dx, touchIDY + dy, 0.2, 0.2, 0.1);
    // Rings reach r = 3 at most, so a creature four or more columns or rows away gives no sign. At
    // distances 3 and 3 the glimmer is weakest: v = 0.25 and alpha 0.1.
    if (std::max(distToHeroX, distToHeroY) == r) {
        const double v = 1 - (distToHeroX + distToHeroY) / 8;
        ctx.hero->setColor(0.2, 0.25 + v, 0.2, 0.4 * v);
    }
}

void HeroStateFindZubo::flicker() {
    if (!timerRandom.tick()) return;
    const int x = ctx.randomFloor(kGridColumns);
    const int y = ctx.randomFloor(kGridRows);
    // A tick that picks the hiding place draws nothing, and no other cell is picked instead.
    if (x == hideIDX && y == hideIDY) return;
    const double r1 = ctx.random();
    const double r2 = ctx.random();
    const double d = 0.08 * r1 - 0.08 * r2;
    ctx.room->addColor(x, y, d, d, d);
}
