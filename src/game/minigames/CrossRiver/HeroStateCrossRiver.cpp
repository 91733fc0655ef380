#include "game/minigames/CrossRiver/HeroStateCrossRiver.h"

#include <algorithm>

#include "engine/CInputMouse.h"
#include "engine/Defs.h"
#include "engine/SoundEngine.h"
#include "engine/Utils.h"
#include "game/core/Hero.h"
#include "game/core/LocalProgressBar.h"
#include "game/core/Room.h"
#include "game/core/ScreenGame.h"

int HeroStateCrossRiver::Line::slide() {
    if (!water) return 0;
    x += speed;
    const int oldIdX = idX;
    idX = int(x / DefsGame::CELL_SIZE);
    // Turned logs are placed back on the grid; their column follows on the next frame.
    if (speed < 0 && x - tail * DefsGame::CELL_SIZE < 0) {
        speed = -speed;
        x = tail * DefsGame::CELL_SIZE - DefsGame::CELL_SIZE;
    } else if (speed > 0 && x > 360) {
        speed = -speed;
        x = 320;
    }
    return idX - oldIdX;
}

HeroStateCrossRiver::HeroStateCrossRiver() : HeroState("HeroStateCrossRiver") {
    infoText = std::string("<font color='#ffffff'>Cross The </font>") + "<font color='#0099ff'>River</font>" +
               "<font color='#ffffff'></font>";
    sndJump = Defs::soundEngine->createSound("sfx_frogJump");
}

void HeroStateCrossRiver::activate() {
    HeroState::activate();
    Defs::soundEngine->loadGameMusic("sfx_loop5");
    Defs::soundEngine->playMusicGame(true, true);
    Hero* hero = DefsGame::hero;
    hero->setPosition(hero->startX, HERO_ROW);
    hero->setTargetColor(1, 1, 1);
    hero->isColorAuto = true;
    hero->show(true);
    Defs::screenGame->setTextAfterFade(infoText, ScreenGame::Point{180, 20});
    waitTime_.reset();
    initCars();
    moveIndex = 0;
    setStartParams();
    addHint("gfx_HintTouch", 300, 520, Defs::GUI);
}

void HeroStateCrossRiver::deactivate() {
    HeroState::deactivate();
    cars.clear();
}

void HeroStateCrossRiver::update() {
    const bool wasPlaying = isPlay;
    HeroState::update();
    if (!isPlay) return;
    if (!wasPlaying) {
        DefsGame::localProgressBar->setProgressBarSize(0.5);
        DefsGame::hero->isColorAuto = false;
    }
    if (state == DefsGame::GAME_START) {
        if (waitTime_.tick()) startHopping();
    } else if (state == STATE_HOP) {
        play();
    }
}

// From now on the landscape is painted directly; only the bar row keeps fading.
void HeroStateCrossRiver::startHopping() {
    state = STATE_HOP;
    DefsGame::room->setCellAutoCorrectAll(false);
    for (int x = 0; x < DefsGame::ROOM_COUNT_X; ++x) DefsGame::room->setCellAutoCorrect(x, 0, true);
}

void HeroStateCrossRiver::play() {
    if (CInputMouse::leftDown && !hop()) return;
    slideLogs();
    roadDraw();
    if (!roadCheckCollision()) {
        done(false);
        return;
    }
    LocalProgressBar* bar = DefsGame::localProgressBar;
    bar->addProgressBarSize(-drainPerFrame(DefsGame::gameProgressLevel));
    if (bar->getProgressBarSize() == 0) done(false);
}

bool HeroStateCrossRiver::hop() {
    Defs::soundEngine->playSound(sndJump);
    ++moveIndex;
    roadMove();
    roadDraw();
    // Water under the landing cell counts before the bar, even on the filling hop.
    if (!roadCheckCollision()) {
        done(false);
        return false;
    }
    DefsGame::localProgressBar->addProgressBarSize(HOP_GAIN);
    if (DefsGame::localProgressBar->getProgressBarSize() >= 1) {
        done(true);
        return false;
    }
    return true;
}

// A creature on a log rides along with it.
void HeroStateCrossRiver::slideLogs() {
    Hero* hero = DefsGame::hero;
    for (Line& line : cars) {
        const int moved = line.slide();
        if (moved != 0 && line.idY == hero->currentY) hero->setPosition(hero->currentX + moved, hero->currentY);
    }
}

void HeroStateCrossRiver::initCars() {
    cars.clear();
    for (int row = 15; row >= 10; --row) addLine(row, false);
    rowGroups.start(waterRowsInGroup(DefsGame::gameProgressLevel));
    for (int row = 9; row >= 1; --row) {
        currentLineIndex = row;
        roadAdd();
    }
    currentLineIndex = 1;
    roadDraw(false);
}

void HeroStateCrossRiver::addLine(int row, bool withLog) {
    Line line;
    line.idY = row;
    line.water = withLog;
    if (withLog) {
        line.tail = 2 + Utils::randomRound(1);
        const bool right = Utils::random() > 0.5;
        const double r = Utils::random();
        line.x = right ? line.tail * DefsGame::CELL_SIZE - DefsGame::CELL_SIZE : 320;
        line.speed = right ? 1 + 3.5 * r : -1 - 3.5 * r;
        line.idX = int(line.x / DefsGame::CELL_SIZE);
    }
    cars.push_back(line);
}

// Groups of 1 + L water rows, each followed by three grass lines.
void HeroStateCrossRiver::roadAdd() {
    addLine(currentLineIndex, rowGroups.next(waterRowsInGroup(DefsGame::gameProgressLevel)));
}

void HeroStateCrossRiver::roadMove() {
    for (Line& line : cars) ++line.idY;
    roadDelete();
    roadAdd();
}

void HeroStateCrossRiver::roadDelete() {
    const auto gone = std::find_if(cars.begin(), cars.end(), [](const Line& l) { return l.idY >= 16; });
    if (gone != cars.end()) cars.erase(gone);
}

// Every hop removes the bottom line and advances moveIndex, so a water row keeps its checker phase.
void HeroStateCrossRiver::roadDraw(bool instant) {
    Room* room = DefsGame::room;
    auto paint = [room, instant](int x, int y, const Color4V& c) {
        if (instant) room->setColor(x, y, c.red, c.green, c.blue);
        else room->setCellTargetColor(x, y, c.red, c.green, c.blue);
    };
    for (size_t i = 0; i < cars.size(); ++i) {
        const Line& line = cars[i];
        for (int x = 0; x < DefsGame::ROOM_COUNT_X; ++x) {
            const bool even = (int(i) + x + moveIndex) % 2 == 0;
            paint(x, line.idY, !line.water ? GRASS : even ? WATER : WATER_ODD);
        }
        if (!line.water) continue;
        for (int x = line.firstColumn(); x <= line.idX; ++x) paint(x, line.idY, GRASS);
    }
}

bool HeroStateCrossRiver::roadCheckCollision() const {
    const Hero* hero = DefsGame::hero;
    const auto line = std::find_if(cars.begin(), cars.end(), [hero](const Line& l) { return l.idY == hero->currentY; });
    return line != cars.end() && (!line->water || line->covers(hero->currentX));
}
