/*
 * Runs a colour-matching round on a rising stack. activate() resets the timers and fills the
 * field, and play() waits for the prepare timer before it hands the frames to turn(). There the
 * bar drains first, then the phase decides whether a press is taken, loose tiles drop a row, or
 * the stack rises and gets a new bottom row. tileArray holds the tile colours while the room holds
 * what is drawn, so a change to one needs the matching change to the other.
 */
#include "game/minigames/Tetris/HeroStateTetris.h"

#include "engine/CInputMouse.h"
#include "engine/SoundEngine.h"
#include "game/core/Hero.h"
#include "game/core/LocalProgressBar.h"
#include "game/core/Room.h"
#include "game/core/ScreenGame.h"

namespace {
constexpr Checkerboard kEmptied{0, 0.05};  // a shade darker than the starting background
}  // namespace

HeroStateTetris::HeroStateTetris(GameContext& context) : PhasedMiniGame(context, "HeroStateTetris") {
    infoText = std::string("<font color='#ffffff'>Remove all\ncolored pixels and\nDon't cross the </font>") +
               "<font color='#ff0000'>red line</font>" + "<font color='#ffffff'></font>";
    sndDeleteBlock = ctx.sound->createSound("sfx_erasingBlock");
}

void HeroStateTetris::activate() {
    MiniGame::activate();
    ctx.sound->loadGameMusic("sfx_loop2");
    ctx.sound->playMusicGame(true, true);
    ctx.screen->setTextAfterFade(infoText, ScreenGame::Point{180, 60});
    DefsGame::drawBackground(*ctx.room, false, 0, 0, 4);
    timerPrepare_.reset();
    for (int x = 0; x < FIELD_WIDTH; ++x) ctx.room->setCellTargetColor(x, FIELD_START_Y, 1, 0, 0);
    isFallDown = false;
    timerFall_.reset();
    timerRemoveAnim_.reset();
    phase = Phase::Start;
    onCreate();
}

void HeroStateTetris::onCreate() {
    for (int r = 0; r < FIELD_HEIGHT; ++r)
        for (int c = 0; c < FIELD_WIDTH; ++c) {
            const int coin = ctx.randomRound(1);
            // With a coin of 0 or 1, rows 0 to 6 stay empty, rows 8 to 12 are filled and row 7
            // depends on the coin, which gives a ragged top. Row 0 stays empty, so the red line is
            // not painted over.
            tileArray[r][c] = r + coin > 7 ? ctx.randomRound(2) : EMPTY;
            if (tileArray[r][c] == EMPTY) continue;
            const Color4V& colour = arrColor[size_t(tileArray[r][c])];
            ctx.room->setCellTargetColor(c, FIELD_START_Y + r, colour.red, colour.green, colour.blue);
        }
}

void HeroStateTetris::onStart() { ctx.hero->isColorAuto = false; }

void HeroStateTetris::play() {
    if (isOver()) return;
    if (phase != Phase::Start) {
        turn();
        return;
    }
    if (!timerPrepare_.tick()) return;
    ctx.bar->setProgressBarSize(0.5);
    phase = Phase::Pick;
}

void HeroStateTetris::turn() {
    LocalProgressBar* bar = ctx.bar;
    // The drain also runs during the removal flash, the fall and the rise. At level 3 it is
    // 0.00019 a frame, so half a bar lasts about 2630 frames without gains.
    bar->addProgressBarSize(-drainPerFrame(ctx.gameProgressLevel));
    if (bar->getProgressBarSize() == 0) {
        done(false);
        return;
    }
    if (phase == Phase::Pick) {
        // isFallDown is set by a successful pick, so further presses are ignored until the flash
        // time has passed.
        if (isFallDown) {
            if (timerRemoveAnim_.tick()) phase = Phase::Fall;
        } else if (ctx.pointer->leftDown) {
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
    phase = Phase::Pick;
}

void HeroStateTetris::pickTile() {
    const int column = Room::getCellIDX(ctx.pointer->x);
    const int row = Room::getCellIDY(ctx.pointer->y) - FIELD_START_Y;
    const int n = tileArray.groupSize(row, column);
    if (n < 2) return;
    // The removed cells flash white and fade quickly to the emptied background.
    tileArray.removeGroup(row, column, [this](int r, int c) {
        const int y = FIELD_START_Y + r;
        const double g = kEmptied.grey(c, y);
        Room* room = ctx.room;
        room->setCellTargetColor(c, y, g, g, g);
        room->setCellFadeSpeed(c, y, 0.05);
        room->setColor(c, y, 1, 1, 1);
    });
    // The gain grows with the square of the group: ten tiles at once give 0.0301, two groups of
    // five only 0.0152 together.
    ctx.bar->addProgressBarSize(gainFor(n));
    if (ctx.bar->getProgressBarSize() == 1) {
        done(true);
        return;
    }
    isFallDown = true;
    ctx.sound->playSound(sndDeleteBlock);
}

void HeroStateTetris::fallDown() {
    isFallDown = false;
    // showTile() reads the colour from tileArray at r + 1, so the tile must already be in its new
    // row when this callback runs.
    tileArray.fallOneRow([this](int r, int c) {
        showTile(r + 1, c);
        showEmpty(r, c);
    });
    // While holes remain, the next tick drops another row; once none are left, it raises the stack
    // instead.
    isFallDown = tileArray.hasHoles();
}

bool HeroStateTetris::moveToTop() {
    bool reachedLine = false;
    // Rows are copied from the top down, so no tile is overwritten before it has moved. Empty
    // cells are skipped, not copied, so this needs columns without gaps. The bottom row keeps its
    // old tiles until addBottomLine() replaces them.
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
        tileArray[FIELD_HEIGHT - 1][c] = ctx.randomRound(2);
        showTile(FIELD_HEIGHT - 1, c);
    }
}

// The cell must hold a tile, since EMPTY is -1 and would index outside arrColor.
void HeroStateTetris::showTile(int row, int column) {
    const Color4V& colour = arrColor[size_t(tileArray[row][column])];
    const int y = FIELD_START_Y + row;
    ctx.room->setColor(column, y, colour.red, colour.green, colour.blue);
    ctx.room->setCellTargetColor(column, y, colour.red, colour.green, colour.blue);
}

void HeroStateTetris::showEmpty(int row, int column) {
    const int y = FIELD_START_Y + row;
    const double g = kEmptied.grey(column, y);
    ctx.room->setColor(column, y, g, g, g);
    ctx.room->setCellTargetColor(column, y, g, g, g);
}
