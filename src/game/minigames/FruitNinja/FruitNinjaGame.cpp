/*
 * Drives a round of volleys from the first throw to a full or an empty bar. play() throws a volley
 * when the timer stands at its delay, moves and draws the objects, then tests the held pointer
 * against the cells just drawn. Once no object is active it sets the timer to the delay again, so
 * a volley follows only after the previous one has gone. The objects are reused: idle ones stay in
 * arrFruits during a round and move to spareFruits_ between rounds.
 */
#include "game/minigames/FruitNinja/FruitNinjaGame.h"

#include <cmath>

#include "engine/Pointer.h"
#include "engine/SoundEngine.h"
#include "game/core/Creature.h"
#include "game/core/Grid.h"
#include "game/core/Overlay.h"
#include "game/core/TimeBar.h"

FruitNinjaGame::FruitNinjaGame(GameContext& context) : PhasedMiniGame(context, "HeroStateFruitNinja"), arrColor(DefsGame::allColors) {
    instruction = "Catch all pixels\nbut avoid Zubo";
    for (size_t i = 0; i < sounds_.size(); ++i)
        sounds_[i] = ctx.sound.createSound("sfx_ninja" + std::to_string(i + 1));
}

// Falls from 0.15 at level 0, where seven catches without a loss are enough, to 0.04 at level 7.
double FruitNinjaGame::catchValue(int level) { return 0.15 - 0.11 * level / 7; }

int FruitNinjaGame::volleySize(int level, int draw) {
    // Level 3 adds floor(2.14 + 0.5) = 2, so a volley there has 3 to 6 objects, the creature
    // included.
    return 1 + draw + int(std::floor(5.0 * level / 7 + 0.5));
}

void FruitNinjaGame::onActivate(Report) {
    phase = Phase::Start;
    ctx.sound.loadGameMusic("sfx_loop8");
    ctx.sound.fadeInGameMusic();
    DefsGame::drawBackground(ctx.grid);
    ctx.overlay.setTextAfterFade(instruction, Overlay::Point{180, 300});
    // throwFruit() turns an object into the creature only while the creature is hidden, so the
    // round must begin this way.
    ctx.creature.show(false);
    ctx.creature.setFaceEmotion(Creature::FACE_BAD);
    setStartParams();
}

void FruitNinjaGame::onDeactivate() {
    clearFruits();
}

void FruitNinjaGame::clearFruits() {
    for (auto& fruit : arrFruits) {
        fruit->reset();
        spareFruits_.push_back(std::move(fruit));
    }
    // The moved-from pointers left here are null and must go before the next loop over the list.
    arrFruits.clear();
}

void FruitNinjaGame::setStartParams() {
    timerAddFruits = delayAddFruits;
    clearFruits();
    ctx.timeBar.set(0);
}

void FruitNinjaGame::onStart() { ctx.creature.fadesToTarget = false; }

void FruitNinjaGame::play() {
    if (isOver()) return;
    if (phase == Phase::Start) {
        phase = Phase::Play;
        return;
    }

    if (timerAddFruits >= delayAddFruits) throwVolley();
    if (moveFruits()) return;
    if (ctx.pointer.left && touchFruits()) return;
    if (!anyActive()) timerAddFruits = delayAddFruits;
}

void FruitNinjaGame::throwVolley() {
    const int n = volleySize(ctx.run.level, ctx.randomRound(3));
    int thrown = 0;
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

void FruitNinjaGame::throwFruit(FruitNinjaFruit& fruit) {
    // The first object of a volley, thrown while the creature is off screen, is the creature.
    if (!ctx.creature.visible) {
        fruit.setAsBomb();
        ctx.creature.show(true);
    }
    const Color& c = arrColor[size_t(ctx.randomRound(10))];
    fruit.respown(c.red, c.green, c.blue);
}

bool FruitNinjaGame::moveFruits() {
    Creature& creature = ctx.creature;
    for (auto& fruit : arrFruits) {
        if (!fruit->isActive) continue;
        fruit->update();
        if (fruit->isBomb) {
            // idX and idY are still those of the last frame's draw, as draw() comes further down.
            creature.setPosition(fruit->idX, fruit->idY);
            if (fruit->velocityY > 0 && fruit->idY >= kGridRows) creature.show(false);
        }
        fruit->checkToRemove();
        fruit->draw();
        // The round opens with the bar at 0, so an object lost before the first catch ends it.
        if (!fruit->isActive && ctx.timeBar.value == 0) {
            done(false);
            return true;
        }
    }
    return false;
}

bool FruitNinjaGame::touchFruits() {
    const int cx = Grid::columnAt(ctx.pointer.x), cy = Grid::rowAt(ctx.pointer.y);
    TimeBar& bar = ctx.timeBar;
    bool hitZubo = false;
    for (auto& fruit : arrFruits) {
        if (!fruit->checkCollision(cx, cy)) continue;
        if (fruit->isBomb) {
            ctx.creature.show(false);
            hitZubo = true;
            bar.add(-FruitNinjaFruit::PENALTY);
            ctx.grid.setColorAll(0.8, 0, 0);
            if (bar.value == 0) {
                done(false);
                return true;
            }
            ctx.sound.playSound(sndNo);
        } else {
            bar.add(catchValue(ctx.run.level));
            if (bar.value >= 1) {
                done(true);
                return true;
            }
            ctx.sound.playSound(sounds_[size_t(ctx.randomRound(3))]);
        }
        // This ends only the flight of the touched object; the loop goes on, so pixels under the
        // same touch still count even when the creature was hit.
        fruit->deactivate();
    }
    // Touching the creature clears the volley.
    if (hitZubo)
        for (auto& fruit : arrFruits) fruit->deactivate();
    return false;
}

bool FruitNinjaGame::anyActive() const {
    for (const auto& fruit : arrFruits)
        if (fruit->isActive) return true;
    return false;
}
