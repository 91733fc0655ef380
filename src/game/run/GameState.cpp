#include "game/run/GameState.h"

#include "engine/Ads.h"
#include "engine/sprites/SpriteAnimation.h"
#include "engine/Pointer.h"
#include "engine/Config.h"
#include "engine/gui/Gui.h"
#include "engine/SoundEngine.h"
#include "game/core/GameContext.h"
#include "game/core/Creature.h"
#include "game/core/TimeBar.h"
#include "game/core/Grid.h"
#include "game/core/Overlay.h"
#include "game/run/Sequencer.h"
#include "platform/AnalyticsClient.h"

GameState::GameState(GameContext& context, std::string name) : className(std::move(name)), ctx(context) {}

GameState::~GameState() = default;

void GameState::activate() {
    ctx.timeBar->isUse = true;
    timer = 0;
    prepareTime = 0;
    isPlaying = false;
    isWon = false;
    Grid* grid = ctx.grid;
    grid->setCellAutoCorrectAll(true);
    grid->setCellTargetColorAll(0, 0, 0);
    grid->setCellFadeSpeedAll(DefsGame::CHANGE_COLOR_SPEED);
    Creature* creature = ctx.creature;
    creature->setTargetColor(1, 1, 1, 1);
    creature->isColorAuto = true;
    creature->setFaceEmotion(Creature::FACE_NORMAL);
    state = DefsGame::GAME_START;
}

void GameState::deactivate() {
    isPlaying = false;
    ctx.creature->show(false);
}

void GameState::updateAfter() {
    if (!isPlaying || state == DefsGame::GAME_CLOSING) return;
    ctx.timeBar->update();
    ctx.timeBar->drawBarSize();
}

void GameState::closeBoard() {
    ctx.sound->playMusicGame(false, true);
    Grid* grid = ctx.grid;
    grid->setCellAutoCorrectAll(true);
    grid->setCellFadeSpeedAll(DefsGame::CHANGE_COLOR_SPEED);
    grid->hideGlow();
    ctx.overlay->setTextAfterFade();
    ctx.creature->setTargetColor(0, 0, 0, 0);
    ctx.creature->isColorAuto = true;
    DefsGame::drawBackgroundMenu(*ctx.grid);
    state = DefsGame::GAME_CLOSING;
}

void GameState::finish(bool won) {
    ctx.grid->setCellAutoCorrectAll(true);
    ctx.creature->sequencer->finish(won);
    isPlaying = false;
}
