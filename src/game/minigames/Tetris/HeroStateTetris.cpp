#include "game/minigames/Tetris/HeroStateTetris.h"

#include "engine/CInputMouse.h"
#include "engine/Defs.h"
#include "engine/SoundEngine.h"
#include "engine/Utils.h"
#include "game/core/Hero.h"
#include "game/core/LocalProgressBar.h"
#include "game/core/Room.h"
#include "game/core/ScreenGame.h"

namespace {
bool inField(int row, int column) {
    return row >= 0 && row < HeroStateTetris::FIELD_HEIGHT && column >= 0 && column < HeroStateTetris::FIELD_WIDTH;
}
// Emptied cells are a shade darker than the starting background.
double emptiedGrey(int column, int gridRow) { return (column + gridRow) % 2 == 0 ? 0 : 0.05; }
}  // namespace

HeroStateTetris::HeroStateTetris() : HeroState("HeroStateTetris") {
    infoText = std::string("<font color='#ffffff'>Remove all\ncolored pixels and\nDon't cross the </font>") +
               "<font color='#ff0000'>red line</font>" + "<font color='#ffffff'></font>";
    sndDeleteBlock = Defs::soundEngine->createSound("sfx_erasingBlock");
}

void HeroStateTetris::activate() {
    HeroState::activate();
    Defs::soundEngine->loadGameMusic("sfx_loop2");
    Defs::soundEngine->playMusicGame(true, true);
    Defs::screenGame->setTextAfterFade(infoText, ScreenGame::Point{180, 60});
    DefsGame::drawBackground(false, 0, 0, 4);
    timerPrepare_.reset();
    for (int x = 0; x < FIELD_WIDTH; ++x) DefsGame::room->setCellTargetColor(x, FIELD_START_Y, 1, 0, 0);
    isFallDown = false;
    timerFall_.reset();
    timerRemoveAnim_.reset();
    onCreate();
}

void HeroStateTetris::onCreate() {
    for (int r = 0; r < FIELD_HEIGHT; ++r)
        for (int c = 0; c < FIELD_WIDTH; ++c) {
            const int coin = Utils::randomRound(1);
            tileArray[r][c] = r + coin > 7 ? Utils::randomRound(2) : EMPTY;
            if (tileArray[r][c] == EMPTY) continue;
            const Color4V& colour = arrColor[size_t(tileArray[r][c])];
            DefsGame::room->setCellTargetColor(c, FIELD_START_Y + r, colour.red, colour.green, colour.blue);
        }
}

void HeroStateTetris::update() {
    const bool wasPlaying = isPlay;
    HeroState::update();
    if (!isPlay) return;
    if (!wasPlaying) DefsGame::hero->isColorAuto = false;

    if (state == DefsGame::GAME_START) {
        if (!timerPrepare_.tick()) return;
        DefsGame::localProgressBar->setProgressBarSize(0.5);
        state = STATE_PICK;
    } else if (state == STATE_PICK || state == STATE_FALL) {
        play();
    }
}

void HeroStateTetris::play() {
    LocalProgressBar* bar = DefsGame::localProgressBar;
    bar->addProgressBarSize(-drainPerFrame(DefsGame::gameProgressLevel));
    if (bar->getProgressBarSize() == 0) {
        done(false);
        return;
    }
    if (state == STATE_PICK) {
        if (isFallDown) {
            if (timerRemoveAnim_.tick()) state = STATE_FALL;
        } else if (CInputMouse::leftDown) {
            pickTile();
        }
        return;
    }
    if (!timerFall_.tick()) return;
    if (isFallDown) {
        fallDown();
        return;
    }
    if (moveToTop()) {
        done(false);
        return;
    }
    addBottomLine();
    state = STATE_PICK;
}

void HeroStateTetris::pickTile() {
    const int column = Room::getCellIDX(CInputMouse::x);
    const int row = Room::getCellIDY(CInputMouse::y) - FIELD_START_Y;
    if (!inField(row, column)) return;
    arrToFind = tileArray;
    const int colour = tileArray[row][column];
    const int n = findSameColor(row, column, colour);
    if (n < 2) return;
    floodFill(row, column, colour);
    DefsGame::localProgressBar->addProgressBarSize(gainFor(n));
    if (DefsGame::localProgressBar->getProgressBarSize() == 1) {
        done(true);
        return;
    }
    isFallDown = true;
    Defs::soundEngine->playSound(sndDeleteBlock);
}

