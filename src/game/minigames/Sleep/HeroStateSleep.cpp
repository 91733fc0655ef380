/*
 * Runs a game of patience: the player wins by pressing nothing until timerSleep reaches
 * delaySleep, and any press before that loses. The one timer drives the win, the progress bar and
 * the hero's brightness, while random sparkles go off on a timer of their own.
 */
#include "game/minigames/Sleep/HeroStateSleep.h"

#include "engine/CInputMouse.h"
#include "engine/Defs.h"
#include "engine/SoundEngine.h"
#include "game/core/Hero.h"
#include "game/core/LocalProgressBar.h"
#include "game/core/Room.h"
#include "game/core/ScreenGame.h"

namespace {
constexpr Checkerboard kBoard{0.2, 0.25};  // lighter than the other games' field: a dim bedroom
}  // namespace

HeroStateSleep::HeroStateSleep(GameContext& context) : MiniGame(context, "HeroStateSleep") { infoText = "Do not disturb Zubo"; }

void HeroStateSleep::activate() {
    MiniGame::activate();
    ctx.sound->loadGameMusic("sfx_loop1");
    ctx.sound->playMusicGame(true, true);
    timerRandom_.reset();
    timerSleep = 0;
    Hero* hero = ctx.hero;
    hero->show(true);
    hero->setPosition(hero->startX, hero->startY);
    ctx.room->paint(kBoard, {.firstRow = 1});
    hero->setTargetColor(0.1, 0.1, 0.1);
    hero->isColorAuto = true;
    ctx.screen->setTextAfterFade(infoText, ScreenGame::Point{180, 150});
}

// From here play() sets the hero's colour itself each frame, so the automatic change is switched
// off.
void HeroStateSleep::onStart() { ctx.hero->isColorAuto = false; }

void HeroStateSleep::play() {
    if (isOver()) return;

    timerSleep += Defs::timeStep;
    ctx.bar->setProgressBarSize(timerSleep / delaySleep);
    // Tested before the press, so a press in the very frame that completes the time still wins.
    if (timerSleep >= delaySleep) {
        timerSleep = 0;
        done(true);
        return;
    }
    if (ctx.pointer->leftDown) {
        timerSleep = 0;
        ctx.bar->setProgressBarSize(0);
        done(false);
        return;
    }
    if (timerRandom_.tick()) burst();
    // Rises from 0.1, the target colour set in activate(), towards 1; halfway through it is 0.55.
    const double g = 0.1 + 0.9 * timerSleep / delaySleep;
    ctx.hero->setColor(g, g, g, 1);
}

void HeroStateSleep::burst() {
    const int cx = ctx.randomFloor(9);
    const int cy = 2 + ctx.randomFloor(14);
    ctx.room->sparkle(cx, cy, DefsGame::allColors[size_t(ctx.randomRound(11))], 0.5, 0.4, 0.2);
}
