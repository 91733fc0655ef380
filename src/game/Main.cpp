#include "game/Main.h"

#include "engine/ActorManager.h"
#include "engine/sprites/SpriteList.h"
#include "engine/Defs.h"
#include "engine/gui/Gui.h"
#include "engine/SoundEngine.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/Creature.h"
#include "game/core/Overlay.h"
#include "platform/AssetLibrary.h"
#include "platform/Font.h"
#include "platform/HostServices.h"

Main::Main(GameContext& ctx) : ctx_(ctx) {
    ctx_.main = this;
    actors_ = std::make_unique<ActorManager>();
    ctx_.actors = actors_.get();
    soundEngine_ = std::make_unique<SoundEngine>(*ctx_.host, *ctx_.config);
    ctx_.sound = soundEngine_.get();
    sprites_ = std::make_unique<SpriteList>();
    ctx_.sprites = sprites_.get();
    gui_ = std::make_unique<Gui>(*sprites_, ctx_.objects);
    ctx_.gui = gui_.get();
}

Main::~Main() {
    // The game's objects refer to the GUI and the sprite list, so they go first: the creature (with the
    // states) before the grid it is painted on.
    actors_.reset();
    overlay_.reset();
    gui_.reset();
    sprites_.reset();
    soundEngine_.reset();
    ctx_.overlay = nullptr;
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

    overlay_ = std::make_unique<Overlay>(ctx_);
    ctx_.overlay = overlay_.get();
    overlay_->init();
    showScreenGame();
}

void Main::showScreenGame() {
    ctx_.gui->show(Defs::GS_MENU);
    ctx_.overlay->show(true);
    ctx_.creature->play();
}

void Main::update() {
    ctx_.sound->fadeMusic();
    ctx_.sprites->update();
    if (ctx_.gui->shownGroups() & Defs::GS_MENU) ctx_.overlay->update();
    ctx_.gui->update();
}
