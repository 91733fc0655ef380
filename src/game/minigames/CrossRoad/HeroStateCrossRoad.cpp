/*
 * Plays a crossing game in which the creature keeps its row and the landscape moves down by one
 * row per hop. The rows live in cars, bottom first; initCars fills them, roadMove shifts them and
 * adds a new one at the top, and roadDraw paints them. After a short wait update switches from the
 * start state to hopping, and from then on each frame handles a tap, drives the cars, repaints and
 * tests for a collision. Room, creature and progress bar are shared objects reached through
 * DefsGame.
 */
#include "game/minigames/CrossRoad/HeroStateCrossRoad.h"

#include <algorithm>

#include "engine/CInputMouse.h"
#include "engine/Defs.h"
#include "engine/SoundEngine.h"
#include "engine/Utils.h"
#include "game/core/Hero.h"
#include "game/core/LocalProgressBar.h"
#include "game/core/Room.h"
#include "game/core/ScreenGame.h"

void HeroStateCrossRoad::Line::drive() {
    if (!road) return;
    x += speed;
    idX = int(x / DefsGame::CELL_SIZE);
    // The new position shows from the next frame on, when the front enters again at the edge.
    if (speed < 0 && x < -tail * DefsGame::CELL_SIZE) x = 360;
    else if (speed > 0 && x > 360 + tail * DefsGame::CELL_SIZE) x = 0;
}

HeroStateCrossRoad::HeroStateCrossRoad() : HeroState("HeroStateCrossRoad") {
    infoText = std::string("<font color='#ffffff'>Cross The </font>") + "<font color='#555555'>Road</font>" +
               "<font color='#ffffff'></font>";
    sndJump = Defs::soundEngine->createSound("sfx_frogJump");
}

void HeroStateCrossRoad::activate() {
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
    setStartParams();
    addHint("gfx_HintTouch", 300, 520);
}

void HeroStateCrossRoad::deactivate() {
    HeroState::deactivate();
    cars.clear();
}

void HeroStateCrossRoad::update() {
    // Read before the base update, which may start play, so the block below runs just on the first
    // playing frame.
    const bool wasPlaying = isPlay;
    HeroState::update();
    if (!isPlay) return;
    if (!wasPlaying) {
        DefsGame::localProgressBar->setProgressBarSize(0);
        DefsGame::hero->isColorAuto = false;
    }
    if (state == DefsGame::GAME_START) {
        if (waitTime_.tick()) startHopping();
    } else if (state == STATE_HOP) {
        play();
    }
}

// From now on the landscape is painted directly; only the bar row keeps fading.
void HeroStateCrossRoad::startHopping() {
    state = STATE_HOP;
    // Switch everything off first, then the bar row on again; the other order would stop the bar
    // row too.
    DefsGame::room->setCellAutoCorrectAll(false);
    for (int x = 0; x < DefsGame::ROOM_COUNT_X; ++x) DefsGame::room->setCellAutoCorrect(x, 0, true);
}

void HeroStateCrossRoad::play() {
    // When hop has already ended the game, the frame stops here, so done is not called a second
    // time by the test below.
    if (CInputMouse::leftDown && !hop()) return;
    for (Line& line : cars) line.drive();
    roadDraw();
    if (roadCheckCollision()) done(false);
}

bool HeroStateCrossRoad::hop() {
    Defs::soundEngine->playSound(sndJump);
    // The creature stays put and the rows move, so the test after this sees the row that has just
    // slid under it.
    roadMove();
    roadDraw();
    // A car under the landing cell counts before the bar, even on the winning hop.
    if (roadCheckCollision()) {
        done(false);
        return false;
    }
    DefsGame::localProgressBar->addProgressBarSize(HOP_GAIN);
    // 22 hops give 0.99 and the 23rd gives 1.035, which passes 1.
    if (DefsGame::localProgressBar->getProgressBarSize() >= 1) {
        done(true);
        return false;
    }
    return true;
}

void HeroStateCrossRoad::initCars() {
    cars.clear();
    // Rows 15 to 10 are grass, so the creature in row 12 starts with no car near enough to hit it.
    for (int row = 15; row >= 10; --row) addLine(row, false);
    rowGroups.start(roadsInGroup(DefsGame::gameProgressLevel));
    for (int row = 9; row >= 1; --row) {
        currentLineIndex = row;
        roadAdd();
    }
    // Later rows are all added at row 1, the place that each hop leaves free.
    currentLineIndex = 1;
    roadDraw(false);
}

void HeroStateCrossRoad::addLine(int row, bool withCar) {
    Line line;
    line.idY = row;
    line.road = withCar;
    if (withCar) {
        const bool right = Utils::random() > 0.5;
        const double r = Utils::random();
        line.x = right ? 0 : 320;
        // The speed's sign must be set along with the start side: a car from the left has its body
        // off the grid behind the front.
        line.speed = right ? 0.8 + 4 * r : -0.8 - 4 * r;
        line.color = arrColor[size_t(Utils::randomRound(10))];
        line.idX = int(line.x / DefsGame::CELL_SIZE);
        line.tail = 2 + Utils::randomRound(4);
    }
    cars.push_back(line);
}

// Groups of 1 + L roads, each followed by three grass lines.
void HeroStateCrossRoad::roadAdd() {
    addLine(currentLineIndex, rowGroups.next(roadsInGroup(DefsGame::gameProgressLevel)));
}

void HeroStateCrossRoad::roadMove() {
    // Shift, delete, then add: the line from row 15 reaches 16 and goes, and the new one fills row
    // 1. That keeps 15 lines in bottom-first order.
    for (Line& line : cars) ++line.idY;
    roadDelete();
    roadAdd();
}

void HeroStateCrossRoad::roadDelete() {
    const auto gone = std::find_if(cars.begin(), cars.end(), [](const Line& l) { return l.idY >= 16; });
    if (gone != cars.end()) cars.erase(gone);
}

void HeroStateCrossRoad::roadDraw(bool instant) {
    Room* room = DefsGame::room;
    auto paint = [room, instant](int x, int y, const Color4V& c) {
        // The first drawing sets target colours so the field can fade in during the wait; later
        // ones must show at once.
        if (instant) room->setColor(x, y, c.red, c.green, c.blue);
        else room->setCellTargetColor(x, y, c.red, c.green, c.blue);
    };
    for (const Line& line : cars) {
        // The whole row is repainted before the car, which wipes the cells the car has left.
        for (int x = 0; x < DefsGame::ROOM_COUNT_X; ++x) paint(x, line.idY, line.road ? ROAD : GRASS);
        if (!line.road) continue;
        for (int x = line.firstColumn(); x <= line.lastColumn(); ++x) paint(x, line.idY, line.color);
    }
}

bool HeroStateCrossRoad::roadCheckCollision() const {
    const Hero* hero = DefsGame::hero;
    return std::any_of(cars.begin(), cars.end(), [hero](const Line& l) {
        return l.idY == hero->currentY && l.covers(hero->currentX);
    });
}