int HeroStateTetris::findSameColor(int row, int column, int colour) {
    if (!inField(row, column) || arrToFind[row][column] == EMPTY || arrToFind[row][column] != colour) return 0;
    arrToFind[row][column] = EMPTY;
    return 1 + findSameColor(row + 1, column, colour) + findSameColor(row - 1, column, colour) +
           findSameColor(row, column + 1, colour) + findSameColor(row, column - 1, colour);
}

void HeroStateTetris::floodFill(int row, int column, int colour) {
    if (!inField(row, column) || tileArray[row][column] == EMPTY || tileArray[row][column] != colour) return;
    tileArray[row][column] = EMPTY;
    const int y = FIELD_START_Y + row;
    const double g = emptiedGrey(column, y);
    Room* room = DefsGame::room;
    room->setCellTargetColor(column, y, g, g, g);
    room->setCellFadeSpeed(column, y, 0.05);
    room->setColor(column, y, 1, 1, 1);
    floodFill(row + 1, column, colour);
    floodFill(row - 1, column, colour);
    floodFill(row, column + 1, colour);
    floodFill(row, column - 1, colour);
}

void HeroStateTetris::fallDown() {
    isFallDown = false;
    // From the bottom up, so every tile above a gap falls exactly one row per step.
    for (int r = FIELD_HEIGHT - 1; r >= 0; --r)
        for (int c = 0; c < FIELD_WIDTH; ++c) {
            if (tileArray[r][c] == EMPTY || holesBelow(r, c) == 0) continue;
            tileArray[r + 1][c] = tileArray[r][c];
            tileArray[r][c] = EMPTY;
            showTile(r + 1, c);
            showEmpty(r, c);
        }
    isFallDown = findHoles();
}

bool HeroStateTetris::moveToTop() {
    bool reachedLine = false;
    for (int c = 0; c < FIELD_WIDTH; ++c)
        for (int r = 1; r < FIELD_HEIGHT; ++r) {
            if (tileArray[r][c] == EMPTY) continue;
            tileArray[r - 1][c] = tileArray[r][c];
            showTile(r - 1, c);
            if (r - 1 == 0) reachedLine = true;
        }
    return reachedLine;
}

void HeroStateTetris::addBottomLine() {
    for (int c = 0; c < FIELD_WIDTH; ++c) {
        tileArray[FIELD_HEIGHT - 1][c] = Utils::randomRound(2);
        showTile(FIELD_HEIGHT - 1, c);
    }
}

bool HeroStateTetris::findHoles() const {
    for (int c = 0; c < FIELD_WIDTH; ++c) {
        bool tileAbove = tileArray[0][c] != EMPTY;
        for (int r = 1; r < FIELD_HEIGHT; ++r) {
            if (tileArray[r][c] == EMPTY && tileAbove) return true;
            tileAbove = tileAbove || tileArray[r][c] != EMPTY;
        }
    }
    return false;
}

int HeroStateTetris::holesBelow(int row, int column) const {
    int holes = 0;
    for (int r = row + 1; r < FIELD_HEIGHT; ++r) holes += tileArray[r][column] == EMPTY;
    return holes;
}

void HeroStateTetris::showTile(int row, int column) {
    const Color4V& colour = arrColor[size_t(tileArray[row][column])];
    const int y = FIELD_START_Y + row;
    DefsGame::room->setColor(column, y, colour.red, colour.green, colour.blue);
    DefsGame::room->setCellTargetColor(column, y, colour.red, colour.green, colour.blue);
}

void HeroStateTetris::showEmpty(int row, int column) {
    const int y = FIELD_START_Y + row;
    const double g = emptiedGrey(column, y);
    DefsGame::room->setColor(column, y, g, g, g);
    DefsGame::room->setCellTargetColor(column, y, g, g, g);
}
