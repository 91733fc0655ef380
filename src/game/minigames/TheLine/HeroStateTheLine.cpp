/*
 * Scrolls a field of walls down past a creature that stays in one row and steps sideways on
 * presses near the bottom of the screen. update() lets the base state run first and calls play()
 * while the game is in its started state. play() then handles the time limit, a press and the
 * scrolling in that order, and stops as soon as one of them ends the round. Collisions are read
 * from tileArray, not from the colours on screen, so paintFieldCell() has to follow each change to
 * the array.
 */
#include "game/minigames/TheLine/HeroStateTheLine.h"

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
constexpr int W = 1;  // wall
constexpr int FIELD_W = HeroStateTheLine::FIELD_WIDTH;
constexpr int FIELD_H = HeroStateTheLine::FIELD_HEIGHT;

// The opening field: a funnel from the creature's row up to a one-cell path in the middle column.
constexpr std::array<std::array<int, FIELD_W>, FIELD_H> OPENING = {{
    {W, W, W, W, 0, W, W, W, W},
    {W, W, W, W, 0, W, W, W, W},
    {W, W, W, W, 0, W, W, W, W},
    {W, W, W, W, 0, W, W, W, W},
    {W, W, W, W, 0, W, W, W, W},
    {W, W, W, W, 0, W, W, W, W},
    {W, W, W, W, 0, W, W, W, W},
    {W, W, W, 0, 0, 0, W, W, W},
    {W, W, 0, 0, 0, 0, 0, W, W},
    {W, 0, 0, 0, 0, 0, 0, 0, W},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
}};

constexpr double WALL_R = 1, WALL_G = 0.2, WALL_B = 0.2;
constexpr double HINT_Y = 497;

// Gives the shade of an open cell from its room position: column 4 in row 3 has the odd sum 7 and
// gets 0.05, its neighbours get 0.
double checker(int x, int y) { return (x + y) % 2 == 0 ? 0 : 0.05; }
}  // namespace

HeroStateTheLine::HeroStateTheLine() : HeroState("HeroStateTheLine") {
    infoText = "Don't touch the walls";
    sndBtnLeft = Defs::soundEngine->createSound("sfx_selectFace");
}

void HeroStateTheLine::activate() {
    HeroState::activate();
    Defs::soundEngine->loadGameMusic("sfx_loop3");
    Defs::soundEngine->playMusicGame(true, true);
    Hero* hero = DefsGame::hero;
    hero->setPosition(hero->startX, HERO_Y);
    hero->setTargetColor(1, 1, 1);
    hero->show(true);
    hero->isColorAuto = true;
    Defs::screenGame->setTextAfterFade(infoText, ScreenGame::Point{180, 100});
    DefsGame::drawBackground();
    createHints();
    // Despite its name this is a variable, set again from the level at each activation.
    MAX_SPEED = maxSpeed(DefsGame::gameProgressLevel);
    // This is the open column in the top row of OPENING; the first generated row must join on to
    // it, or the path would be cut.
    activeCellX = 4;
    timerRun = 0;
    speed = 0;
    dist = 0;
    // onCreate() sets only the wall cells, so the open ones keep what drawBackground() gave them.
    onCreate();
    isDirHide = false;
    SideButtons::paint();
}

void HeroStateTheLine::createHints() {
    if (hintCounter >= 2) return;
    // Columns are 40 wide and the hint sits at the middle of one: column 4 gives 180.
    lblDir = DirectionHint::add(40.0 * DefsGame::hero->currentX + 20, HINT_Y);
    addHint("gfx_HintTouchButtons2", 180, 590);
}

void HeroStateTheLine::deactivate() {
    HeroState::deactivate();
    DirectionHint::remove(lblDir);
}

