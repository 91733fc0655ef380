/*
 * Plays a catching game in which pixels fill the bar while touching the hero or missing a pixel
 * drains it. activate() resets the phase, hides the hero and empties the bar; after one idle frame
 * play() repeats the same order: throw if due, move and draw, then test the held pointer.
 * moveFruits() and touchFruits() return true once they have called done(), and play() stops the
 * frame there. The hero's visibility is shared state: it decides whether the next throw becomes
 * the bomb, so the hero must be hidden whenever he leaves play.
 */
#include "game/minigames/FruitNinja/HeroStateFruitNinja.h"

#include <cmath>

#include "engine/CInputMouse.h"
#include "engine/SoundEngine.h"
#include "game/core/Hero.h"
#include "game/core/LocalProgressBar.h"
#include "game/core/Room.h"
#include "game/core/ScreenGame.h"

HeroStateFruitNinja::HeroStateFruitNinja(GameContext& context) : PhasedMiniGame(context, "HeroStateFruitNinja"), arrColor(DefsGame::allColors) {
    infoText = "Catch all pixels\nbut avoid Zubo";
    for (size_t i = 0; i < sounds_.size(); ++i)
        sounds_[i] = ctx.sound->createSound("sfx_ninja" + std::to_string(i + 1));
}

double HeroStateFruitNinja::catchValue(int level) { return 0.15 - 0.11 * level / 7; }

// At level 0 the volley has 1 to 4 objects, at level 7 it has 6 to 9; a volley of one is the hero
// alone.
int HeroStateFruitNinja::volleySize(int level, int draw) {
    return 1 + draw + int(std::floor(5.0 * level / 7 + 0.5));
}

void HeroStateFruitNinja::activate() {
    MiniGame::activate();
    phase = Phase::Start;
    ctx.sound->loadGameMusic("sfx_loop8");
    ctx.sound->playMusicGame(true, true);
    DefsGame::drawBackground(*ctx.room);
    ctx.screen->setTextAfterFade(infoText, ScreenGame::Point{180, 300});
    ctx.hero->show(false);
    ctx.hero->setFaceEmotion(Hero::FACE_BAD);
    setStartParams();
}

void HeroStateFruitNinja::deactivate() {
    MiniGame::deactivate();
    clearFruits();
}

void HeroStateFruitNinja::clearFruits() {
    // reset() clears the flight and the bomb flag before the object is stored, so that
    // throwVolley() can take it like a new one.
    for (auto& fruit : arrFruits) {
        fruit->reset();
        spareFruits_.push_back(std::move(fruit));
    }
    arrFruits.clear();
}

void HeroStateFruitNinja::setStartParams() {
    timerAddFruits = delayAddFruits;
    clearFruits();
    ctx.bar->setProgressBarSize(0);
}

void HeroStateFruitNinja::onStart() { ctx.hero->isColorAuto = false; }

void HeroStateFruitNinja::play() {
    if (isOver()) return;
    if (phase == Phase::Start) {
        phase = Phase::Play;
        return;
    }

    if (timerAddFruits >= delayAddFruits) throwVolley();
    if (moveFruits()) return;
    if (ctx.pointer->left && touchFruits()) return;
    // Setting the full delay makes the next call of play() throw at once; no method here counts
    // the timer up.
    if (!anyActive()) timerAddFruits = delayAddFruits;
}

void HeroStateFruitNinja::throwVolley() {
    const int n = volleySize(ctx.gameProgressLevel, ctx.randomRound(3));
    int thrown = 0;
    // Idle objects already in the list go first, then stored ones, and only then are new ones
    // made.
    for (auto& fruit : arrFruits) {
        if (thrown == n) break;
        if (fruit->isActive) continue;
        throwFruit(*fruit);
        ++thrown;
    }
    for (; thrown < n; ++thrown) {
        if (spareFruits_.empty()) {
            arrFruits.push_back(std::make_unique<FruitNinjaFruit>(ctx));
        } else {
            arrFruits.push_back(std::move(spareFruits_.back()));
            spareFruits_.pop_back();
        }
        throwFruit(*arrFruits.back());
    }
    timerAddFruits = 0;
}

void HeroStateFruitNinja::throwFruit(FruitNinjaFruit& fruit) {
    // The first object of a volley, thrown while the creature is off screen, is the creature.
    if (!ctx.hero->visible) {
        // The flag survives respown(), which does not touch it; deactivate() clears it again.
        fruit.setAsBomb();
        ctx.hero->show(true);
    }
    const Color4V& c = arrColor[size_t(ctx.randomRound(10))];
    fruit.respown(c.red, c.green, c.blue);
}

bool HeroStateFruitNinja::moveFruits() {
    Hero* hero = ctx.hero;
    for (auto& fruit : arrFruits) {
        if (!fruit->isActive) continue;
        fruit->update();
        if (fruit->isBomb) {
            hero->setPosition(fruit->idX, fruit->idY);
            // A throw starts below the screen, so the downward speed is needed to tell falling out
            // from coming in.
            if (fruit->velocityY > 0 && fruit->idY >= DefsGame::ROOM_COUNT_Y) hero->show(false);
        }
        fruit->checkToRemove();
        fruit->draw();
        if (!fruit->isActive && ctx.bar->getProgressBarSize() == 0) {
            done(false);
            return true;
        }
    }
    return false;
}

bool HeroStateFruitNinja::touchFruits() {
    const int cx = Room::getCellIDX(ctx.pointer->x), cy = Room::getCellIDY(ctx.pointer->y);
    LocalProgressBar* bar = ctx.bar;
    bool hitZubo = false;
    for (auto& fruit : arrFruits) {
        if (!fruit->checkCollision(cx, cy)) continue;
        if (fruit->isBomb) {
            ctx.hero->show(false);
            // Remembered until the loop is over, so that pixels under the same touch are still
            // counted before the volley goes.
            hitZubo = true;
            bar->addProgressBarSize(-FruitNinjaFruit::PENALTY);
            ctx.room->setColorAll(0.8, 0, 0);
            if (bar->getProgressBarSize() == 0) {
                done(false);
                return true;
            }
            ctx.sound->playSound(sndNo);
        } else {
            bar->addProgressBarSize(catchValue(ctx.gameProgressLevel));
            if (bar->getProgressBarSize() >= 1) {
                done(true);
                return true;
            }
            ctx.sound->playSound(sounds_[size_t(ctx.randomRound(3))]);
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
