/*
 * Runs the life of a screen frame by frame: labels fade in until taps are accepted, then interact
 * runs until a choice closes the board, and after half a second the result of closed is reported.
 */
#include "game/screens/Screen.h"

#include "engine/Ads.h"
#include "engine/Defs.h"
#include "engine/Pointer.h"
#include "game/core/Creature.h"
#include "game/core/Overlay.h"

void Screen::update() {
    const bool wasInteractive = isPlaying;
    if (!isPlaying) {
        takeTapsAfterDelay();
    } else if (isClosing()) {
        if (closedForHalfASecond())
            report(closed());
        else
            fadeLabels(-DefsGame::CHANGE_COLOR_SPEED);
        return;
    }
    animate();
    if (!isPlaying) {
        fadeLabels(DefsGame::CHANGE_COLOR_SPEED);
        return;
    }
    if (!wasInteractive) ctx.creature.fadesToTarget = true;
    interact();
    if (isClosing() && fadeOut_ == FadeOut::WithTheChoice) fadeLabels(-DefsGame::CHANGE_COLOR_SPEED);
}

void Screen::takeTapsAfterDelay() {
    prepareTime += Defs::timeStep;
    if (prepareTime < kTapDelay) return;
    // The prompt is armed and withdrawn in the same frame, so it stays on the label list unseen.
    Overlay& overlay = ctx.overlay;
    overlay.showTapToPlay(true);
    if (ctx.pointer.leftDown) {
        overlay.setTextAfterFade();
        // interact runs later in this same frame, so the press is cleared to keep it from also
        // choosing something.
        ctx.pointer.clear();
        ctx.ads.hideBanner();
    }
    overlay.showTapToPlay(false);
    isPlaying = true;
}
