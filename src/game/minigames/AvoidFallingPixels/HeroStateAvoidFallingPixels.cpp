#include "game/minigames/AvoidFallingPixels/HeroStateAvoidFallingPixels.h"

#include <algorithm>
#include <cmath>

#include "engine/CInputMouse.h"
#include "engine/Defs.h"
#include "engine/gui/GUIInterface.h"
#include "engine/SoundEngine.h"
#include "engine/Utils.h"
#include "game/core/Hero.h"
#include "game/core/LocalProgressBar.h"
#include "game/core/Room.h"
#include "game/core/ScreenGame.h"
#include "game/Main.h"
#include "game/minigames/common/DirectionHint.h"
#include "game/minigames/common/SideButtons.h"

namespace {
constexpr double MOVE_ZONE_Y = 500;  // presses below this line are moves
}  // namespace

HeroStateAvoidFallingPixels::HeroStateAvoidFallingPixels() : HeroState("HeroStateAvoidFallingPixels") {
    infoText = "Avoid falling pixels";
    lastIDX = -1;
    sndBtnLeft = Defs::soundEngine->createSound("sfx_selectFace");
    sndFallingBlocks = {Defs::soundEngine->createSound("sfx_blockDrop1"),
                        Defs::soundEngine->createSound("sfx_blockDrop2"),
                        Defs::soundEngine->createSound("sfx_blockDrop3")};
}

void HeroStateAvoidFallingPixels::activate() {
    HeroState::activate();
    Defs::soundEngine->loadGameMusic("sfx_loop3");
    Defs::soundEngine->playMusicGame(true, true);
    Hero* hero = DefsGame::hero;
    hero->setPosition(hero->startX, FLOOR_ROW - 1);
    hero->isColorAuto = true;
    hero->show(true);
    Defs::screenGame->setTextAfterFade(infoText, ScreenGame::Point{180, 100});
    DefsGame::drawBackground();
    if (hintCounter < 2) {
        lblDir = DirectionHint::add(40 * hero->currentX + 20, 40 * hero->currentY + 17);
        isDirHide = false;
        addHint("gfx_HintTouchButtons2", 180, 590);
    }
    timerRun = 0;
    activeTiles.clear();
    for (auto& column : tiles) {
        column.fill(0);
        column[FLOOR_ROW] = 1;
    }
    initTiles();
    counterUpdate = 3;
    timerUpdate.reset();
    timerUpdate.delay = 0.17 - 0.1 * DefsGame::gameProgressLevel / 7;
    SideButtons::paint();
}

void HeroStateAvoidFallingPixels::deactivate() {
    HeroState::deactivate();
    for (auto& column : tiles) column.fill(0);
    activeTiles.clear();
    DirectionHint::remove(lblDir);
}

void HeroStateAvoidFallingPixels::update() {
    const bool wasPlaying = isPlay;
    HeroState::update();
    if (!isPlay) {
        if (panelHint) DirectionHint::fadeIn(lblDir);
        return;
    }
    if (!wasPlaying) DefsGame::hero->isColorAuto = false;
    if (state == DefsGame::GAME_START)
        play();
    else if (state == DefsGame::GAME_COMPLITE)
        DirectionHint::fadeOut(lblDir);
}

void HeroStateAvoidFallingPixels::play() {
    timerRun += Defs::timeStep;
    DefsGame::localProgressBar->setProgressBarSize(timerRun / delayRun);
    if (timerRun >= delayRun) {
        done(true);
        return;
    }
    if (timerUpdate.tick() && pixelStep()) {
        done(false);
        return;
    }
    if (CInputMouse::leftDown && CInputMouse::y > MOVE_ZONE_Y) moveByPress();
    if (CInputMouse::leftUp) SideButtons::light(false, false);
    if (isDirHide) DirectionHint::fadeOut(lblDir);
}

bool HeroStateAvoidFallingPixels::pixelStep() {
    if (++counterUpdate >= 3) {
        counterUpdate = 0;
        addActiveTile();
    }
    if (updateActiveTiles()) return true;
    drawActiveTiles();
    return false;
}

