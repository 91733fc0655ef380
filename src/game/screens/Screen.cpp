#include "game/screens/Screen.h"

#include "engine/Ads.h"
#include "engine/Pointer.h"
#include "engine/Defs.h"
#include "game/core/Creature.h"
#include "game/core/TimeBar.h"
#include "game/core/Overlay.h"

void Screen::update() {
    const bool wasInteractive = isPlaying;
    if (!isPlaying)
        takeTapsAfterDelay();
    else if (state == DefsGame::GAME_CLOSING && closeAfterDelay())
        return;
    if (!isClosing()) animate();
    if (!isPlaying) {
        const double alpha = labelsAlpha();
        showLabels(alpha < 1 ? alpha + DefsGame::CHANGE_COLOR_SPEED : alpha, false);
        return;
    }
    if (!wasInteractive) ctx.creature->isColorAuto = true;
    if (state == DefsGame::GAME_START) interact();
    if (state == DefsGame::GAME_CLOSING) showLabels(labelsAlpha() - DefsGame::CHANGE_COLOR_SPEED, true);
}

void Screen::takeTapsAfterDelay() {
    prepareTime += Defs::timeStep;
    if (prepareTime < prepareDelay) return;
    // The prompt is armed and withdrawn in the same frame, so it stays on the label list unseen.
    Overlay* screen = ctx.overlay;
    screen->showTapToPlay(true);
    if (ctx.pointer->leftDown) {
        screen->setTextAfterFade();
        ctx.pointer->clear();
        ctx.ads->hideBanner();
    }
    screen->showTapToPlay(false);
    isPlaying = true;
}

bool Screen::closeAfterDelay() {
    timer += Defs::timeStep;
    if (timer < delay) return false;
    ctx.timeBar->setProgressBarSize(0);
    timer = 0;
    finish(isWon);
    return true;
}
