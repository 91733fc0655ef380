/*
 * Draws the main menu in grid cells and reports which of its three exits the player took.
 * onActivate paints the buttons, the level road and the creature, and restarts the arrow and wave
 * animations. A tap goes through close, which stores the choice and closes the board; closed later
 * turns that choice into a Report. The sequencer, not this screen, activates what follows. Painted
 * cells and the tap ranges in handleTap must be changed together.
 */
#include "game/screens/MenuScreen.h"

#include "engine/gui/Gui.h"
#include "engine/Pointer.h"
#include "engine/SoundEngine.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/Grid.h"
#include "game/core/Overlay.h"
#include "game/core/TimeBar.h"
#include "game/screens/ScreenLabels.h"
#include "platform/AnalyticsClient.h"

MenuScreen::MenuScreen(GameContext& context) : Screen(context, "HeroStateMenu") {
    // Our face is wider than the one the road was laid out for: at 31 points the line would run past
    // the road's last cell (x = 320), at 26 it ends on it.
    TextFormat road = ctx.text.normal;
    // Changes a local copy only; the "Settings" label below still uses the shared format at its
    // own size.
    road.size = 26;
    lblRoad = ScreenLabels::add(ctx.gui, "<font color='#ffffff'>MORE </font><font color='#ffff00'>COINS </font>"
                                 "<font color='#ffffff'>EVERY LVL</font>",
                                 true, road, 1, 87, 496);
    lblSettings = ScreenLabels::add(ctx.gui, "Settings", false, ctx.text.normal, 0, 260, 576);
    lblCoins = ScreenLabels::add(ctx.gui, "", true, ctx.text.large, 2, 156, 576);
    btnPlaySnd_ = ctx.sound.createSound("sfx_yes");
}

// The report that led here is ignored: the menu is set up the same way after a finished run, the
// shop or the settings.
void MenuScreen::onActivate(Report) {
    ctx.sound.fadeInMenuMusic();
    ctx.timeBar.inUse = false;
    Grid& grid = ctx.grid;
    grid.setCellFadeSpeedAll(DefsGame::CHANGE_COLOR_SPEED);
    DefsGame::drawBackgroundMenu(ctx.grid);

    Creature& creature = ctx.creature;
    creature.show(true);
    // Row 12 is the road and the level is the column, so a new run, at level 1, puts the creature
    // on cell (1, 12).
    creature.setPosition(ctx.run.level, 12);
    creature.setTargetColor(1, 1, 1);
    // Without this, a Settings or Coins choice from the last visit would remain in place.
    choice = Choice::Play;

    // Filled on each activation, since the constructor leaves the label empty and the coin total
    // can differ between visits.
    ScreenLabels::setCoins(lblCoins, ctx.run.coins, ctx.text.large, 156, 576);
    for (Label* l : {lblCoins, lblSettings, lblRoad}) {
        l->txt->alpha = 0;
        l->show(true);
    }

    grid.addCellGlow(1, 14);
    grid.setCellTargetColor(1, 14, 1, 1, 0);
    for (int x = 2; x <= 3; ++x) grid.setCellTargetColor(x, 14, 0.2, 0.2, 0.2);
    for (int x = 1; x <= 3; ++x) grid.setCellTargetColor(x, 15, 0.1, 0.1, 0.1);
    for (int x = 5; x <= 7; ++x) {
        grid.setCellTargetColor(x, 14, 0.13, 0.2, 0.3);
        grid.setCellTargetColor(x, 15, 0.1, 0.1, 0.1);
    }
    for (int i = 1; i <= 7; ++i) {
        const double g = btnPlayColorArr[i - 1];
        // The road cells get their own fade speed, which has to come after the call that sets it
        // for the whole grid.
        grid.setCellFadeSpeed(i, 12, 0.165);
        grid.setCellTargetColor(i, 12, g, g, g);
    }

    // Restarted together, so no animation carries on from where an earlier visit left it.
    for (FrameTimer* t : {&timerBtnPlayPush_, &timerBtnPlayPop_, &timerBtnPlayWave_, &timeBtnPlayWaveColorEffect_, &timerRandom_})
        t->reset();
    btnPlayWaveAddColorID_ = 1;
    btnPlaySpace = 1;
    title_.drawZubo(ctx.grid);
}

void MenuScreen::onDeactivate() {
    for (Label* l : {lblCoins, lblRoad, lblSettings}) l->show(false);
}

void MenuScreen::fadeLabels(double step) {
    // The new alpha is worked out once from the coins label and given to all three, which keeps
    // them in step.
    const double alpha = faded(lblCoins->txt->alpha, step);
    for (Label* l : {lblCoins, lblRoad, lblSettings}) l->txt->alpha = alpha;
}

