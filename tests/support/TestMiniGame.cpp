#include "TestMiniGame.h"

#include "engine/Pointer.h"
#include "game/core/Overlay.h"

void TestMiniGame::activate() {
    GameState::activate();
    ctx.overlay->setTextAfterFade(instruction, Overlay::Point{180, 150});
    addHint("gfx_HintTouch", 180, 460);
}

void TestMiniGame::play() {
    if (isOver()) return;
    ++framesPlayed;
    if (ctx.pointer->leftDown) ++tapsSeen;
    if (finishNow) done(finishWith);
}

void TestMiniGame::done(bool won) {
    ++doneCalls;
    MiniGame::done(won);
}
