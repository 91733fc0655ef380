/*
 * A mini-game steered by flags: play() counts frames and pointer-down frames until finishNow makes
 * it report finishWith through done().
 */
#include "TestMiniGame.h"

#include "engine/Pointer.h"
#include "game/core/Overlay.h"

void TestMiniGame::onActivate(Report) {
    ctx.overlay.setTextAfterFade(instruction, Overlay::Point{180, 150});
    addHint("gfx_HintTouch", 180, 460);
}

void TestMiniGame::play() {
    if (isOver()) return;
    ++framesPlayed;
    if (ctx.pointer.leftDown) ++tapsSeen;
    if (!finishNow) return;
    ++doneCalls;
    done(finishWith);
}
