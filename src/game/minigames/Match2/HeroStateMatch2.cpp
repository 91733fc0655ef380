#include "game/minigames/Match2/HeroStateMatch2.h"

#include "engine/CInputMouse.h"
#include "engine/Defs.h"
#include "engine/SoundEngine.h"
#include "engine/Utils.h"
#include "game/core/Hero.h"
#include "game/core/LocalProgressBar.h"
#include "game/core/Room.h"
#include "game/core/ScreenGame.h"

HeroStateMatch2::HeroStateMatch2()
    : HeroState("HeroStateMatch2"),
      arrColor{DefsGame::allColors[0], DefsGame::allColors[1], DefsGame::allColors[2],
               DefsGame::allColors[3], DefsGame::allColors[4], DefsGame::allColors[5]} {
    infoText = std::string("<font color = '#ffffff'>Put Zubo\non the </font>") +
               "<font color='#00ff00'>floor</font><font color='#ffffff'></font>";
    sndDeleteBlock = Defs::soundEngine->createSound("sfx_erasingBlock");
}

void HeroStateMatch2::activate() {
    HeroState::activate();
    Defs::soundEngine->loadGameMusic("sfx_loop2");
    Defs::soundEngine->playMusicGame(true, true);
    DefsGame::hero->show(true);
    tileTypes = tileTypesAt(DefsGame::gameProgressLevel);
    Defs::screenGame->setTextAfterFade(infoText, ScreenGame::Point{180, 80});
    Room* room = DefsGame::room;
    for (int x = 0; x < DefsGame::ROOM_COUNT_X; ++x) {
        for (int y = 1; y < DefsGame::ROOM_COUNT_Y; ++y) room->setCellTargetColor(x, y, checker(x, y), checker(x, y), checker(x, y));
        room->setCellTargetColor(x, 15, 0, 1, 0);  // the floor
    }
    timerPrepare.reset();
    isFallDown = false;
    timerFall.reset();
    timerRemoveAnim.reset();
    isHappyFace = false;
    onCreate();
    addBlock();
}

void HeroStateMatch2::update() {
    const bool wasPlaying = isPlay;
    HeroState::update();
    if (!isPlay) return;
    if (!wasPlaying) DefsGame::hero->isColorAuto = false;

    if (state == DefsGame::GAME_START && timerPrepare.tick()) {
        DefsGame::localProgressBar->setProgressBarSize(1);
        state = STATE_PICK;
    }
    if (state != STATE_PICK && state != STATE_FALL) return;

    LocalProgressBar* bar = DefsGame::localProgressBar;
    bar->addProgressBarSize(-clockPerFrame(DefsGame::gameProgressLevel));
    if (bar->getProgressBarSize() == 0) {
        done(false);
        return;
    }
    if (state == STATE_PICK) updatePick();
    if (state == STATE_FALL) updateFall();
}

void HeroStateMatch2::updatePick() {
    if (isFallDown) {
        // The removed cells flash white for a moment before anything falls.
        if (timerRemoveAnim.tick()) state = STATE_FALL;
        return;
    }
    if (isHappyFace) {
        isHappyFace = false;
        DefsGame::hero->setFaceEmotion(Hero::FACE_NORMAL);
    }
    if (CInputMouse::leftDown) pickTile();
}

void HeroStateMatch2::updateFall() {
    if (!timerFall.tick()) return;
    fallDown();
    if (DefsGame::hero->currentY == FIELD_START_Y + FIELD_HEIGHT - 1) {
        done(true);
        return;
    }
    if (!isFallDown) state = STATE_PICK;
}

void HeroStateMatch2::onCreate() {
    for (int row = 0; row < FIELD_HEIGHT; ++row)
        for (int column = 0; column < FIELD_WIDTH; ++column) {
            const int type = randomTile();
            tileArray[size_t(row)][size_t(column)] = type;
            const Color4V& c = arrColor[size_t(type)];
            DefsGame::room->setCellTargetColor(column, FIELD_START_Y + row, c.red, c.green, c.blue);
        }
}

void HeroStateMatch2::addBlock() {
    const int column = 2 + Utils::randomRound(6);
    DefsGame::hero->setPosition(column, FIELD_START_Y);
    tileArray[0][size_t(column)] = ZUBO_TILE;
    DefsGame::room->setCellTargetColor(column, FIELD_START_Y, 1, 1, 0);
}

int HeroStateMatch2::randomTile() const { return 1 + Utils::randomRound(double(tileTypes) - 2); }