void HeroStateAvoidFallingPixels::moveByPress() {
    Defs::soundEngine->playSound(sndBtnLeft, 0, 0.5);
    isDirHide = true;
    Hero* hero = DefsGame::hero;
    DefsGame::room->setColor(hero->currentX, hero->currentY, 0.5, 0.5, 0.5);
    const bool right = CInputMouse::x > Defs::scrHalfWidth;
    SideButtons::light(!right, right);
    const int column = std::clamp(hero->currentX + (right ? 1 : -1), 0, 8);
    hero->setPosition(column, hero->currentY);
    moveHero();
    DirectionHint::place(lblDir, 40 * hero->currentX + 20, 40 * hero->currentY + 17);
}

bool HeroStateAvoidFallingPixels::isSolid(int x, int y) const {
    if (x < 0 || x > 8 || y < 0 || y > FLOOR_ROW) return false;
    return tiles[size_t(x)][size_t(y)] == 1;
}

void HeroStateAvoidFallingPixels::addActiveTile() {
    int column = arrTwo[size_t(Utils::randomRound(8))];
    if (column == lastIDX) ++column;
    if (column > 8) column = DefsGame::hero->currentX;
    lastIDX = column;
    if (!isSolid(column, TOP_STACK_ROW)) activeTiles.push_back({column, -4});
}

bool HeroStateAvoidFallingPixels::updateActiveTiles() {
    const Hero* hero = DefsGame::hero;
    for (size_t i = 0; i < activeTiles.size();) {
        ActiveTile& pixel = activeTiles[i];
        ++pixel.idY;
        if (pixel.idX == hero->currentX && pixel.idY == hero->currentY) return true;
        if (isSolid(pixel.idX, pixel.idY + 1)) {
            addSolidTile(pixel.idX, pixel.idY, true);
            deleteActiveTile(i);
        } else {
            ++i;
        }
    }
    return false;
}

void HeroStateAvoidFallingPixels::drawActiveTiles() {
    Room* room = DefsGame::room;
    for (const ActiveTile& pixel : activeTiles) {
        if (pixel.idY < 1) {
            // The warning in row 1 brightens over the four steps before the pixel enters.
            room->setColor(pixel.idX, 1, 0.1 + 0.8 * (1 - std::abs(pixel.idY) / 3.0), 0, 0);
            continue;
        }
        if (pixel.idY > 1) room->setColor(pixel.idX, pixel.idY - 1, 0, 0, 0);
        room->setColor(pixel.idX, pixel.idY, 1, 0, 0);
    }
}

void HeroStateAvoidFallingPixels::addSolidTile(int x, int y, bool withSound) {
    if (x >= 0 && x <= 8 && y >= 0 && y <= FLOOR_ROW) tiles[size_t(x)][size_t(y)] = 1;
    Room* room = DefsGame::room;
    room->setCellTargetColor(x, y, 1, 1, 1);
    room->setColor(x, y, 1, 1, 1);
    room->sparkleGlow(x, y);
    if (withSound) Defs::soundEngine->playSound(sndFallingBlocks[size_t(Utils::randomRound(2))]);
}

void HeroStateAvoidFallingPixels::deleteActiveTile(size_t index) {
    const ActiveTile pixel = activeTiles[index];
    activeTiles.erase(activeTiles.begin() + std::ptrdiff_t(index));
    DefsGame::room->setColor(pixel.idX, pixel.idY - 1, 0, 0, 0);
}

void HeroStateAvoidFallingPixels::moveHero() {
    Hero* hero = DefsGame::hero;
    int row = 0;
    while (row < FLOOR_ROW && !isSolid(hero->currentX, row)) ++row;
    hero->setPosition(hero->currentX, row - 1);
}

void HeroStateAvoidFallingPixels::initTiles() {
    for (int x = 0; x < 9; ++x) addSolidTile(x, FLOOR_ROW, false);
}

