/*
 * Draws the main menu in grid cells, with a moving play arrow, a seven-cell road that shows the
 * level, and buttons for coins and settings. activate paints the board and restarts the animation,
 * then animate and interact do the work of a frame. A tap does not switch screens itself: close
 * stores the choice and hides the menu, and complite later reads that choice to decide where to
 * go. The cells painted in activate and drawBtnPlay must therefore agree with the ranges tested in
 * handleTap.
 */
#include "game/screens/HeroStateMenu.h"

#include "engine/CInputMouse.h"
#include "engine/gui/GUIInterface.h"
#include "engine/SoundEngine.h"
#include "game/core/DefsGame.h"
#include "game/core/Hero.h"
#include "game/core/LocalProgressBar.h"
#include "game/core/Room.h"
#include "game/core/ScreenGame.h"
#include "game/Main.h"
#include "game/run/HeroStateManager.h"
#include "game/screens/ScreenLabels.h"
#include "platform/AnalyticsClient.h"

HeroStateMenu::HeroStateMenu(GameContext& context) : Screen(context, "HeroStateMenu") {
    // Our face is wider than the one the road was laid out for: at 31 points the line would run past
    // the road's last cell (x = 320), at 26 it ends on it.
    TextFormat road = ctx.main->formatSize1;
    // road is a copy, so the shared formatSize1 keeps its size for the "Settings" label below.
    road.size = 26;
    lblLevel = ScreenLabels::add(*ctx.gui, "<font color='#ffffff'>MORE </font><font color='#ffff00'>COINS </font>"
                                 "<font color='#ffffff'>EVERY LVL</font>",
                                 true, road, 1, 87, 496);
    lblSettings = ScreenLabels::add(*ctx.gui, "Settings", false, ctx.main->formatSize1, 0, 260, 576);
    lblPoints = ScreenLabels::add(*ctx.gui, "", true, ctx.main->formatSize2, 2, 156, 576);
    btnPlaySnd_ = ctx.sound->createSound("sfx_yes");
}

void HeroStateMenu::activate() {
    HeroState::activate();
    ctx.sound->playMusicMenu(true, true);
    ctx.bar->isUse = false;
    Room* room = ctx.room;
    // Set for the whole grid first, since the road cells get their own speed further down.
    room->setCellFadeSpeedAll(DefsGame::CHANGE_COLOR_SPEED);
    DefsGame::drawBackgroundMenu(*ctx.room);

    Hero* hero = ctx.hero;
    hero->show(true);
    // The level serves as the column on the road's row: at level 3 the creature stands on cell (3,
    // 12).
    hero->setPosition(ctx.gameProgressLevel, 12);
    hero->setTargetColor(1, 1, 1);
    // Clears the choice of an earlier visit, which complite would otherwise act on again.
    choice = Choice::Play;

    ScreenLabels::setCoins(lblPoints, ctx.gamePoints, 156, 576);
    for (Label* l : {lblPoints, lblSettings, lblLevel}) {
        l->txt->alpha = 0;
        l->show(true);
    }

    // The coins button is a yellow cell with two grey ones beside it, and the settings button is
    // three blue cells. Each has a darker row 15 beneath it that also takes taps.
    room->addCellGlow(1, 14);
    room->setCellTargetColor(1, 14, 1, 1, 0);
    for (int x = 2; x <= 3; ++x) room->setCellTargetColor(x, 14, 0.2, 0.2, 0.2);
    for (int x = 1; x <= 3; ++x) room->setCellTargetColor(x, 15, 0.1, 0.1, 0.1);
    for (int x = 5; x <= 7; ++x) {
        room->setCellTargetColor(x, 14, 0.13, 0.2, 0.3);
        room->setCellTargetColor(x, 15, 0.1, 0.1, 0.1);
    }
    for (int i = 1; i <= 7; ++i) {
        // Cells count from 1 and the array from 0, so cell 7 takes entry 6.
        const double g = btnPlayColorArr[i - 1];
        room->setCellFadeSpeed(i, 12, 0.165);
        room->setCellTargetColor(i, 12, g, g, g);
    }

    for (FrameTimer* t : {&timerBtnPlayPush_, &timerBtnPlayPop_, &timerBtnPlayWave_, &timeBtnPlayWaveColorEffect_, &timerRandom_})
        t->reset();
    // Any value below 7 means a wave is under way, so the first one starts at once without waiting
    // for timerBtnPlayWave_.
    btnPlayWaveAddColorID_ = 1;
    btnPlaySpace = 1;
    title_.drawZubo(*ctx.room);
}

void HeroStateMenu::deactivate() {
    HeroState::deactivate();
    for (Label* l : {lblPoints, lblLevel, lblSettings}) l->show(false);
}

void HeroStateMenu::showLabels(double alpha, bool) {
    for (Label* l : {lblPoints, lblLevel, lblSettings}) l->txt->alpha = alpha;
}

