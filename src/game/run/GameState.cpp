/*
 * Runs the part of a state's life that all states share. activate resets the flags and the board
 * before handing over to onActivate, closeBoard starts the fade-out, and closedForHalfASecond then
 * counts in timer, which closeBoard leaves at its current value. The outcome waits in report_
 * until takeReport collects it.
 */
#include "game/run/GameState.h"

#include <utility>

#include "engine/Defs.h"
#include "engine/gui/Gui.h"
#include "engine/SoundEngine.h"
#include "game/core/Creature.h"
#include "game/core/GameContext.h"
#include "game/core/Grid.h"
#include "game/core/Overlay.h"
#include "game/core/TimeBar.h"

namespace {
constexpr double kCloseDelay = 0.5;
}  // namespace

GameState::GameState(GameContext& context, std::string name) : className(std::move(name)), ctx(context) {}

GameState::~GameState() = default;

void GameState::activate(Report cause) {
    ctx.timeBar.inUse = true;
    timer = 0;
    prepareTime = 0;
    isPlaying = false;
    isWon = false;
    report_ = Report::None;
    ctx.grid.setFadingAll(true);
    ctx.grid.setCellTargetColorAll(0, 0, 0);
    ctx.grid.setCellFadeSpeedAll(DefsGame::CHANGE_COLOR_SPEED);
    ctx.creature.setTargetColor(1, 1, 1, 1);
    ctx.creature.fadesToTarget = true;
    ctx.creature.setFaceEmotion(Creature::FACE_NORMAL);
    state = DefsGame::GAME_START;
    // Comes last so that the derived state's targets replace the black ones set above; called
    // earlier, its painting would be overwritten.
    onActivate(cause);
}

void GameState::deactivate() {
    isPlaying = false;
    ctx.creature.show(false);
    removeHint();
    onDeactivate();
}

// Reads and clears in one step, so one outcome cannot be acted on twice.
Report GameState::takeReport() { return std::exchange(report_, Report::None); }

void GameState::removeHint() {
    if (!hintPanel) return;
    hintPanel->show(false);
    ctx.gui.removeItem(hintPanel);
    hintPanel = nullptr;
}

void GameState::updateTimeBar() {
    if (!isPlaying || state == DefsGame::GAME_CLOSING) return;
    ctx.timeBar.update();
    ctx.timeBar.draw();
}

void GameState::closeBoard() {
    ctx.sound.fadeOutGameMusic();
    ctx.grid.setFadingAll(true);
    ctx.grid.setCellFadeSpeedAll(DefsGame::CHANGE_COLOR_SPEED);
    ctx.grid.hideGlow();
    ctx.overlay.setTextAfterFade();
    ctx.creature.setTargetColor(0, 0, 0, 0);
    ctx.creature.fadesToTarget = true;
    DefsGame::drawBackgroundMenu(ctx.grid);
    state = DefsGame::GAME_CLOSING;
}

bool GameState::closedForHalfASecond() {
    // Meant for one call per frame: with a step of 0.25 the first call gives false and the second
    // reaches 0.5, empties the bar and gives true.
    timer += Defs::timeStep;
    if (timer < kCloseDelay) return false;
    ctx.timeBar.set(0);
    timer = 0;
    return true;
}
