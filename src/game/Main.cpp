#include "game/Main.h"

#include "engine/bmp/BmpAnimationManager.h"
#include "engine/Defs.h"
#include "engine/gui/GUIInterface.h"
#include "engine/SoundEngine.h"
#include "game/core/DefsGame.h"
#include "game/core/Hero.h"
#include "game/core/ScreenGame.h"
#include "platform/AssetLibrary.h"
#include "platform/Font.h"
#include "platform/HostServices.h"

Main::Main() {
    Defs::main = this;
    soundEngine_ = std::make_unique<SoundEngine>();
    Defs::soundEngine = soundEngine_.get();
    gui_ = std::make_unique<GUIInterface>();
    Defs::gui = gui_.get();
    bmpAniManager_ = std::make_unique<BmpAnimationManager>();
    Defs::bmpAniManager = bmpAniManager_.get();
}

Main::~Main() {
    // The game's objects refer to the GUI and the sprite list, so they go first.
    screenGame_.reset();
    gui_.reset();
    bmpAniManager_.reset();
    soundEngine_.reset();
    Defs::screenGame = nullptr;
    Defs::gui = nullptr;
    Defs::bmpAniManager = nullptr;
    Defs::soundEngine = nullptr;
    Defs::main = nullptr;
}

void Main::init() {
    // Our dotted face is wider than the one the screens were laid out for: at 0.84 of the point size its
    // lines fit where the layout expects them.
    fntGame_ = std::make_unique<Font>(Defs::host->assets->fontPath("fnt_gameFont"), 0.84);
    formatSize1 = TextFormat{fntGame_.get(), 31, TextAlign::Left};
    formatSize2 = TextFormat{fntGame_.get(), 46, TextAlign::Left};
    Defs::gui->setButtonFormat(&formatSize1);

    screenGame_ = std::make_unique<ScreenGame>();
    Defs::screenGame = screenGame_.get();
    screenGame_->init();
    showScreenGame();
}

void Main::showScreenGame() {
    Defs::gui->show(Defs::GS_MENU);
    Defs::screenGame->show(true);
    DefsGame::hero->play();
}

void Main::update() {
    Defs::soundEngine->fadeMusic();
    Defs::bmpAniManager->update();
    if (Defs::gameState & Defs::GS_MENU) Defs::screenGame->update();
    Defs::gui->update();
}