void HeroStateTheLine::update() {
    // Read before the base update, which may start play, so that the change can be noticed and the
    // automatic colour switched off just once.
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

void HeroStateTheLine::play() {
    timerRun += Defs::timeStep;
    DefsGame::localProgressBar->setProgressBarSize(timerRun / delayRun);
    if (timerRun >= delayRun) {
        done(true);
        return;
    }
    // Presses count only in the lowest 140 units of the screen. move() returns true when the step
    // hit a wall and the round is over, so nothing may scroll after it.
    if (CInputMouse::leftDown && CInputMouse::y > Defs::scrHeight - 140 && move()) return;
    if (CInputMouse::leftUp) SideButtons::light(false, false);
    if (scroll()) return;
    if (isDirHide) DirectionHint::fadeOut(lblDir);
}

bool HeroStateTheLine::move() {
    Hero* hero = DefsGame::hero;
    Defs::soundEngine->playSound(sndBtnLeft, 0, 0.5);
    isDirHide = true;
    DefsGame::room->setColor(hero->currentX, hero->currentY, 0.5, 0.5, 0.5);
    const bool right = CInputMouse::x > Defs::scrHalfWidth;
    const int column = hero->currentX + (right ? 1 : -1);
    SideButtons::light(!right, right);
    // The wall test uses the unclamped column. A step left from column 0 gives -1, which
    // checkCell() does not count as a wall, and the clamp then keeps the creature at 0.
    if (checkCell(column)) {
        done(false);
        return true;
    }
    const int clamped = std::clamp(column, 0, FIELD_WIDTH - 1);
    hero->setPosition(clamped, HERO_Y);
    DirectionHint::place(lblDir, 40.0 * clamped + 20, HINT_Y);
    return false;
}

bool HeroStateTheLine::scroll() {
    // The speed grows by 0.1 a frame up to the level's limit, and a row is due once the summed
    // distance reaches a cell.
    speed = std::min(speed + 0.1, MAX_SPEED);
    dist += speed;
    if (dist < DefsGame::CELL_SIZE) return false;
    dist = 0;
    // The old rows must move down before row 0 is refilled. Only then can the creature's cell be
    // tested against the row that has just arrived.
    moveCells();
    createNewLine();
    if (!checkCell(DefsGame::hero->currentX)) return false;
    done(false);
    return true;
}

void HeroStateTheLine::onCreate() {
    tileArray = OPENING;
    for (int r = 0; r < FIELD_HEIGHT; ++r)
        for (int x = 0; x < FIELD_WIDTH; ++x)
            if (tileArray[size_t(r)][size_t(x)] == W)
                DefsGame::room->setCellTargetColor(x, FIELD_START_Y + r, WALL_R, WALL_G, WALL_B);
}

void HeroStateTheLine::paintFieldCell(int column, int fieldRow, bool instant) {
    Room* room = DefsGame::room;
    const int y = FIELD_START_Y + fieldRow;
    const bool wall = tileArray[size_t(fieldRow)][size_t(column)] == W;
    const double r = wall ? WALL_R : checker(column, y);
    const double g = wall ? WALL_G : checker(column, y);
    const double b = wall ? WALL_B : checker(column, y);
    room->setCellTargetColor(column, y, r, g, b);
    if (instant) room->setColor(column, y, r, g, b);
}

void HeroStateTheLine::moveCells() {
    // Works from the bottom up so that each row is copied before it is replaced; the other way
    // round, row 0 would spread over the whole field.
    for (int r = FIELD_HEIGHT - 1; r >= 1; --r) {
        tileArray[size_t(r)] = tileArray[size_t(r - 1)];
        for (int x = 0; x < FIELD_WIDTH; ++x) paintFieldCell(x, r, true);
    }
}

void HeroStateTheLine::createNewLine() {
    // The new row opens both the old path column and the next one, so the path stays connected.
    // From 4 to 5, columns 4 and 5 are open and the following row starts at 5. At an edge the
    // clamp can leave both the same, which gives a single opening.
    const int next = std::clamp(activeCellX + (Utils::random() > 0.5 ? 1 : -1), 0, FIELD_WIDTH - 1);
    auto& top = tileArray[0];
    for (int x = 0; x < FIELD_WIDTH; ++x) {
        top[size_t(x)] = x == activeCellX || x == next ? 0 : W;
        // New walls appear at once; the opened cells fade to the board.
        paintFieldCell(x, 0, top[size_t(x)] == W);
    }
    activeCellX = next;
}

bool HeroStateTheLine::checkCell(int column) const {
    if (column < 0 || column >= FIELD_WIDTH) return false;
    return tileArray[size_t(HERO_Y - FIELD_START_Y)][size_t(column)] == W;
}

