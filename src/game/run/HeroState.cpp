/*
 * Prepares the room, hero and bar when a state opens, keeps the bar running during play and fades
 * everything out at the end. hideMenuScreen marks the state as finished, which stops the bar;
 * complite then passes the outcome to the manager, which makes the switch.
 */
#include "game/run/HeroState.h"

#include "engine/Ads.h"
#include "engine/bmp/BmpAnimation.h"
#include "engine/CInputMouse.h"
#include "engine/Config.h"
#include "engine/gui/GUIInterface.h"
#include "engine/SoundEngine.h"
#include "game/core/GameContext.h"
#include "game/core/Hero.h"
#include "game/core/LocalProgressBar.h"
#include "game/core/Room.h"
#include "game/core/ScreenGame.h"
#include "game/run/HeroStateManager.h"
#include "platform/AnalyticsClient.h"

HeroState::HeroState(GameContext& context, std::string name) : className(std::move(name)), ctx(context) {}

HeroState::~HeroState() = default;

// The manager keeps the same objects from run to run, so whatever an earlier visit left in these
// fields must be reset here.
void HeroState::activate() {
    ctx.bar->isUse = true;
    timer = 0;
    prepareTime = 0;
    isPlay = false;
    isQuestSolved = false;
    Room* room = ctx.room;
    room->setCellAutoCorrectAll(true);
    room->setCellTargetColorAll(0, 0, 0);
    room->setCellFadeSpeedAll(DefsGame::CHANGE_COLOR_SPEED);
    Hero* hero = ctx.hero;
    hero->setTargetColor(1, 1, 1, 1);
    hero->isColorAuto = true;
    hero->setFaceEmotion(Hero::FACE_NORMAL);
    state = DefsGame::GAME_START;
}

void HeroState::deactivate() {
    isPlay = false;
    ctx.hero->show(false);
}

void HeroState::updateAfter() {
    if (!isPlay || state == DefsGame::GAME_COMPLITE) return;
    ctx.bar->update();
    ctx.bar->drawBarSize();
}

void HeroState::hideMenuScreen() {
    ctx.sound->playMusicGame(false, true);
    Room* room = ctx.room;
    room->setCellAutoCorrectAll(true);
    room->setCellFadeSpeedAll(DefsGame::CHANGE_COLOR_SPEED);
    room->hideGlow();
    ctx.screen->setTextAfterFade();
    ctx.hero->setTargetColor(0, 0, 0, 0);
    ctx.hero->isColorAuto = true;
    DefsGame::drawBackgroundMenu(*ctx.room);
    state = DefsGame::GAME_COMPLITE;
}

void HeroState::complite(bool won) {
    ctx.room->setCellAutoCorrectAll(true);
    // This call deactivates the active state and activates the next before it returns, so code
    // after it runs when the switch has already happened.
    ctx.hero->stateManager->complite(won);
    isPlay = false;
}