void MenuScreen::animate() {
    title_.animate(ctx.grid);
    updateBtnPlay();
    drawBtnPlay();
}

void MenuScreen::interact() {
    handleTap();
    // Read after the tap is handled, so a tap that changes the state also stops new sparkles in
    // this frame.
    if (state == DefsGame::GAME_START) trySparkle();
}

void MenuScreen::drawBtnPlay() {
    Grid& grid = ctx.grid;
    const int s = btnPlaySpace;
    // Painted first because the arrow may cover it: with s at 0 the arrow's own back column is
    // column 3, with s at 1 it is column 4 and this grey edge stays visible.
    for (int y = 6; y <= 10; ++y) grid.setColor(3, y, 0.2, 0.2, 0.2);
    for (int y = 6; y <= 10; ++y) grid.setColor(3 + s, y, 0.9, 0.9, 0.9);
    for (int y = 7; y <= 9; ++y) grid.setColor(4 + s, y, 0.9, 0.9, 0.9);
    grid.setColor(5 + s, 8, 0.9, 0.9, 0.9);
    // The cells that the arrow fills at s = 1 but not at s = 0. Without blacking them out, the old
    // outline would stay lit around the moved arrow.
    if (s == 0) {
        static constexpr int uncovered[5][2] = {{4, 6}, {4, 10}, {5, 7}, {5, 9}, {6, 8}};
        for (const auto& c : uncovered) grid.setColor(c[0], c[1], 0, 0, 0);
    }
}

void MenuScreen::updateBtnPlay() {
    if (btnPlaySpace == 1) {
        // The push timer runs only while the arrow is out and the pop timer only while it is in,
        // so each sets the length of one position.
        if (timerBtnPlayPush_.tick()) btnPlaySpace = 0;
    } else if (timerBtnPlayPop_.tick()) {
        btnPlaySpace = 1;
    }
    if (timerBtnPlayWave_.tick()) btnPlayWaveAddColorID_ = 1;
    // The id is the last road cell lit. It climbs from 1 to 7, lighting cells 2 to 7, and at 7 the
    // wave is over until timerBtnPlayWave_ ticks.
    if (btnPlayWaveAddColorID_ < 7) {
        Grid& grid = ctx.grid;
        if (timeBtnPlayWaveColorEffect_.tick()) {
            ++btnPlayWaveAddColorID_;
            grid.setColor(btnPlayWaveAddColorID_, 12, 1, 1, 1);
            grid.sparkleGlow(btnPlayWaveAddColorID_, 12);
        }
        // Added on each frame of a wave, whether or not a step was due, so the coins cell
        // brightens gradually.
        grid.addColor(1, 14, 0.04, 0.04, 0.04);
    }
}

void MenuScreen::close(Choice next) {
    ctx.sound.playSound(btnPlaySnd_);
    closeBoard();
    // Kept until closed reads it, so the choice outlives the tap that made it.
    choice = next;
}

void MenuScreen::handleTap() {
    if (!ctx.pointer.leftDown) return;
    const int x = Grid::columnAt(ctx.pointer.x), y = Grid::rowAt(ctx.pointer.y);
    // The three areas do not overlap, so the order of the tests does not matter. A tap elsewhere
    // does nothing.
    if (x >= 3 && x <= 6 && y >= 6 && y <= 10)
        close(Choice::Play);
    else if (x >= 1 && x <= 3 && y >= 14 && y <= 15)
        close(Choice::Coins);
    else if (x >= 5 && x <= 7 && y >= 14 && y <= 15)
        close(Choice::Settings);
}

void MenuScreen::trySparkle() {
    if (!timerRandom_.tick()) return;
    const int x = ctx.randomFloor(9), y = ctx.randomFloor(16);
    const Color* c = ctx.grid.getColor(x, y);
    // One channel above 0.05 is enough to rule a cell out, so only the dark background sparkles
    // and a drawn cell is left alone.
    if (c->red > 0.05 || c->green > 0.05 || c->blue > 0.05) return;
    ctx.grid.sparkle(x, y, DefsGame::allColors[size_t(ctx.randomRound(11))], 0.9, 0.7, 0.5);
}

// Settings and Coins return from inside the switch, so the menu music is faded out only for Play
// and continues to the other two screens. The analytics client is optional, and the report is the
// same without it.
Report MenuScreen::closed() {
    switch (choice) {
        case Choice::Settings:
            if (ctx.analytics) ctx.analytics->logEvent("[MENU] Btn Settings touched", std::nullopt);
            return Report::OpenSettings;
        case Choice::Coins:
            if (ctx.analytics) ctx.analytics->logEvent("[MENU] Btn Coins touched", std::nullopt);
            return Report::OpenShop;
        case Choice::Play:
            break;
    }
    ctx.sound.fadeOutMenuMusic();  // the game's music takes over
    return Report::Play;
}
