/*
 * Runs a round against a clock: play() adds the frame step to timerSleep, shows the share on the
 * time bar and ends with a win at the limit or a loss on a press. Until then it sets off sparkles
 * on the grid and brightens the creature from that same clock.
 */
#include "game/minigames/Sleep/SleepGame.h"

#include "engine/Defs.h"
#include "engine/Pointer.h"
#include "engine/SoundEngine.h"
#include "game/core/Creature.h"
#include "game/core/Grid.h"
#include "game/core/Overlay.h"
#include "game/core/TimeBar.h"

namespace {
constexpr Checkerboard kBoard{0.2, 0.25};  // lighter than the other games' field: a dim bedroom
}  // namespace

SleepGame::SleepGame(GameContext& context) : MiniGame(context, "HeroStateSleep") { instruction = "Do not disturb Zubo"; }

void SleepGame::onActivate(Report) {
    ctx.sound.loadGameMusic("sfx_loop1");
    ctx.sound.fadeInGameMusic();
    timerRandom_.reset();
    timerSleep = 0;
    Creature& creature = ctx.creature;
    creature.show(true);
    creature.setPosition(creature.startX, creature.startY);
    ctx.grid.paint(kBoard, {.firstRow = 1});
    creature.setTargetColor(0.1, 0.1, 0.1);
    creature.fadesToTarget = true;
    ctx.overlay.setTextAfterFade(instruction, Overlay::Point{180, 150});
}

void SleepGame::onStart() { ctx.creature.fadesToTarget = false; }

void SleepGame::play() {
    if (isOver()) return;

    timerSleep += Defs::timeStep;
    ctx.timeBar.set(timerSleep / delaySleep);
    // The limit is tested before the press, so a press in the very frame that reaches it still
    // wins.
    if (timerSleep >= delaySleep) {
        timerSleep = 0;
        done(true);
        return;
    }
    if (ctx.pointer.leftDown) {
        timerSleep = 0;
        ctx.timeBar.set(0);
        done(false);
        return;
    }
    if (timerRandom_.tick()) burst();
    // Grey rises linearly from 0.1 to 1; halfway, at 2.5 seconds, it is 0.1 + 0.9 * 0.5 = 0.55.
    const double g = 0.1 + 0.9 * timerSleep / delaySleep;
    ctx.creature.setColor(g, g, g, 1);
}

void SleepGame::burst() {
    const int cx = ctx.randomFloor(9);
    const int cy = 2 + ctx.randomFloor(14);
    ctx.grid.sparkle(cx, cy, DefsGame::allColors[size_t(ctx.randomRound(11))], 0.5, 0.4, 0.2);
}
