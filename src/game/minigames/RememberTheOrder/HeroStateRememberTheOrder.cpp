/*
 * Shows a row of random colours, hides it when play begins and checks the player's presses against
 * it from left to right. activate() fills arrColorInGame with colour numbers and paints the row
 * and the buttons; the first play() greys the row, and later calls pass presses to press().
 * currentIndex is both the next entry to match and the row cell to paint, so the two stay in step.
 */
#include "game/minigames/RememberTheOrder/HeroStateRememberTheOrder.h"

#include <algorithm>

#include "engine/CInputMouse.h"
#include "engine/SoundEngine.h"
#include "game/core/Hero.h"
#include "game/core/LocalProgressBar.h"
#include "game/core/Room.h"
#include "game/core/ScreenGame.h"

HeroStateRememberTheOrder::HeroStateRememberTheOrder(GameContext& context) : PhasedMiniGame(context, "HeroStateRememberTheOrder") {
    infoText = "Remember the order\nof colors";
    sndBtnLeft = ctx.sound->createSound("sfx_selectFace");
}

void HeroStateRememberTheOrder::activate() {
    MiniGame::activate();
    ctx.sound->loadGameMusic("sfx_loop6");
    ctx.sound->playMusicGame(true, true);
    ctx.bar->isUse = false;
    ctx.screen->setTextAfterFade(infoText, ScreenGame::Point{180, 200});
    DefsGame::drawBackgroundMenu(*ctx.room);
    initButtons();

    const int level = ctx.gameProgressLevel;
    phase = Phase::Start;
    currentIndex = 0;
    startIndex = rowStart(level);
    arrColorInGame.clear();
    // Each entry is an index into arrColor, the same number that press() works out for a button,
    // so the two can be compared directly. Only target colours are set here, so the row fades in.
    for (int i = 0; i < rowLength(level); ++i) {
        arrColorInGame.push_back(ctx.randomRound(2));
        paintRowCell(i, arrColor[size_t(arrColorInGame.back())], false);
    }
}

void HeroStateRememberTheOrder::onStart() { ctx.hero->isColorAuto = false; }

void HeroStateRememberTheOrder::play() {
    if (isOver()) return;
    // This branch runs in the frame of the starting tap, so the row begins to grey at once and
    // presses count from the next frame.
    if (phase == Phase::Start) {
        hideRow();
        phase = Phase::Input;
    } else if (ctx.pointer->leftDown) {
        press(Room::getCellIDX(ctx.pointer->x), Room::getCellIDY(ctx.pointer->y));
    }
}

void HeroStateRememberTheOrder::press(int cellX, int cellY) {
    // Row 12 counts too, so a press just above the buttons is not lost. Presses off the grid (possible
    // beside a letterboxed screen) press nothing.
    if (cellY < BUTTONS_TOP - 1 || !Room::isInside(cellX, cellY)) return;
    ctx.sound->playSound(sndBtnLeft);
    // Three columns make a button: 0 to 2 give 0, 3 to 5 give 1, 6 to 8 give 2. The grid check
    // above matters here, as column 9 would give 3, past the last button.
    const int chosen = cellX / 3;
    drawButtons(chosen == 0, chosen == 1, chosen == 2);
    paintRowCell(currentIndex, arrColor[size_t(chosen)], true);
    if (chosen != arrColorInGame[size_t(currentIndex)]) {
        done(false);
        return;
    }
    // done() is called as soon as the index reaches the row's length, and play() then stops
    // passing presses on, so the lookup above stays in range.
    if (++currentIndex == int(arrColorInGame.size())) done(true);
}

void HeroStateRememberTheOrder::hideRow() {
    for (int i = 0; i < int(arrColorInGame.size()); ++i) paintRowCell(i, Color4V(0.5, 0.5, 0.5), false);
}

void HeroStateRememberTheOrder::initButtons() {
    for (int x = 0; x < DefsGame::ROOM_COUNT_X; ++x) {
        const Color4V& c = arrColor[size_t(x / 3)];
        for (int y = BUTTONS_TOP; y < DefsGame::ROOM_COUNT_Y; ++y) ctx.room->setCellTargetColor(x, y, c.red, c.green, c.blue);
    }
}

// Whitens only the current colour. The target set by initButtons() is left alone, so a pressed
// button flashes and fades back.
void HeroStateRememberTheOrder::drawButtons(bool left, bool middle, bool right) {
    const bool lit[3] = {left, middle, right};
    for (int x = 0; x < DefsGame::ROOM_COUNT_X; ++x) {
        if (!lit[x / 3]) continue;
        for (int y = BUTTONS_TOP; y < DefsGame::ROOM_COUNT_Y; ++y) ctx.room->setColor(x, y, 1, 1, 1);
    }
}

// The floor at 0 keeps a channel from going negative: grey 0.5 becomes 0.45 at an odd place, while
// a channel of 0 stays 0.
Color4V HeroStateRememberTheOrder::shaded(const Color4V& color, int place) {
    if (place % 2 == 0) return color;
    return Color4V(std::max(0.0, color.red - 0.05), std::max(0.0, color.green - 0.05), std::max(0.0, color.blue - 0.05));
}

void HeroStateRememberTheOrder::paintRowCell(int place, const Color4V& color, bool instant) {
    const Color4V c = shaded(color, place);
    const int x = startIndex + place;
    ctx.room->setCellTargetColor(x, ROW_Y, c.red, c.green, c.blue);
    if (instant) ctx.room->setColor(x, ROW_Y, c.red, c.green, c.blue);
}
