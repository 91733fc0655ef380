#include "game/minigames/FruitNinja/HeroStateFruitNinja.h"

#include <cmath>

#include "engine/CInputMouse.h"
#include "engine/Defs.h"
#include "engine/SoundEngine.h"
#include "engine/Utils.h"
#include "game/core/Hero.h"
#include "game/core/LocalProgressBar.h"
#include "game/core/Room.h"
#include "game/core/ScreenGame.h"

HeroStateFruitNinja::HeroStateFruitNinja() : PhasedMiniGame("HeroStateFruitNinja"), arrColor(DefsGame::allColors) {
    infoText = "Catch all pixels\nbut avoid Zubo";
    for (size_t i = 0; i < sounds_.size(); ++i)
        sounds_[i] = Defs::soundEngine->createSound("sfx_ninja" + std::to_string(i + 1));
}

double HeroStateFruitNinja::catchValue(int level) { return 0.15 - 0.11 * level / 7; }

int HeroStateFruitNinja::volleySize(int level, int draw) {
    return 1 + draw + int(std::floor(5.0 * level / 7 + 0.5));
}

void HeroStateFruitNinja::activate() {
    HeroState::activate();
    phase = Phase::Start;
    Defs::soundEngine->loadGameMusic("sfx_loop8");
    Defs::soundEngine->playMusicGame(true, true);
    DefsGame::drawBackground();
    Defs::screenGame->setTextAfterFade(infoText, ScreenGame::Point{180, 300});
    DefsGame::hero->show(false);
    DefsGame::hero->setFaceEmotion(Hero::FACE_BAD);
    setStartParams();
}

void HeroStateFruitNinja::deactivate() {
    HeroState::deactivate();
    arrFruits.clear();
}

void HeroStateFruitNinja::setStartParams() {
    timerAddFruits = delayAddFruits;
    arrFruits.clear();
    DefsGame::localProgressBar->setProgressBarSize(0);
}

void HeroStateFruitNinja::onStart() { DefsGame::hero->isColorAuto = false; }

void HeroStateFruitNinja::play() {
    if (isOver()) return;
    if (phase == Phase::Start) {
        phase = Phase::Play;
        return;
    }

    if (timerAddFruits >= delayAddFruits) throwVolley();
    if (moveFruits()) return;
    if (CInputMouse::left && touchFruits()) return;
    if (!anyActive()) timerAddFruits = delayAddFruits;
}

void HeroStateFruitNinja::throwVolley() {
    const int n = volleySize(DefsGame::gameProgressLevel, Utils::randomRound(3));
    int thrown = 0;
    for (auto& fruit : arrFruits) {
        if (thrown == n) break;
        if (fruit->isActive) continue;
        throwFruit(*fruit);
        ++thrown;
    }
    for (; thrown < n; ++thrown) {
        arrFruits.push_back(std::make_unique<FruitNinjaFruit>());
        throwFruit(*arrFruits.back());
    }
    timerAddFruits = 0;
}

void HeroStateFruitNinja::throwFruit(FruitNinjaFruit& fruit) {
    // The first object of a volley, thrown while the creature is off screen, is the creature.
    if (!DefsGame::hero->visible) {
        fruit.setAsBomb();
        DefsGame::hero->show(true);
    }
    const Color4V& c = arrColor[size_t(Utils::randomRound(10))];
    fruit.respown(c.red, c.green, c.blue);
}

bool HeroStateFruitNinja::moveFruits() {
    Hero* hero = DefsGame::hero;
    for (auto& fruit : arrFruits) {
        if (!fruit->isActive) continue;
        fruit->update();
        if (fruit->isBomb) {
            hero->setPosition(fruit->idX, fruit->idY);
            if (fruit->velocityY > 0 && fruit->idY >= DefsGame::ROOM_COUNT_Y) hero->show(false);
        }
        fruit->checkToRemove();
        fruit->draw();
        if (!fruit->isActive && DefsGame::localProgressBar->getProgressBarSize() == 0) {
            done(false);
            return true;
        }
    }
    return false;
}

bool HeroStateFruitNinja::touchFruits() {
    const int cx = Room::getCellIDX(CInputMouse::x), cy = Room::getCellIDY(CInputMouse::y);
    LocalProgressBar* bar = DefsGame::localProgressBar;
    bool hitZubo = false;
    for (auto& fruit : arrFruits) {
        if (!fruit->checkCollision(cx, cy)) continue;
        if (fruit->isBomb) {
            DefsGame::hero->show(false);
            hitZubo = true;
            bar->addProgressBarSize(-FruitNinjaFruit::PENALTY);
            DefsGame::room->setColorAll(0.8, 0, 0);
            if (bar->getProgressBarSize() == 0) {
                done(false);
                return true;
            }
            Defs::soundEngine->playSound(sndNo);
        } else {
            bar->addProgressBarSize(catchValue(DefsGame::gameProgressLevel));
            if (bar->getProgressBarSize() >= 1) {
                done(true);
                return true;
            }
            Defs::soundEngine->playSound(sounds_[size_t(Utils::randomRound(3))]);
        }
        fruit->deactivate();
    }
    // Touching the creature clears the volley.
    if (hitZubo)
        for (auto& fruit : arrFruits) fruit->deactivate();
    return false;
}

bool HeroStateFruitNinja::anyActive() const {
    for (const auto& fruit : arrFruits)
        if (fruit->isActive) return true;
    return false;
}
