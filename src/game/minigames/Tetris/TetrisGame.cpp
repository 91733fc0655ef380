/*
 * Plays a round in which groups of tiles are removed to fill a draining bar. After a short wait in
 * Phase::Start, turn() alternates between Pick, which takes one press and lets the flash play, and
 * Fall, which closes the gaps one row per tick and then lifts the stack. isFallDown links the two:
 * pickTile() sets it, and fallDown() clears it when no holes are left. The field functions change
 * tileArray and repaint the same cells of the grid.
 */
#include "game/minigames/Tetris/TetrisGame.h"

#include "engine/Pointer.h"
#include "engine/SoundEngine.h"
#include "game/core/Creature.h"
#include "game/core/Grid.h"
#include "game/core/Overlay.h"
#include "game/core/TimeBar.h"

namespace {
constexpr Checkerboard kEmptied{0, 0.05};  // a shade darker than the starting background
}  // namespace

TetrisGame::TetrisGame(GameContext& context) : PhasedMiniGame(context, "HeroStateTetris") {
    instruction = std::string("<font color='#ffffff'>Remove all\ncolored pixels and\nDon't cross the </font>") +
               "<font color='#ff0000'>red line</font>" + "<font color='#ffffff'></font>";
    sndDeleteBlock = ctx.sound.createSound("sfx_erasingBlock");
}

void TetrisGame::onActivate(Report) {
    ctx.sound.loadGameMusic("sfx_loop2");
    ctx.sound.fadeInGameMusic();
    ctx.overlay.setTextAfterFade(instruction, Overlay::Point{180, 60});
    DefsGame::drawBackground(ctx.grid, false, 0, 0, 4);
    timerPrepare_.reset();
    for (int x = 0; x < FIELD_WIDTH; ++x) ctx.grid.setCellTargetColor(x, FIELD_START_Y, 1, 0, 0);
    isFallDown = false;
    timerFall_.reset();
    timerRemoveAnim_.reset();
    phase = Phase::Start;
    onCreate();
}

void TetrisGame::onCreate() {
    for (int r = 0; r < FIELD_HEIGHT; ++r)
        for (int c = 0; c < FIELD_WIDTH; ++c) {
            const int coin = ctx.randomRound(1);
            // If the coin is 0 or 1, row 7 is filled cell by cell at random, the rows below it
            // completely and the rows above it not at all.
            tileArray[r][c] = r + coin > 7 ? ctx.randomRound(2) : EMPTY;
            if (tileArray[r][c] == EMPTY) continue;
            const Color& colour = arrColor[size_t(tileArray[r][c])];
            ctx.grid.setCellTargetColor(c, FIELD_START_Y + r, colour.red, colour.green, colour.blue);
        }
}

void TetrisGame::onStart() { ctx.creature.fadesToTarget = false; }

void TetrisGame::play() {
    if (isOver()) return;
    if (phase != Phase::Start) {
        turn();
        return;
    }
    if (!timerPrepare_.tick()) return;
    ctx.timeBar.set(0.5);
    phase = Phase::Pick;
}

void TetrisGame::turn() {
    TimeBar& bar = ctx.timeBar;
    bar.add(-drainPerFrame(ctx.run.level));
    // The test is for exactly 0, so it depends on the bar stopping there and not going below.
    if (bar.value == 0) {
        done(false);
        return;
    }
    if (phase == Phase::Pick) {
        if (isFallDown) {
            if (timerRemoveAnim_.tick()) phase = Phase::Fall;
        } else if (ctx.pointer.leftDown) {
            pickTile();
        }
        return;
    }
    if (!timerFall_.tick()) return;
    // The rise has to wait for the last gap to close, because moveToTop() counts on columns
    // without holes.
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

void TetrisGame::pickTile() {
    const int column = Grid::columnAt(ctx.pointer.x);
    const int row = Grid::rowAt(ctx.pointer.y) - FIELD_START_Y;
    const int n = tileArray.groupSize(row, column);
    // A press on a single tile changes nothing and leaves the phase as it is, so the player can
    // press again.
    if (n < 2) return;
    // The removed cells flash white and fade quickly to the emptied background.
    tileArray.removeGroup(row, column, [this](int r, int c) {
        const int y = FIELD_START_Y + r;
        const double g = kEmptied.grey(c, y);
        Grid& grid = ctx.grid;
        grid.setCellTargetColor(c, y, g, g, g);
        grid.setCellFadeSpeed(c, y, 0.05);
        grid.setColor(c, y, 1, 1, 1);
    });
    // A pair adds 0.0013 and a group of ten 0.0301, so large groups pay far more per tile.
    ctx.timeBar.add(gainFor(n));
    if (ctx.timeBar.value == 1) {
        done(true);
        return;
    }
    isFallDown = true;
    ctx.sound.playSound(sndDeleteBlock);
}

void TetrisGame::fallDown() {
    isFallDown = false;
    // The callback gets the row the tile came from: the tile is drawn one row lower and its old
    // cell is painted as background.
    tileArray.fallOneRow([this](int r, int c) {
        showTile(r + 1, c);
        showEmpty(r, c);
    });
    isFallDown = tileArray.hasHoles();
}

// Lifts the tiles one row and reports whether one has entered row 0, the red line. The scan goes
// on after such a hit, so the whole stack is drawn in its raised position before the loss.
// Otherwise addBottomLine() must follow, as the bottom row still holds the tiles just copied
// upward.
bool TetrisGame::moveToTop() {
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

void TetrisGame::addBottomLine() {
    for (int c = 0; c < FIELD_WIDTH; ++c) {
        tileArray[FIELD_HEIGHT - 1][c] = ctx.randomRound(2);
        showTile(FIELD_HEIGHT - 1, c);
    }
}

void TetrisGame::showTile(int row, int column) {
    const Color& colour = arrColor[size_t(tileArray[row][column])];
    const int y = FIELD_START_Y + row;
    ctx.grid.setColor(column, y, colour.red, colour.green, colour.blue);
    ctx.grid.setCellTargetColor(column, y, colour.red, colour.green, colour.blue);
}

void TetrisGame::showEmpty(int row, int column) {
    const int y = FIELD_START_Y + row;
    // The shade is taken from the grid row, not the field row, so that the checker pattern does
    // not shift by FIELD_START_Y.
    const double g = kEmptied.grey(column, y);
    ctx.grid.setColor(column, y, g, g, g);
    ctx.grid.setCellTargetColor(column, y, g, g, g);
}