void HeroStateMatch2::pickTile() {
    const int column = Room::getCellIDX(CInputMouse::x);
    const int row = Room::getCellIDY(CInputMouse::y) - FIELD_START_Y;
    if (column < 0 || column >= FIELD_WIDTH || row < 0 || row >= FIELD_HEIGHT) return;
    const int type = tileArray[size_t(row)][size_t(column)];
    createArrCopy();
    if (findSameColor(row, column, type) <= 1) return;
    floodFill(row, column, type);
    isFallDown = true;
    Defs::soundEngine->playSound(sndDeleteBlock);
}

void HeroStateMatch2::createArrCopy() { arrToFind = tileArray; }

int HeroStateMatch2::findSameColor(int row, int column, int type) {
    if (row < 0 || row >= FIELD_HEIGHT || column < 0 || column >= FIELD_WIDTH) return 0;
    int& cell = arrToFind[size_t(row)][size_t(column)];
    if (cell == EMPTY || cell != type) return 0;
    cell = EMPTY;
    return 1 + findSameColor(row + 1, column, type) + findSameColor(row - 1, column, type) +
           findSameColor(row, column + 1, type) + findSameColor(row, column - 1, type);
}

void HeroStateMatch2::floodFill(int row, int column, int type) {
    if (row < 0 || row >= FIELD_HEIGHT || column < 0 || column >= FIELD_WIDTH) return;
    const int cell = tileArray[size_t(row)][size_t(column)];
    if (cell == EMPTY || cell != type) return;
    removeTile(row, column);
    floodFill(row + 1, column, type);
    floodFill(row - 1, column, type);
    floodFill(row, column + 1, type);
    floodFill(row, column - 1, type);
}

void HeroStateMatch2::removeTile(int row, int column) {
    tileArray[size_t(row)][size_t(column)] = EMPTY;
    const int y = FIELD_START_Y + row;
    const double g = checker(column, y);
    Room* room = DefsGame::room;
    room->setColor(column, y, 1, 1, 1);
    room->setCellTargetColor(column, y, g, g, g);
    room->setCellFadeSpeed(column, y, 0.05);
}

void HeroStateMatch2::fallDown() {
    isFallDown = false;
    // Bottom up, so every tile above a hole moves one row and the holes rise to the top.
    for (int row = FIELD_HEIGHT - 1; row >= 0; --row)
        for (int column = 0; column < FIELD_WIDTH; ++column)
            if (tileArray[size_t(row)][size_t(column)] != EMPTY && holesBelow(row, column) > 0) moveTileDown(row, column);
    fallFromTop();
}

void HeroStateMatch2::moveTileDown(int row, int column) {
    Room* room = DefsGame::room;
    const int y = FIELD_START_Y + row;
    const Color4V color = *room->getColor(column, y);
    const Color4V target = room->cell(column, y)->targetColor;
    tileArray[size_t(row) + 1][size_t(column)] = tileArray[size_t(row)][size_t(column)];
    room->setColor(column, y + 1, color.red, color.green, color.blue);
    room->setCellTargetColor(column, y + 1, target.red, target.green, target.blue);
    paintEmpty(row, column);

    Hero* hero = DefsGame::hero;
    if (hero->currentX == column && hero->currentY == y) {
        hero->setPosition(column, y + 1);
        hero->setFaceEmotion(Hero::FACE_GOOD);
        isHappyFace = true;
    }
}

void HeroStateMatch2::fallFromTop() {
    // One new tile per column and step.
    for (int column = 0; column < FIELD_WIDTH; ++column) {
        if (holesBelow(-1, column) == 0) continue;
        paintTile(0, column, randomTile());
        isFallDown = true;
    }
}

int HeroStateMatch2::holesBelow(int row, int column) const {
    int holes = 0;
    for (int r = row + 1; r < FIELD_HEIGHT; ++r) holes += tileArray[size_t(r)][size_t(column)] == EMPTY;
    return holes;
}

void HeroStateMatch2::paintTile(int row, int column, int type) {
    tileArray[size_t(row)][size_t(column)] = type;
    const Color4V& c = arrColor[size_t(type)];
    DefsGame::room->setColor(column, FIELD_START_Y + row, c.red, c.green, c.blue);
    DefsGame::room->setCellTargetColor(column, FIELD_START_Y + row, c.red, c.green, c.blue);
}

void HeroStateMatch2::paintEmpty(int row, int column) {
    tileArray[size_t(row)][size_t(column)] = EMPTY;
    const int y = FIELD_START_Y + row;
    const double g = checker(column, y);
    DefsGame::room->setColor(column, y, g, g, g);
    DefsGame::room->setCellTargetColor(column, y, g, g, g);
}
