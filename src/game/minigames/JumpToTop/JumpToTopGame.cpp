/*
 * Runs a jumping game in which a platform closes from both sides and the creature must be above it
 * by then. play() waits in Start, then alternates between Grow, where gravity, taps and the
 * platform advance together, and Scroll, which moves the picture down four rows after a landing.
 * closedPlatform() decides between landing, losing and waiting once the platform is full.
 * Scrolling shifts the creature's row and exact height along with the picture, so that Grow can go
 * on from the new floor without a break.
 */
#include "game/minigames/JumpToTop/JumpToTopGame.h"

#include <algorithm>
#include <cmath>

#include "engine/Pointer.h"
#include "engine/SoundEngine.h"
#include "game/core/Creature.h"
#include "game/core/Grid.h"
#include "game/core/Overlay.h"
#include "game/core/TimeBar.h"

namespace {
constexpr Checkerboard kBoard{0, 0.04};
constexpr CellArea kScene{.firstRow = 1};  // all but the bar row
constexpr double PRESS_GREY = 0.8;
constexpr double FADE_SPEED = 0.05;
constexpr double LANDING = 0.2;     // of the bar per platform reached
constexpr int LANDING_ROW = 7;      // just above the platform row
constexpr int SCROLL_STEPS = 4;     // the platform row comes down to the floor row
}  // namespace

JumpToTopGame::JumpToTopGame(GameContext& context) : PhasedMiniGame(context, "HeroStateJumpToTop") {
    instruction = "Jump onto the platforms";
    sndJump = ctx.sound.createSound("sfx_flappyJump");
    sndOk = ctx.sound.createSound("sfx_flappyOk");
}

std::array<double, 4> JumpToTopGame::pressSpeeds(int level) {
    // f runs from 1 at level 0 to 0 at level 7, which shortens the slowest step from 0.45 to 0.35
    // and the fastest from 0.21 to 0.19.
    const double f = 1 - level / 7.0;
    return {0.35 + 0.1 * f, 0.24 + 0.05 * f, 0.21 + 0.03 * f, 0.19 + 0.02 * f};
}

void JumpToTopGame::onActivate(Report) {
    phase = Phase::Start;
    ctx.sound.loadGameMusic("sfx_loop4");
    ctx.sound.fadeInGameMusic();
    Creature& creature = ctx.creature;
    creature.show(true);
    ctx.grid.paint(kBoard, kScene);
    ctx.grid.setCellFadeSpeedAll(FADE_SPEED);
    ctx.overlay.setTextAfterFade(instruction, Overlay::Point{180, 150});
    flappySpeedY = 0;
    flappyLastIDY = 9;
    creatureY = 9;
    flappyY = 380;
    creature.setPosition(COLUMN, flappyLastIDY);
    timerPrepare.reset();
    timerPress.reset();
    timerRandom.reset();
    timerCameraMove.reset();
    arrPressSpeed = pressSpeeds(ctx.run.level);
    pressCurrentSpeedID = 0;
    cameraMoveStep = 0;
    pressSize = 0;
    waterHeight = 0;
    isCanJump = false;
    drawFloor();
}

void JumpToTopGame::onStart() { ctx.creature.fadesToTarget = true; }

void JumpToTopGame::play() {
    if (isOver()) return;
    if (phase == Phase::Start) {
        if (timerPrepare.tick()) phase = Phase::Grow;
    } else if (phase == Phase::Grow) {
        grow();
    } else if (phase == Phase::Scroll) {
        if (timerCameraMove.tick()) scrollStep();
    }
}

void JumpToTopGame::grow() {
    fall();
    // Set each frame, since scrollStep() draws a new speed for the next platform.
    timerPress.delay = arrPressSpeed[size_t(pressCurrentSpeedID)];
    if (timerPress.tick() && pressSize < PRESS_FULL) {
        ++pressSize;
        drawPress();
        waterHeight = pressSize;
        drawWater();
        timerRandom.reset();
    }
    if (pressSize == PRESS_FULL && closedPlatform()) return;
    if (creatureY != flappyLastIDY) {
        flappyLastIDY = creatureY;
        ctx.creature.setPosition(COLUMN, creatureY);
        ctx.grid.addColor(COLUMN, creatureY, 0.6, 0.6, 0.6);
    }
    if (timerRandom.tick()) drawWater();
}

