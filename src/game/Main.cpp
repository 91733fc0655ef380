#include "game/Main.h"

#include "engine/ActorManager.h"
#include "engine/bmp/BmpAnimationManager.h"
#include "engine/Defs.h"
#include "engine/gui/GUIInterface.h"
#include "engine/SoundEngine.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/Hero.h"
#include "game/core/ScreenGame.h"
#include "platform/AssetLibrary.h"
#include "platform/Font.h"
#include "platform/HostServices.h"

Main::Main(GameContext& ctx) : ctx_(ctx) {
    ctx_.main = this;
    actors_ = std::make_unique<ActorManager>();
    ctx_.actors = actors_.get();
    soundEngine_ = std::make_unique<SoundEngine>(*ctx_.host, *ctx_.config);
    ctx_.sound = soundEngine_.get();
    bmpAniManager_ = std::make_unique<BmpAnimationManager>();
    ctx_.sprites = bmpAniManager_.get();
    gui_ = std::make_unique<GUIInterface>(*bmpAniManager_, ctx_.objects);
    ctx_.gui = gui_.get();
}

Main::~Main() {
    // The game's objects refer to the GUI and the sprite list, so they go first: the creature (with the
    // states) before the grid it is painted on.
    actors_.reset();
    screenGame_.reset();
    gui_.reset();
    bmpAniManager_.reset();
    soundEngine_.reset();
    ctx_.screen = nullptr;
    ctx_.gui = nullptr;
    ctx_.sprites = nullptr;
    ctx_.sound = nullptr;
    ctx_.actors = nullptr;
    ctx_.main = nullptr;
}

void Main::init() {
    // Our dotted face is wider than the one the screens were laid out for: at 0.84 of the point size its
    // lines fit where the layout expects them.
    fntGame_ = std::make_unique<Font>(ctx_.host->assets->fontPath("fnt_gameFont"), 0.84);
    formatSize1 = TextFormat{fntGame_.get(), 31, TextAlign::Left};
    formatSize2 = TextFormat{fntGame_.get(), 46, TextAlign::Left};
    ctx_.gui->setButtonFormat(&formatSize1);

    screenGame_ = std::make_unique<ScreenGame>(ctx_);
    ctx_.screen = screenGame_.get();
    screenGame_->init();
    showScreenGame();
}

void Main::showScreenGame() {
    ctx_.gui->show(Defs::GS_MENU);
    ctx_.screen->show(true);
    ctx_.hero->play();
}

void Main::update() {
    ctx_.sound->fadeMusic();
    ctx_.sprites->update();
    if (ctx_.gui->shownGroups() & Defs::GS_MENU) ctx_.screen->update();
    ctx_.gui->update();
}
