#include "game/screens/Screen.h"

#include "engine/Ads.h"
#include "engine/CInputMouse.h"
#include "engine/Defs.h"
#include "game/core/Hero.h"
#include "game/core/LocalProgressBar.h"
#include "game/core/ScreenGame.h"

void Screen::update() {
    const bool wasInteractive = isPlay;
    if (!isPlay)
        takeTapsAfterDelay();
    else if (state == DefsGame::GAME_COMPLITE && closeAfterDelay())
        return;
    if (!isClosing()) animate();
    if (!isPlay) {
        const double alpha = labelsAlpha();
        showLabels(alpha < 1 ? alpha + DefsGame::CHANGE_COLOR_SPEED : alpha, false);
        return;
    }
    if (!wasInteractive) ctx.hero->isColorAuto = true;
    if (state == DefsGame::GAME_START) interact();
    if (state == DefsGame::GAME_COMPLITE) showLabels(labelsAlpha() - DefsGame::CHANGE_COLOR_SPEED, true);
}

void Screen::takeTapsAfterDelay() {
    prepareTime += Defs::timeStep;
    if (prepareTime < prepareDelay) return;
    // The prompt is armed and withdrawn in the same frame, so it stays on the label list unseen.
    ScreenGame* screen = ctx.screen;
    screen->showTapToPlay(true);
    if (ctx.pointer->leftDown) {
        screen->setTextAfterFade();
        ctx.pointer->clear();
        ctx.ads->hideBanner();
    }
    screen->showTapToPlay(false);
    isPlay = true;
}

bool Screen::closeAfterDelay() {
    timer += Defs::timeStep;
    if (timer < delay) return false;
    ctx.bar->setProgressBarSize(0);
    timer = 0;
    complite(isQuestSolved);
    return true;
}
