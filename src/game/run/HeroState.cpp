#include "game/run/HeroState.h"

#include "engine/Ads.h"
#include "engine/bmp/BmpAnimation.h"
#include "engine/CInputMouse.h"
#include "engine/Config.h"
#include "engine/Defs.h"
#include "engine/gui/GUIInterface.h"
#include "engine/SoundEngine.h"
#include "game/core/GameContext.h"
#include "game/core/Hero.h"
#include "game/core/LocalProgressBar.h"
#include "game/core/Room.h"
#include "game/core/ScreenGame.h"
#include "game/run/HeroStateManager.h"
#include "platform/AnalyticsClient.h"

HeroState::HeroState(GameContext& context, std::string name) : className(std::move(name)), ctx(context) {
    hintCounter = int(ctx.config->getConfig("hint_" + className, 0));
    sndYes = ctx.sound->createSound("sfx_yes");
    sndNo = ctx.sound->createSound("sfx_no");
}

HeroState::~HeroState() = default;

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
    removeHint();
}

void HeroState::removeHint() {
    if (!panelHint) return;
    panelHint->show(false);
    ctx.gui->removeItem(panelHint);
    panelHint = nullptr;
}

void HeroState::addHint(const std::string& symbol, double px, double py, DisplayObject* layer) {
    if (hintCounter >= 2) return;
    PanelDef def;
    def.parentFrame = layer ? layer : ctx.objects;
    auto animation = std::make_unique<BmpAnimation>(ctx, symbol);
    BmpAnimation* hint = animation.get();
    def.spr = std::move(animation);
    panelHint = ctx.gui->addPanel(def, px, py);
    hint->setRepeateAnimation(-1);
    panelHint->show(true);
    hint->play();
}

void HeroState::update() {
    if (!isPlay) {
        prepareTime += Defs::timeStep;
        if (prepareTime >= prepareDelay) {
            ctx.screen->showTapToPlay(true);
            if (ctx.pointer->leftDown) {
                ctx.screen->setTextAfterFade();
                ctx.screen->showTapToPlay(false);
                isPlay = true;
                ctx.pointer->clear();
                ctx.ads->hideBanner();
            }
        }
        if (panelHint && panelHint->spr()->alpha < 1) panelHint->spr()->alpha += DefsGame::CHANGE_COLOR_SPEED;
    }
    if (isPlay) {
        if (panelHint) {
            Bmp* hint = panelHint->spr();
            if (hint->alpha > 0) hint->alpha -= DefsGame::CHANGE_COLOR_SPEED;
            if (!(hint->alpha > 0)) {
                static_cast<BmpAnimation*>(hint)->stop();
                removeHint();
            }
        }
        if (state == DefsGame::GAME_COMPLITE) {
            timer += Defs::timeStep;
            if (timer >= delay) {
                ctx.bar->setProgressBarSize(0);
                timer = 0;
                complite(isQuestSolved);
            }
        }
    }
}

void HeroState::updateAfter() {
    if (!isPlay || state == DefsGame::GAME_COMPLITE) return;
    ctx.bar->update();
    ctx.bar->drawBarSize();
}

void HeroState::done(bool won) {
    isQuestSolved = won;
    const std::string level = std::to_string(ctx.gameProgressLevel);
    if (won) {
        ctx.sound->playSound(sndYes);
        ctx.gameProgressPoints += 10;
        ctx.room->setColorAll(0, 1, 0);
        if (ctx.analytics) ctx.analytics->logEvent("Mini Game Done - " + className, level);
        ctx.gameProgressLevel += 1;
        ctx.hero->setFaceEmotion(Hero::FACE_HAPPY);
    } else {
        ctx.sound->playSound(sndNo);
        ctx.room->setColorAll(1, 0, 0);
        if (ctx.analytics) ctx.analytics->logEvent("Mini Game Fail - " + className, level);
        ctx.hero->setFaceEmotion(Hero::FACE_SAD);
    }
    hideMenuScreen();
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
    ctx.hero->stateManager->complite(won);
    if (won && hintCounter < 2) {
        ++hintCounter;
        ctx.config->setConfig("hint_" + className, hintCounter);
    }
    isPlay = false;
}
