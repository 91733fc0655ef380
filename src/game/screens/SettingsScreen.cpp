/*
 * Shows the music and sound switches and passes taps on to the sound engine. After each toggle the
 * switch is redrawn from the engine's volume, where zero means off, so no copy of the setting is
 * kept here. Taps and Escape reach interact once the base class has opened the screen, and going
 * back closes the board and reports Back.
 */
#include "game/screens/SettingsScreen.h"

#include "engine/Ads.h"
#include "engine/gui/Gui.h"
#include "engine/Keys.h"
#include "engine/Pointer.h"
#include "engine/SoundEngine.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/Grid.h"
#include "game/core/Overlay.h"
#include "game/core/TimeBar.h"
#include "game/screens/ScreenLabels.h"

namespace {
// Rows shared by the drawing and the tap test; each label's fixed y in the constructor falls
// within its row and has to move with it.
constexpr int MUSIC_ROW = 7;
constexpr int SOUND_ROW = 9;
constexpr int BACK_ROW = 12;
}  // namespace

SettingsScreen::SettingsScreen(GameContext& context) : Screen(context, "HeroStateSettings") {
    const TextFormat& format = ctx.text.normal;
    lblMusic = ScreenLabels::add(ctx.gui, "music", false, format, 1, 167, 296);
    lblSound = ScreenLabels::add(ctx.gui, "sound", false, format, 1, 167, 376);
    lblBack = ScreenLabels::add(ctx.gui, "GO BACK", false, format, 0, 100, 496);
    sndSelect_ = ctx.sound.createSound("sfx_selectFace");
}

// An icon cell, two state cells in green or dark grey, and a shadow row under them.
void SettingsScreen::drawSwitch(int row, bool on) {
    Grid& grid = ctx.grid;
    grid.setCellTargetColor(3, row, 0.13, 0.2, 0.3);
    for (int x = 4; x <= 5; ++x) {
        if (on)
            grid.setCellTargetColor(x, row, 0.38, 0.75, 0);
        else
            grid.setCellTargetColor(x, row, 0.2, 0.2, 0.2);
    }
    for (int x = 3; x <= 5; ++x) grid.setCellTargetColor(x, row + 1, 0.1, 0.1, 0.1);
}

// Draws the switches from the current volumes on each visit. The labels are shown at zero opacity,
// which is where fadeLabels picks them up.
void SettingsScreen::onActivate(Report) {
    ctx.timeBar.inUse = false;
    ctx.ads.showSmartBanner();
    DefsGame::drawBackgroundMenu(ctx.grid);

    drawSwitch(MUSIC_ROW, ctx.sound.musicVolume != 0);
    drawSwitch(SOUND_ROW, ctx.sound.soundsVolume != 0);
    Grid& grid = ctx.grid;
    for (int x = 1; x <= 3; ++x) {
        grid.setCellTargetColor(x, BACK_ROW, 0.13, 0.2, 0.3);
        grid.setCellTargetColor(x, BACK_ROW + 1, 0.1, 0.1, 0.1);
    }

    for (Label* l : {lblMusic, lblSound, lblBack}) {
        l->txt->alpha = 0;
        l->show(true);
    }
    title_.drawZubo(ctx.grid);
}

void SettingsScreen::onDeactivate() {
    for (Label* l : {lblMusic, lblSound, lblBack}) l->show(false);
    ctx.ads.hideBanner();
}

void SettingsScreen::fadeLabels(double step) {
    // One label's opacity is advanced and copied to the others, which keeps all three in step.
    const double alpha = faded(lblBack->txt->alpha, step);
    for (Label* l : {lblBack, lblMusic, lblSound}) l->txt->alpha = alpha;
}

void SettingsScreen::animate() { title_.animate(ctx.grid); }

// Escape is the desktop's way back, as the "GO BACK" cells are.
void SettingsScreen::interact() {
    // Either Escape or the tap is handled in a frame, not both, so goBack runs at most once.
    if (ctx.keys.escapeDown)
        goBack();
    else
        handleTap();
}

void SettingsScreen::goBack() {
    ctx.sound.playSound(sndSelect_);
    closeBoard();
}

void SettingsScreen::handleTap() {
    if (!ctx.pointer.leftDown) return;
    const int x = Grid::columnAt(ctx.pointer.x), y = Grid::rowAt(ctx.pointer.y);
    SoundEngine& sound = ctx.sound;
    if (y == MUSIC_ROW && x >= 3 && x <= 5) {
        // The click comes first, so it is heard whenever effects are on.
        sound.playSound(sndSelect_);
        sound.toggleMusic();
        drawSwitch(MUSIC_ROW, ctx.sound.musicVolume != 0);
    } else if (y == SOUND_ROW && x >= 3 && x <= 5) {
        // Switched first: the click confirms only that effects came on.
        sound.toggleSounds();
        if (ctx.sound.soundsVolume != 0) sound.playSound(sndSelect_);
        drawSwitch(SOUND_ROW, ctx.sound.soundsVolume != 0);
    } else if (y >= BACK_ROW && y <= BACK_ROW + 1 && x >= 1 && x <= 3) {
        goBack();
    }
}

Report SettingsScreen::closed() { return Report::Back; }
