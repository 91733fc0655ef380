#include "game/minigames/Cars/HeroStateCars.h"

#include <algorithm>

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
double checker(int x, int y, double odd) { return (x + y) % 2 == 0 ? 0 : odd; }
}  // namespace

HeroStateCars::HeroStateCars() : HeroState("HeroStateCars"), arrColor(DefsGame::allColors) {
    infoText = "Move between cars";
    sndBtnLeft = Defs::soundEngine->createSound("sfx_selectFace");
}

void HeroStateCars::activate() {
    HeroState::activate();
    Defs::soundEngine->loadGameMusic("sfx_loop3");
    Defs::soundEngine->playMusicGame(true, true);
    Hero* hero = DefsGame::hero;
    hero->setPosition(hero->startX, HERO_ROW);
    hero->isColorAuto = true;
    hero->show(true);
    Defs::screenGame->setTextAfterFade(infoText, ScreenGame::Point{180, 100});
    DefsGame::drawBackground();
    if (hintCounter < 2) {
        lblDir = DirectionHint::add(40 * hero->currentX + 20, DIR_Y);
        isDirHide = false;
        addHint("gfx_HintTouchButtons2", 180, 590);
    }
    timerRun = 0;
    tiles.clear();
    counterUpdate = 3;
    timerUpdate = FrameTimer{delayUpdateAt(DefsGame::gameProgressLevel)};
    lastIDX = -1;
    SideButtons::paint();
}

void HeroStateCars::deactivate() {
    HeroState::deactivate();
    tiles.clear();
    DirectionHint::remove(lblDir);
}

void HeroStateCars::update() {
    const bool wasPlaying = isPlay;
    HeroState::update();
    if (!isPlay) {
        if (panelHint) DirectionHint::fadeIn(lblDir);
        return;
    }
    if (!wasPlaying) DefsGame::hero->isColorAuto = false;
    if (state == DefsGame::GAME_START)
        startDriving();
    else if (state == STATE_DRIVE)
        drive();
    else if (state == DefsGame::GAME_COMPLITE)
        DirectionHint::fadeOut(lblDir);
}

void HeroStateCars::startDriving() {
    // From now on only the bar and the creature's row fade; the cars and buttons keep what is painted.
    Room* room = DefsGame::room;
    room->setCellAutoCorrectAll(false);
    for (int x = 0; x < DefsGame::ROOM_COUNT_X; ++x) {
        room->setCellAutoCorrect(x, 0, true);
        room->setCellAutoCorrect(x, HERO_ROW, true);
    }
    state = STATE_DRIVE;
}

void HeroStateCars::drive() {
    timerRun += Defs::timeStep;
    DefsGame::localProgressBar->setProgressBarSize(timerRun / delayRun);
    if (timerRun >= delayRun) {
        done(true);
        return;
    }
    if (timerUpdate.tick()) stepCars();
    if (CInputMouse::leftDown && CInputMouse::y > Defs::scrHeight - 140) move();
    const Hero* hero = DefsGame::hero;
    if (getTile(hero->currentX, hero->currentY) != -1) {
        done(false);
        return;
    }
    if (CInputMouse::leftUp) SideButtons::light(false, false);
    if (isDirHide) DirectionHint::fadeOut(lblDir);
}

void HeroStateCars::stepCars() {
    if (++counterUpdate >= 3) {
        counterUpdate = 0;
        addTile();
    }
    deleteTiles();
    updateTiles();
}

void HeroStateCars::move() {
    Defs::soundEngine->playSound(sndBtnLeft, 0, 0.5);
    isDirHide = true;
    Hero* hero = DefsGame::hero;
    DefsGame::room->setColor(hero->currentX, hero->currentY, 0.5, 0.5, 0.5);
    const bool right = CInputMouse::x > Defs::scrHalfWidth;
    SideButtons::light(!right, right);
    const int column = std::clamp(hero->currentX + (right ? 1 : -1), 0, DefsGame::ROOM_COUNT_X - 1);
    hero->setPosition(column, HERO_ROW);
    DirectionHint::place(lblDir, 40 * column + 20, DIR_Y);
}

int HeroStateCars::getTile(int column, int row) const {
    for (size_t i = 0; i < tiles.size(); ++i) {
        const Car& car = tiles[i];
        if (car.idX == column && row >= car.idY && row <= car.idY + 2) return int(i);
    }
    return -1;
}

void HeroStateCars::addTile() {
    int column = arrTwo[size_t(Utils::randomRound(8))];
    // Never twice in one column: one column on, or under the creature when that runs off the road.
    if (column == lastIDX) ++column;
    if (column >= DefsGame::ROOM_COUNT_X) column = DefsGame::hero->currentX;
    lastIDX = column;
    const Color4V& c = arrColor[size_t(Utils::randomRound(11))];
    tiles.push_back(Car{column, -4, c.red, c.green, c.blue});
}

void HeroStateCars::deleteTiles() {
    const auto it = std::find_if(tiles.begin(), tiles.end(), [](const Car& car) { return car.idY >= HERO_ROW; });
    if (it == tiles.end()) return;
    const double g = checker(it->idX, it->idY, 0.05);
    DefsGame::room->setColor(it->idX, it->idY, g, g, g);
    DefsGame::room->setCellAutoCorrect(it->idX, HERO_ROW, true);
    tiles.erase(it);
}

void HeroStateCars::updateTiles() {
    Room* room = DefsGame::room;
    for (Car& car : tiles) {
        if (car.idY > 0) {
            const double g = checker(car.idX, car.idY, 0.04);
            room->setColor(car.idX, car.idY, g, g, g);
            room->setCellAutoCorrect(car.idX, car.idY, true);
        }
        ++car.idY;
        const auto paint = [&](int y) { room->setColor(car.idX, y, car.colorR, car.colorG, car.colorB); };
        if (car.idY > 0) paint(car.idY);
        // Below the creature's row only the top is painted, so the buttons stay clear.
        if (car.idY + 1 > 0 && car.idY <= 10) paint(car.idY + 1);
        if (car.idY + 2 > 0) {
            if (car.idY <= 10) paint(car.idY + 2);
            room->setCellAutoCorrect(car.idX, car.idY + 2, false);
        }
    }
}

