#include "game/minigames/MiniGame.h"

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
#include "platform/AnalyticsClient.h"

MiniGame::MiniGame(GameContext& context, std::string name) : HeroState(context, std::move(name)) {
    hintCounter = int(ctx.config->getConfig("hint_" + className, 0, Config::COUNTER));
    sndYes = ctx.sound->createSound("sfx_yes");
    sndNo = ctx.sound->createSound("sfx_no");
}

void MiniGame::update() {
    const bool wasPlaying = isPlay;
    waitForTheStartingTap();
    if (!isPlay) {
        waiting();
        return;
    }
    if (!wasPlaying) onStart();
    play();
}

void MiniGame::deactivate() {
    HeroState::deactivate();
    removeHint();
}

void MiniGame::complite(bool won) {
    HeroState::complite(won);
    if (won && hintCounter < 2) {
        ++hintCounter;
        ctx.config->setConfig("hint_" + className, hintCounter);
    }
}

void MiniGame::removeHint() {
    if (!panelHint) return;
    panelHint->show(false);
    ctx.gui->removeItem(panelHint);
    panelHint = nullptr;
}

void MiniGame::addHint(const std::string& symbol, double px, double py, DisplayObject* layer) {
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

void MiniGame::waitForTheStartingTap() {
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

void MiniGame::done(bool won) {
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
