/*
 * Shows the music and sound switches and flips them in the sound engine, with a banner requested
 * while the screen is active. No copy of the settings is kept here: the volumes are read again
 * whenever a switch is drawn. Taps on the switches act at once and leave the screen open, while
 * Escape or the back cells close it through goBack, and complite then leads to the menu.
 */
#include "game/screens/HeroStateSettings.h"

#include "engine/Ads.h"
#include "engine/CInputKeys.h"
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

namespace {
// Each switch also paints a shadow on the row below it, so switch rows need to be at least two
// apart: 7 and 8, then 9 and 10. Drawing and tap handling share these constants.
constexpr int MUSIC_ROW = 7;
constexpr int SOUND_ROW = 9;
constexpr int BACK_ROW = 12;
}  // namespace

HeroStateSettings::HeroStateSettings(GameContext& context) : Screen(context, "HeroStateSettings") {
    const TextFormat& format = ctx.main->formatSize1;
    lblSound = ScreenLabels::add(*ctx.gui, "music", false, format, 1, 167, 296);
    lblSettings = ScreenLabels::add(*ctx.gui, "sound", false, format, 1, 167, 376);
    lblPoints = ScreenLabels::add(*ctx.gui, "GO BACK", false, format, 0, 100, 496);
    sndSelect_ = ctx.sound->createSound("sfx_selectFace");
}

// An icon cell, two state cells in green or dark grey, and a shadow row under them.
void HeroStateSettings::drawSwitch(int row, bool on) {
    Room* room = ctx.room;
    room->setCellTargetColor(3, row, 0.13, 0.2, 0.3);
    for (int x = 4; x <= 5; ++x) {
        if (on)
            room->setCellTargetColor(x, row, 0.38, 0.75, 0);
        else
            room->setCellTargetColor(x, row, 0.2, 0.2, 0.2);
    }
    for (int x = 3; x <= 5; ++x) room->setCellTargetColor(x, row + 1, 0.1, 0.1, 0.1);
}

void HeroStateSettings::activate() {
    HeroState::activate();
    ctx.bar->isUse = false;
    ctx.ads->showSmartBanner();
    DefsGame::drawBackgroundMenu(*ctx.room);

    // Any volume other than 0 counts as on.
    drawSwitch(MUSIC_ROW, ctx.sound->musicVolume != 0);
    drawSwitch(SOUND_ROW, ctx.sound->soundsVolume != 0);
    Room* room = ctx.room;
    for (int x = 1; x <= 3; ++x) {
        room->setCellTargetColor(x, BACK_ROW, 0.13, 0.2, 0.3);
        room->setCellTargetColor(x, BACK_ROW + 1, 0.1, 0.1, 0.1);
    }

    for (Label* l : {lblSound, lblSettings, lblPoints}) {
        // The labels start transparent, and showLabels sets their alpha from then on.
        l->txt->alpha = 0;
        l->show(true);
    }
    title_.drawZubo(*ctx.room);
}

void HeroStateSettings::deactivate() {
    HeroState::deactivate();
    for (Label* l : {lblSound, lblSettings, lblPoints}) l->show(false);
    // Pairs with showSmartBanner in activate, so the banner does not stay on over the next screen.
    ctx.ads->hideBanner();
}

void HeroStateSettings::showLabels(double alpha, bool) {
    for (Label* l : {lblPoints, lblSound, lblSettings}) l->txt->alpha = alpha;
}

double HeroStateSettings::labelsAlpha() const { return lblPoints->txt->alpha; }

void HeroStateSettings::animate() { title_.animate(*ctx.room); }

// Escape is the desktop's way back, as the "GO BACK" cells are.
void HeroStateSettings::interact() {
    // Escape wins over a tap made in the same frame, so a switch is not flipped on the way out.
    if (ctx.keys->escapeDown)
        goBack();
    else
        handleTap();
}

// Only closes the board; the change to the menu is made in complite.
void HeroStateSettings::goBack() {
    ctx.sound->playSound(sndSelect_);
    hideMenuScreen();
}

void HeroStateSettings::handleTap() {
    if (!ctx.pointer->leftDown) return;
    const int x = Room::getCellIDX(ctx.pointer->x), y = Room::getCellIDY(ctx.pointer->y);
    SoundEngine* sound = ctx.sound;
    // A switch answers on its own row alone, across the icon and both state cells. The shadow row
    // beneath it is ignored, unlike that of the back button.
    if (y == MUSIC_ROW && x >= 3 && x <= 5) {
        // The click comes first, so it is heard whenever effects are on.
        sound->playSound(sndSelect_);
        sound->musicVolumeReverse();
        // Drawn from the volume after the flip, so the cells show what the engine now holds.
        drawSwitch(MUSIC_ROW, ctx.sound->musicVolume != 0);
    } else if (y == SOUND_ROW && x >= 3 && x <= 5) {
        // Switched first: the click confirms only that effects came on.
        sound->soundsVolumeReverse();
        if (ctx.sound->soundsVolume != 0) sound->playSound(sndSelect_);
        drawSwitch(SOUND_ROW, ctx.sound->soundsVolume != 0);
    } else if (y >= BACK_ROW && y <= BACK_ROW + 1 && x >= 1 && x <= 3) {
        // Both rows of the back button count, 12 and its shadow row 13.
        goBack();
    }
}

// There is one way out of this screen, so the result passed in is ignored.
void HeroStateSettings::complite(bool) { ctx.hero->stateManager->showMenuScreen(); }
