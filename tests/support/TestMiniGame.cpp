#include "TestMiniGame.h"

#include "engine/CInputMouse.h"
#include "game/core/ScreenGame.h"

void TestMiniGame::activate() {
    HeroState::activate();
    ctx.screen->setTextAfterFade(infoText, ScreenGame::Point{180, 150});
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
