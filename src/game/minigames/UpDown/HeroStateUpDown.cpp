/*
 * Runs the two-lane dodging game, in which blocks drift left towards a hero who stays in one
 * column and changes lanes on a press. Each play() call goes through step(), which advances the
 * clock, then handles a press, then scrolls when timeMove ticks. Both switchLane() and
 * scrollStep() can bring about a collision, so each checks for one and returns false once it has
 * ended the game. arrBlocks holds the blocks as grid positions; the floor is repainted on every
 * scroll step, so the blocks have to be drawn again after it.
 */
#include "game/minigames/UpDown/HeroStateUpDown.h"

#include <algorithm>

#include "engine/CInputMouse.h"
#include "engine/Defs.h"
#include "engine/gui/GUIInterface.h"
#include "engine/SoundEngine.h"
#include "engine/Utils.h"
#include "game/core/DefsGame.h"
#include "game/core/Hero.h"
#include "game/core/LocalProgressBar.h"
#include "game/core/Room.h"
#include "game/core/ScreenGame.h"
#include "game/Main.h"
#include "game/minigames/common/DirectionHint.h"

namespace {
// Covers the lanes only, so painting the floor leaves the wall rows above and below to be coloured
// separately.
constexpr CellArea kLanes{0, HeroStateUpDown::LANE_TOP, kGridColumns - 1, HeroStateUpDown::LANE_BOTTOM};
}  // namespace

HeroStateUpDown::HeroStateUpDown() : MiniGame("HeroStateUpDown"), arrColor(DefsGame::allColors) {
    infoText = "Avoid colored pixels";
    sndBtnLeft = Defs::soundEngine->createSound("sfx_selectFace");
}

void HeroStateUpDown::activate() {
    HeroState::activate();
    Defs::soundEngine->loadGameMusic("sfx_loop3");
    Defs::soundEngine->playMusicGame(true, true);
    Hero* hero = DefsGame::hero;
    hero->setPosition(HERO_X, LANE_TOP);
    hero->setTargetColor(1, 1, 1);
    hero->isColorAuto = true;
    hero->show(true);
    DefsGame::room->paint(DefsGame::gameBoard, kLanes);
    Defs::screenGame->setTextAfterFade(infoText, ScreenGame::Point{180, 100});
    for (int x = 0; x < DefsGame::ROOM_COUNT_X; ++x) {
        DefsGame::room->setCellTargetColor(x, LANE_TOP - 1, 1, 1, 1);
        DefsGame::room->setCellTargetColor(x, LANE_BOTTOM + 1, 1, 1, 1);
    }
    isDirHide = false;
    addHint("gfx_HintTouch", 180, 460);
    // The hero must be placed by now, because addSign() positions the sign from its current cell.
    if (panelHint) addSign();

    moveCounter = 0;
    // A new timer takes the delay for the current level and drops any time left from an earlier
    // game.
    timeMove = FrameTimer(delayMoveFor(DefsGame::gameProgressLevel));
    arrBlocks.clear();
    holeCounter = 0;
    timerRun = 0;
}

void HeroStateUpDown::deactivate() {
    HeroState::deactivate();
    DirectionHint::remove(lblDir);
}

void HeroStateUpDown::waiting() {
    // Unlike the lane games' hint this one is not clamped, and may end a step above 1.
    if (panelHint && lblDir && lblDir->txt->alpha < 1) lblDir->txt->alpha += DefsGame::CHANGE_COLOR_SPEED;
}

void HeroStateUpDown::onStart() { DefsGame::hero->isColorAuto = false; }

void HeroStateUpDown::play() {
    // The sign keeps fading after the end, when step() no longer runs.
    if (isOver()) {
        DirectionHint::fadeOut(lblDir);
        return;
    }
    if (step() && isDirHide) DirectionHint::fadeOut(lblDir);
}

bool HeroStateUpDown::step() {
    // Time first: a press on the frame of the win does not count.
    timerRun += Defs::timeStep;
    DefsGame::localProgressBar->setProgressBarSize(timerRun / delayRun);
    if (timerRun >= delayRun) {
        timerRun = 0;
        done(true);
        return false;
    }
    // The press comes before the scroll, so a switch made in the same frame as a scroll step
    // counts for that step's collision check. A lost game returns at once, so done() is not called
    // twice.
    if (CInputMouse::leftDown && !switchLane()) return false;
    if (timeMove.tick() && !scrollStep()) return false;
    return true;
}

