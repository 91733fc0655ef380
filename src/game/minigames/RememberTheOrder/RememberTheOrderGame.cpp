/*
 * Plays a repeat-the-row game in which every colour is handled as a number from 0 to 2.
 * onActivate() draws the numbers and paints them above the buttons, the first play() covers them
 * with grey, and each later press is turned into a number and compared with the entry at
 * currentIndex. A match moves the index on, and a mismatch or the end of the row calls done().
 */
#include "game/minigames/RememberTheOrder/RememberTheOrderGame.h"

#include <algorithm>

#include "engine/Pointer.h"
#include "engine/SoundEngine.h"
#include "game/core/Creature.h"
#include "game/core/Grid.h"
#include "game/core/Overlay.h"
#include "game/core/TimeBar.h"

RememberTheOrderGame::RememberTheOrderGame(GameContext& context) : PhasedMiniGame(context, "HeroStateRememberTheOrder") {
    instruction = "Remember the order\nof colors";
    sndBtnLeft = ctx.sound.createSound("sfx_selectFace");
}

void RememberTheOrderGame::onActivate(Report) {
    ctx.sound.loadGameMusic("sfx_loop6");
    ctx.sound.fadeInGameMusic();
    ctx.timeBar.inUse = false;
    ctx.overlay.setTextAfterFade(instruction, Overlay::Point{180, 200});
    DefsGame::drawBackgroundMenu(ctx.grid);
    initButtons();

    const int level = ctx.run.level;
    phase = Phase::Start;
    currentIndex = 0;
    // The row is centred, rounding down: on nine columns, level 1 has 3 cells from column 3, and
    // level 4 has 6 cells from column 1, since 4.5 - 3 is cut to 1.
    startIndex = rowStart(level);
    arrColorInGame.clear();
    for (int i = 0; i < rowLength(level); ++i) {
        arrColorInGame.push_back(ctx.randomRound(2));
        paintRowCell(i, arrColor[size_t(arrColorInGame.back())], false);
    }
}

void RememberTheOrderGame::onStart() { ctx.creature.fadesToTarget = false; }

void RememberTheOrderGame::play() {
    if (isOver()) return;
    // The row stays visible through the whole wait for the starting tap, because play() is not
    // called before it. No press is read in the frame that hides the row.
    if (phase == Phase::Start) {
        hideRow();
        phase = Phase::Input;
    } else if (ctx.pointer.leftDown) {
        press(Grid::columnAt(ctx.pointer.x), Grid::rowAt(ctx.pointer.y));
    }
}

void RememberTheOrderGame::press(int cellX, int cellY) {
    // Row 12 counts too, so a press just above the buttons is not lost. Presses off the grid (possible
    // beside a letterboxed screen) press nothing.
    if (cellY < BUTTONS_TOP - 1 || !Grid::isInside(cellX, cellY)) return;
    ctx.sound.playSound(sndBtnLeft);
    const int chosen = cellX / 3;
    drawButtons(chosen == 0, chosen == 1, chosen == 2);
    // The chosen colour goes into the row before it is checked, and at once, so a right answer
    // replaces the grey without a fade.
    paintRowCell(currentIndex, arrColor[size_t(chosen)], true);
    if (chosen != arrColorInGame[size_t(currentIndex)]) {
        done(false);
        return;
    }
    // The index moves on only after a match, so it equals the number of right presses so far; a
    // row of 3 is won on the third.
    if (++currentIndex == int(arrColorInGame.size())) done(true);
}

void RememberTheOrderGame::hideRow() {
    for (int i = 0; i < int(arrColorInGame.size()); ++i) paintRowCell(i, Color(0.5, 0.5, 0.5), false);
}

void RememberTheOrderGame::initButtons() {
    for (int x = 0; x < kGridColumns; ++x) {
        const Color& c = arrColor[size_t(x / 3)];
        for (int y = BUTTONS_TOP; y < kGridRows; ++y) ctx.grid.setCellTargetColor(x, y, c.red, c.green, c.blue);
    }
}

// At most one flag is true per press. The white goes into the current colour alone, so the cells
// return to the button colour kept as their target.
void RememberTheOrderGame::drawButtons(bool left, bool middle, bool right) {
    const bool lit[3] = {left, middle, right};
    for (int x = 0; x < kGridColumns; ++x) {
        if (!lit[x / 3]) continue;
        for (int y = BUTTONS_TOP; y < kGridRows; ++y) ctx.grid.setColor(x, y, 1, 1, 1);
    }
}

Color RememberTheOrderGame::shaded(const Color& color, int place) {
    if (place % 2 == 0) return color;
    return Color(std::max(0.0, color.red - 0.05), std::max(0.0, color.green - 0.05), std::max(0.0, color.blue - 0.05));
}

// The target is set in either case, so the cell keeps the colour. With instant the current colour
// jumps there too; without it the cell fades over.
void RememberTheOrderGame::paintRowCell(int place, const Color& color, bool instant) {
    const Color c = shaded(color, place);
    const int x = startIndex + place;
    ctx.grid.setCellTargetColor(x, ROW_Y, c.red, c.green, c.blue);
    if (instant) ctx.grid.setColor(x, ROW_Y, c.red, c.green, c.blue);
}
