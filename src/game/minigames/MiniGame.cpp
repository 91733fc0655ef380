/*
 * Drives a mini-game's frames from the wait for a tap to the report of its outcome. Until the tap,
 * update() runs the waiting side; from then on it calls play() each frame, with onStart() once
 * before the first. A game ends through done(), which stores isWon and closes the board; update()
 * reads isWon later, when it saves the hint count and reports.
 */
#include "game/minigames/MiniGame.h"

#include "engine/Ads.h"
#include "engine/Defs.h"
#include "engine/gui/Gui.h"
#include "engine/Pointer.h"
#include "engine/SoundEngine.h"
#include "engine/sprites/SpriteAnimation.h"
#include "engine/StoredSettings.h"
#include "game/core/Creature.h"
#include "game/core/Grid.h"
#include "game/core/Overlay.h"
#include "game/core/TimeBar.h"
#include "platform/AnalyticsClient.h"

MiniGame::MiniGame(GameContext& context, std::string name) : GameState(context, std::move(name)) {
    // Reads className because name has already been moved into the base.
    hintCounter = int(ctx.settings.get(Stored::HintWins, className));
    sndYes = ctx.sound.createSound("sfx_yes");
    sndNo = ctx.sound.createSound("sfx_no");
}

void MiniGame::update() {
    // Remembered before the tap is checked, so that the frame whose tap sets isPlaying can be told
    // apart below and gets onStart() before its first play().
    const bool wasPlaying = isPlaying;
    if (!isPlaying) waitForTheStartingTap();
    if (isPlaying) {
        fadeOutHint();
        if (isOver() && closedForHalfASecond()) {
            countHintWin();
            report(isWon ? Report::Won : Report::Lost);
            return;
        }
    }
    if (!isPlaying) {
        waiting();
        return;
    }
    if (!wasPlaying) onStart();
    play();
}

void MiniGame::countHintWin() {
    if (!isWon || hintCounter >= 2) return;
    ++hintCounter;
    ctx.settings.set(Stored::HintWins, hintCounter, className);
}

void MiniGame::addHint(const std::string& symbol, double px, double py, DisplayObject* layer) {
    if (hintCounter >= 2) return;
    PanelDef def;
    def.parentFrame = layer ? layer : &ctx.layers.objects;
    auto animation = std::make_unique<SpriteAnimation>(ctx, symbol);
    // The plain pointer is taken before def takes ownership, because the animation is started only
    // once the panel exists.
    SpriteAnimation* hint = animation.get();
    def.spr = std::move(animation);
    hintPanel = ctx.gui.addPanel(def, px, py);
    hint->setRepeats(-1);
    hintPanel->show(true);
    hint->play();
}

void MiniGame::waitForTheStartingTap() {
    prepareTime += Defs::timeStep;
    if (prepareTime >= kTapDelay) {
        ctx.overlay.showTapToPlay(true);
        if (ctx.pointer.leftDown) {
            ctx.overlay.setTextAfterFade();
            ctx.overlay.showTapToPlay(false);
            isPlaying = true;
            // play() runs later in this same frame, so without the clearing it would take the
            // starting tap as a move.
            ctx.pointer.clear();
            ctx.ads.hideBanner();
        }
    }
    if (hintPanel && hintPanel->spr()->alpha < 1) hintPanel->spr()->alpha += DefsGame::CHANGE_COLOR_SPEED;
}

// Play has begun: the hint fades out and, once invisible, is removed.
void MiniGame::fadeOutHint() {
    if (!hintPanel) return;
    Sprite* hint = hintPanel->spr();
    if (hint->alpha > 0) hint->alpha -= DefsGame::CHANGE_COLOR_SPEED;
    if (hint->alpha > 0) return;
    // The cast relies on addHint() having put a SpriteAnimation into the panel.
    static_cast<SpriteAnimation*>(hint)->stop();
    removeHint();
}

void MiniGame::done(bool won) {
    isWon = won;
    // Taken before a win raises the level, so the logged event carries the level just played. Code
    // that runs after done(true) already sees the next one.
    const std::string level = std::to_string(ctx.run.level);
    if (won) {
        ctx.sound.playSound(sndYes);
        ctx.run.progressPoints += 10;
        ctx.grid.setColorAll(0, 1, 0);
        if (ctx.analytics) ctx.analytics->logEvent("Mini Game Done - " + className, level);
        ctx.run.level += 1;
        ctx.creature.setFaceEmotion(Creature::FACE_HAPPY);
    } else {
        ctx.sound.playSound(sndNo);
        ctx.grid.setColorAll(1, 0, 0);
        if (ctx.analytics) ctx.analytics->logEvent("Mini Game Fail - " + className, level);
        ctx.creature.setFaceEmotion(Creature::FACE_SAD);
    }
    closeBoard();
}