// showLabels gives all three labels the same alpha, so one can answer for them.
double HeroStateMenu::labelsAlpha() const { return lblPoints->txt->alpha; }

void HeroStateMenu::animate() {
    title_.animate(*ctx.room);
    // Updated before it is drawn, so a change of position shows in the same frame.
    updateBtnPlay();
    drawBtnPlay();
}

void HeroStateMenu::interact() {
    handleTap();
    if (state == DefsGame::GAME_START) trySparkle();
}

// The arrow has two positions, set by btnPlaySpace. At 1 it fills columns 4 to 6 and leaves column
// 3 as a grey edge; at 0 it fills columns 3 to 5 and covers that edge.
void HeroStateMenu::drawBtnPlay() {
    Room* room = ctx.room;
    const int s = btnPlaySpace;
    for (int y = 6; y <= 10; ++y) room->setColor(3, y, 0.2, 0.2, 0.2);
    for (int y = 6; y <= 10; ++y) room->setColor(3 + s, y, 0.9, 0.9, 0.9);
    for (int y = 7; y <= 9; ++y) room->setColor(4 + s, y, 0.9, 0.9, 0.9);
    room->setColor(5 + s, 8, 0.9, 0.9, 0.9);
    // Moving left leaves five cells of the other position lit, such as the tip at (6, 8), so they
    // are painted black.
    if (s == 0) {
        static constexpr int uncovered[5][2] = {{4, 6}, {4, 10}, {5, 7}, {5, 9}, {6, 8}};
        for (const auto& c : uncovered) room->setColor(c[0], c[1], 0, 0, 0);
    }
}

void HeroStateMenu::updateBtnPlay() {
    // Only the timer of the current position is ticked, so the two positions can last for
    // different times.
    if (btnPlaySpace == 1) {
        if (timerBtnPlayPush_.tick()) btnPlaySpace = 0;
    } else if (timerBtnPlayPop_.tick()) {
        btnPlaySpace = 1;
    }
    if (timerBtnPlayWave_.tick()) btnPlayWaveAddColorID_ = 1;
    if (btnPlayWaveAddColorID_ < 7) {
        Room* room = ctx.room;
        if (timeBtnPlayWaveColorEffect_.tick()) {
            // Raised before use, so a wave lights cells 2 to 7 and then rests until the id is set
            // back to 1.
            ++btnPlayWaveAddColorID_;
            room->setColor(btnPlayWaveAddColorID_, 12, 1, 1, 1);
            room->sparkleGlow(btnPlayWaveAddColorID_, 12);
        }
        // Outside the step timer: the yellow coins cell brightens on every frame of the wave, not
        // once per step.
        room->addColor(1, 14, 0.04, 0.04, 0.04);
    }
}

void HeroStateMenu::close(Choice next) {
    ctx.sound->playSound(btnPlaySnd_);
    hideMenuScreen();
    choice = next;
}

void HeroStateMenu::handleTap() {
    if (!ctx.pointer->leftDown) return;
    const int x = Room::getCellIDX(ctx.pointer->x), y = Room::getCellIDY(ctx.pointer->y);
    // Columns 3 to 6 cover both positions of the arrow, including the dark corners around its tip.
    if (x >= 3 && x <= 6 && y >= 6 && y <= 10)
        close(Choice::Play);
    else if (x >= 1 && x <= 3 && y >= 14 && y <= 15)
        close(Choice::Coins);
    else if (x >= 5 && x <= 7 && y >= 14 && y <= 15)
        close(Choice::Settings);
}

void HeroStateMenu::trySparkle() {
    if (!timerRandom_.tick()) return;
    const int x = ctx.randomFloor(9), y = ctx.randomFloor(16);
    const Color4V* c = ctx.room->getColor(x, y);
    // Only a nearly black cell may sparkle, which keeps the effect off the buttons, the arrow and
    // even the shadow cells at 0.1.
    if (c->red > 0.05 || c->green > 0.05 || c->blue > 0.05) return;
    ctx.room->sparkle(x, y, DefsGame::allColors[size_t(ctx.randomRound(11))], 0.9, 0.7, 0.5);
}

// Settings and Coins go straight to their screens through the state manager. Only Play makes the
// closing music call and passes the result on to HeroState::complite. Analytics may be null, so it
// is tested before each event.
void HeroStateMenu::complite(bool won) {
    switch (choice) {
        case Choice::Settings:
            if (ctx.analytics) ctx.analytics->logEvent("[MENU] Btn Settings touched", std::nullopt);
            ctx.hero->stateManager->showSettingsScreen();
            break;
        case Choice::Coins:
            if (ctx.analytics) ctx.analytics->logEvent("[MENU] Btn Coins touched", std::nullopt);
            ctx.hero->stateManager->showsCoinsScreen();
            break;
        case Choice::Play:
            ctx.sound->playMusicMenu(false, true);
            HeroState::complite(won);
            break;
    }
}