bool HeroStateUpDown::switchLane() {
    Defs::soundEngine->playSound(sndBtnLeft);
    isDirHide = true;
    Hero* hero = DefsGame::hero;
    // Marks the cell being left, so it has to run before setPosition() changes the hero's
    // coordinates.
    DefsGame::room->setColor(hero->currentX, hero->currentY, 0.5, 0.5, 0.5);
    hero->setPosition(hero->currentX, hero->currentY == LANE_TOP ? LANE_BOTTOM : LANE_TOP);
    placeSign();
    if (!checkCollision()) return true;
    done(false);
    return false;
}

bool HeroStateUpDown::scrollStep() {
    ++moveCounter;
    DefsGame::room->paint(DefsGame::gameBoard, kLanes, moveCounter, true);
    for (int x = 0; x < DefsGame::ROOM_COUNT_X; ++x)
        for (int y : {LANE_TOP - 1, LANE_BOTTOM + 1}) {
            DefsGame::room->setColor(x, y, 1, 1, 1);
            DefsGame::room->setCellTargetColor(x, y, 1, 1, 1);
        }
    // After a block at least one empty step, so two blocks never come in successive columns.
    if (holeCounter != 0 && Utils::random() > 0.3) {
        addBlock();
        holeCounter = 0;
    } else {
        ++holeCounter;
    }
    // A block added in this step moves too, so it first shows in the last column, not outside the
    // grid.
    for (Block& b : arrBlocks) --b.idX;
    if (checkCollision()) {
        done(false);
        return false;
    }
    // Blocks never share a column, so at most one leaves per step and a single erase is enough. It
    // must go before drawCollision(), which would otherwise paint column -1.
    auto gone = std::find_if(arrBlocks.begin(), arrBlocks.end(), [](const Block& b) { return b.idX < 0; });
    if (gone != arrBlocks.end()) arrBlocks.erase(gone);
    drawCollision();
    return true;
}

bool HeroStateUpDown::checkCollision() const {
    const Hero* hero = DefsGame::hero;
    return std::any_of(arrBlocks.begin(), arrBlocks.end(),
                       [hero](const Block& b) { return b.idX == hero->currentX && b.idY == hero->currentY; });
}

void HeroStateUpDown::addBlock() {
    const Color4V& color = arrColor[size_t(Utils::randomRound(11))];
    // Adds 0 or 1 to the upper lane, which works only while the two lanes are adjacent rows.
    const int lane = LANE_TOP + Utils::randomRound(1);
    arrBlocks.push_back(Block{DefsGame::ROOM_COUNT_X, lane, color});
}

void HeroStateUpDown::drawCollision() {
    for (const Block& b : arrBlocks) {
        DefsGame::room->setColor(b.idX, b.idY, b.color.red, b.color.green, b.color.blue);
        DefsGame::room->setCellTargetColor(b.idX, b.idY, b.color.red, b.color.green, b.color.blue);
    }
}

// The lane-switch sign: "<" and ">" turned upright beside the creature, shown with the hint.
void HeroStateUpDown::addSign() {
    LabelDef def;
    def.text = "<          >";
    def.format = &Defs::main->formatSize1;
    def.color = 0xFFFFFF;
    def.allign = 0;
    def.allignLocal = 0;
    lblDir = Defs::gui->addLabel(def, 0, 0);
    placeSign();
    // A quarter turn clockwise makes "<" point up and ">" point down.
    lblDir->txt->rotation = 90;
    lblDir->show(true);
    // Alpha is cleared after show(), so that waiting() can bring the sign in from nothing.
    lblDir->txt->alpha = 0;
}

void HeroStateUpDown::placeSign() {
    const Hero* hero = DefsGame::hero;
    // A cell is 40 units wide: a hero at column 1, row 7 gives 127 and 276, and one row lower
    // gives 316 for y.
    DirectionHint::place(lblDir, 40 * hero->currentX + 87, 40 * hero->currentY - 4);
}