void JumpToTopGame::fall() {
    flappySpeedY = std::clamp(flappySpeedY + flappyGravity, flappyPower, MAX_FALL_SPEED);
    if (ctx.pointer.leftDown && isCanJump) {
        // Sets the speed rather than adding to it. From y = 440 the jump rises 212.5 to 227.5,
        // which rounds to row 6, one above the landing row.
        flappySpeedY = flappyPower;
        isCanJump = false;
        ctx.sound.playSound(sndJump);
    }
    flappyY += flappySpeedY;
    creatureY = int(std::floor(flappyY / kCellSize + 0.5));
    // Gravity also pulls while the creature stands: it sinks from 440 without changing row until
    // 460 rounds to row 12, and is then put back to 440.
    if (creatureY > floorIDY - 1) {  // standing on the floor
        creatureY = floorIDY - 1;
        flappyY = 40.0 * creatureY;
        flappySpeedY = 0;
        isCanJump = true;
    }
}

bool JumpToTopGame::closedPlatform() {
    Creature& creature = ctx.creature;
    // A creature still rising through row 7 does not land yet. Falling is limited to 4 a frame,
    // far less than a row, so row 7 cannot be skipped on the way down.
    if (creatureY == LANDING_ROW && flappySpeedY >= 0) {
        creature.setPosition(COLUMN, LANDING_ROW);
        flappyY = 40.0 * LANDING_ROW;
        flappySpeedY = 0;
        isCanJump = true;
        ctx.timeBar.add(LANDING);
        if (ctx.timeBar.value >= 1) {
            done(true);
            return true;
        }
        ctx.sound.playSound(sndOk);
        creature.setFaceEmotion(Creature::FACE_GOOD);
        phase = Phase::Scroll;
        return true;
    }
    if (creatureY > LANDING_ROW) {
        creature.setPosition(COLUMN, creatureY);
        done(false);
        return true;
    }
    return false;  // still above the platform: it lands when it comes down
}

void JumpToTopGame::scrollStep() {
    ++cameraMoveStep;
    // The background comes first because it repaints the old rows; water, floor and platform go
    // over it.
    drawScene(cameraMoveStep);
    if (waterHeight > 0 && --waterHeight > 0) drawWater();
    drawFloor(cameraMoveStep);
    drawPress(cameraMoveStep);
    // Four steps take the creature from row 7 to 11, just above floor row 12, where the platform
    // arrives at 8 + 4.
    ++creatureY;
    flappyLastIDY = creatureY;
    flappyY = 40.0 * creatureY;
    ctx.creature.setPosition(COLUMN, creatureY);
    if (cameraMoveStep < SCROLL_STEPS) return;
    cameraMoveStep = 0;
    pressSize = 0;
    pressCurrentSpeedID = ctx.randomRound(3);
    ctx.creature.setFaceEmotion(Creature::FACE_NORMAL);
    phase = Phase::Grow;
}

// Shifted by `step` rows so that the scene seems to move down.
void JumpToTopGame::drawScene(int step) { ctx.grid.paint(kBoard, kScene, step, true); }

void JumpToTopGame::paintCell(int x, int y, double r, double g, double b) {
    ctx.grid.setCellTargetColor(x, y, r, g, b);
    ctx.grid.setColor(x, y, r, g, b);
}

void JumpToTopGame::drawFloor(int offset) {
    const int row = floorIDY + offset;
    // The water hides the floor: with waterHeight 4 in a grid of 16 rows, row 12 and those below
    // it are left red.
    if (row >= kGridRows || row >= kGridRows - waterHeight) return;
    for (int x = 0; x < kGridColumns; ++x) paintCell(x, row, 1, 1, 1);
}

void JumpToTopGame::drawPress(int offset) {
    const int row = pressIDY + offset;
    if (row >= kGridRows) return;
    for (int x = 0; x < pressSize; ++x) {
        paintCell(x, row, PRESS_GREY, PRESS_GREY, PRESS_GREY);
        paintCell(kGridColumns - 1 - x, row, PRESS_GREY, PRESS_GREY, PRESS_GREY);
    }
}

void JumpToTopGame::drawWater() {
    for (int k = 0; k <= waterHeight; ++k)
        for (int x = 0; x < kGridColumns; ++x) paintCell(x, kGridRows - k, 1, 0, 0);
}
