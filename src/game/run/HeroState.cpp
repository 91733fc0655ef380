#include "game/run/HeroState.h"

#include "engine/Ads.h"
#include "engine/bmp/BmpAnimation.h"
#include "engine/CInputMouse.h"
#include "engine/Config.h"
#include "engine/Defs.h"
#include "engine/gui/GUIInterface.h"
#include "engine/SoundEngine.h"
#include "game/core/Hero.h"
#include "game/core/LocalProgressBar.h"
#include "game/core/Room.h"
#include "game/core/ScreenGame.h"
#include "game/run/HeroStateManager.h"
#include "platform/AnalyticsClient.h"

HeroState::HeroState(std::string name) : className(std::move(name)) {
    hintCounter = int(Config::getConfig("hint_" + className, 0));
    sndYes = Defs::soundEngine->createSound("sfx_yes");
    sndNo = Defs::soundEngine->createSound("sfx_no");
}

HeroState::~HeroState() = default;

void HeroState::activate() {
    DefsGame::localProgressBar->isUse = true;
    timer = 0;
    prepareTime = 0;
    isPlay = false;
    isQuestSolved = false;
    Room* room = DefsGame::room;
    room->setCellAutoCorrectAll(true);
    room->setCellTargetColorAll(0, 0, 0);
    room->setCellFadeSpeedAll(DefsGame::CHANGE_COLOR_SPEED);
    Hero* hero = DefsGame::hero;
    hero->setTargetColor(1, 1, 1, 1);
    hero->isColorAuto = true;
    hero->setFaceEmotion(Hero::FACE_NORMAL);
    state = DefsGame::GAME_START;
}

void HeroState::deactivate() {
    isPlay = false;
    DefsGame::hero->show(false);
    removeHint();
}

void HeroState::removeHint() {
    if (!panelHint) return;
    panelHint->show(false);
    Defs::gui->removeItem(panelHint);
    panelHint = nullptr;
}

void HeroState::addHint(const std::string& symbol, double px, double py, DisplayObject* layer) {
    if (hintCounter >= 2) return;
    PanelDef def;
    def.parentFrame = layer ? layer : Defs::OBJECTS;
    auto animation = std::make_unique<BmpAnimation>(symbol);
    BmpAnimation* hint = animation.get();
    def.spr = std::move(animation);
    panelHint = Defs::gui->addPanel(def, px, py);
    hint->setRepeateAnimation(-1);
    panelHint->show(true);
    hint->play();
}

void HeroState::update() {
    if (!isPlay) {
        prepareTime += Defs::timeStep;
        if (prepareTime >= prepareDelay) {
            Defs::screenGame->showTapToPlay(true);
            if (CInputMouse::leftDown) {
                Defs::screenGame->setTextAfterFade();
                Defs::screenGame->showTapToPlay(false);
                isPlay = true;
                CInputMouse::clear();
                Ads::hideBanner();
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
                DefsGame::localProgressBar->setProgressBarSize(0);
                timer = 0;
                complite(isQuestSolved);
            }
        }
    }
}

void HeroState::updateAfter() {
    if (!isPlay || state == DefsGame::GAME_COMPLITE) return;
    DefsGame::localProgressBar->update();
    DefsGame::localProgressBar->drawBarSize();
}

void HeroState::done(bool won) {
    isQuestSolved = won;
    const std::string level = std::to_string(DefsGame::gameProgressLevel);
    if (won) {
        Defs::soundEngine->playSound(sndYes);
        DefsGame::gameProgressPoints += 10;
        DefsGame::room->setColorAll(0, 1, 0);
        if (Defs::analytics) Defs::analytics->logEvent("Mini Game Done - " + className, level);
        DefsGame::gameProgressLevel += 1;
        DefsGame::hero->setFaceEmotion(Hero::FACE_HAPPY);
    } else {
        Defs::soundEngine->playSound(sndNo);
        DefsGame::room->setColorAll(1, 0, 0);
        if (Defs::analytics) Defs::analytics->logEvent("Mini Game Fail - " + className, level);
        DefsGame::hero->setFaceEmotion(Hero::FACE_SAD);
    }
    hideMenuScreen();
}

void HeroState::hideMenuScreen() {
    Defs::soundEngine->playMusicGame(false, true);
    Room* room = DefsGame::room;
    room->setCellAutoCorrectAll(true);
    room->setCellFadeSpeedAll(DefsGame::CHANGE_COLOR_SPEED);
    room->hideGlow();
    Defs::screenGame->setTextAfterFade();
    DefsGame::hero->setTargetColor(0, 0, 0, 0);
    DefsGame::hero->isColorAuto = true;
    DefsGame::drawBackgroundMenu();
    state = DefsGame::GAME_COMPLITE;
}

void HeroState::complite(bool won) {
    DefsGame::room->setCellAutoCorrectAll(true);
    DefsGame::hero->stateManager->complite(won);
    if (won && hintCounter < 2) {
        ++hintCounter;
        Config::setConfig("hint_" + className, hintCounter);
    }
    isPlay = false;
}
