#include "game/Game.h"

#include <cstdlib>

#include "engine/ActorManager.h"
#include "engine/Ads.h"
#include "engine/AssetWarmUp.h"
#include "engine/StoredSettings.h"
#include "engine/Defs.h"
#include "engine/gui/Gui.h"
#include "engine/SoundEngine.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteList.h"
#include "engine/TracedAnalytics.h"
#include "engine/Utils.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/Grid.h"
#include "game/core/GridSize.h"
#include "game/core/Overlay.h"
#include "game/core/TimeBar.h"
#include "game/StateTable.h"
#include "game/run/Sequencer.h"
#include "platform/AssetLibrary.h"
#include "platform/Audio.h"
#include "platform/DisplayObject.h"
#include "platform/Font.h"
#include "platform/HostServices.h"

namespace {
// The analytics service's keys are settings; these are the built-in values.
std::string analyticsKey(const char* name, const char* builtIn) {
    const char* value = std::getenv(name);
    return value && *value ? value : builtIn;
}
}  // namespace

Game::Game(HostServices& host) : host_(host) {
    makeServices();
    makeBoard();
    gui_->show(Defs::GS_MENU);
    overlay_->show(true);
    grid_->show(true);
    sequencer_->startNewRun();
    warmUp_ = std::make_unique<AssetWarmUp>(context_, std::vector<std::string>{"gfx_HintTouch", "gfx_HintTouchButtons2"},
                                            faceSymbols());
    for (int row = 0; row < kGridRows; ++row) warmUp_->add([this, row] { grid_->prepareGlows(row); });
}

Game::~Game() = default;

void Game::makeServices() {
    context_.host = &host_;
    context_.pointer = &pointer_;
    context_.keys = &keys_;
    settings_ = std::make_unique<StoredSettings>(host_);
    context_.settings = settings_.get();
    ads_ = std::make_unique<Ads>(host_);
    context_.ads = ads_.get();
    setUpMobileServices();

    background_ = std::make_unique<DisplayObject>();
    objects_ = std::make_unique<DisplayObject>();
    guiLayer_ = std::make_unique<DisplayObject>();
    context_.background = background_.get();
    context_.objects = objects_.get();
    context_.guiLayer = guiLayer_.get();
    for (DisplayObject* layer : {background_.get(), objects_.get(), guiLayer_.get()}) host_.stage->addChild(layer);

    sound_ = std::make_unique<SoundEngine>(host_, *settings_);
    context_.sound = sound_.get();
    sprites_ = std::make_unique<SpriteList>();
    context_.sprites = sprites_.get();
    gui_ = std::make_unique<Gui>(*sprites_, objects_.get());
    context_.gui = gui_.get();
    actors_ = std::make_unique<ActorManager>();
    context_.actors = actors_.get();

    // Our dotted face is wider than the one the screens were laid out for: at 0.84 of the point size its
    // lines fit where the layout expects them.
    font_ = std::make_unique<Font>(host_.assets->fontPath("fnt_gameFont"), 0.84);
    normalText_ = TextFormat{font_.get(), 31, TextAlign::Left};
    largeText_ = TextFormat{font_.get(), 46, TextAlign::Left};
    context_.normalText = &normalText_;
    context_.largeText = &largeText_;
    gui_->setButtonFormat(&normalText_);
}

// The overlay, the shop's previews, the time bar, the states, then the creature and the grid: the
// creature is the first actor and the cells follow it, column by column.
void Game::makeBoard() {
    overlay_ = std::make_unique<Overlay>(context_);
    context_.overlay = overlay_.get();
    context_.gameProgressPoints = 0;
    context_.gameProgressLevel = DefsGame::calcGameProgressLevel(context_.gameProgressPoints);
    for (size_t i = 0; i < facePreviews_.size(); ++i) {
        facePreviews_[i] = std::make_unique<Sprite>(context_, "gfx_zubo" + std::to_string(i) + "_1", false, true);
        context_.zuboFaces[i] = facePreviews_[i].get();
    }
    timeBar_ = std::make_unique<TimeBar>(context_);
    context_.timeBar = timeBar_.get();
    timeBar_->setProgressBarSize(0);
    sequencer_ = std::make_unique<Sequencer>(context_, StateTable::all());
    context_.creature = &actors_->make<Creature>(context_);
    grid_ = std::make_unique<Grid>(context_);
    context_.grid = grid_.get();
}

void Game::setUpMobileServices() {
    if (!Utils::isMobile(host_.platform)) return;
    ads_->setAdNetwork(ads_->bannerUnit(), ads_->interstitialUnit(), ads_->companionUnit());
    if (host_.analytics && host_.analytics->isSupported()) {
        analytics_ = std::make_unique<TracedAnalytics>(host_.analytics, host_.events);
        context_.analytics = analytics_.get();
        analytics_->setAndroidApiKey(analyticsKey("ZUBO_ANALYTICS_ANDROID_KEY", "ZB7Q2M4K9T1X6C3R8V5N"));
        analytics_->setIosApiKey(analyticsKey("ZUBO_ANALYTICS_IOS_KEY", "ZI4W8P1D6F3H9J2L5S7G"));
        analytics_->startSession();
        analytics_->setAppVersion(Defs::gameVersion);
    }
}

// The active state first, so that what it paints is faded in the same frame; then the creature's and the
// cells' animations; then the music fades, the sprite animations, the overlay with the grid's fade, and the
// GUI. Input edges live for this one frame.
void Game::frame() {
    // Sounds that ended since the last frame are reported before it runs.
    host_.audio->pump(Defs::timeStep);
    host_.audio->takeEnded(endedChannels_);
    sound_->channelsEnded(endedChannels_);

    sequencer_->update();
    actors_->update();
    sound_->fadeMusic();
    sprites_->update();
    if (gui_->shownGroups() & Defs::GS_MENU && overlay_->isVisible()) {
        overlay_->update();
        grid_->update();
    }
    gui_->update();
    pointer_.clear();
    keys_.clear();
    // After the first frame, so that it is shown as soon as it can be.
    if (framesRun_++ > 0) warmUp_->step();
}

bool Game::warmedUp() const { return warmUp_->done(); }

void Game::pointerDown(double x, double y) { pointer_.keyDown(x, y); }
void Game::pointerUp(double x, double y) { pointer_.keyUp(x, y); }
void Game::pointerMove(double x, double y) { pointer_.move(x, y); }
void Game::keyDown(Keys::Key key) { keys_.keyDown(key); }

void Game::deactivate() { sound_->stopAll(); }

void Game::activate() { sound_->playMusic(true, true); }
std::vector<std::string> Game::faceSymbols() {
    std::vector<std::string> faces;
    for (int set = 0; set < 8; ++set)
        for (int e = 1; e <= 5; ++e) faces.push_back("gfx_zubo" + std::to_string(set) + "_" + std::to_string(e));
    return faces;
}

const std::vector<std::string>& Game::assetSymbols() {
    static const std::vector<std::string> symbols = [] {
        std::vector<std::string> s = {"fnt_gameFont", "gfx_roomField_0", "gfx_pixelGlow", "gfx_noise2", "gfx_oldTV",
                                      "gfx_HintTouch", "gfx_HintTouchButtons2", "snd_musicMenu1"};
        for (const std::string& face : faceSymbols()) s.push_back(face);
        for (int i = 1; i <= 8; ++i) s.push_back("sfx_loop" + std::to_string(i));
        for (const char* effect : {"sfx_yes", "sfx_no", "sfx_selectFace", "sfx_slideFace", "sfx_win", "sfx_lose",
                                   "sfx_action1", "sfx_action4", "sfx_action6", "sfx_action8", "sfx_ThimblesMove",
                                   "sfx_erasingBlock", "sfx_flappyJump", "sfx_flappyOk", "sfx_frogJump", "sfx_ninja1",
                                   "sfx_ninja2", "sfx_ninja3", "sfx_ninja4", "sfx_Gblock1a", "sfx_Gblock2a", "sfx_Gblock3a",
                                   "sfx_Gblock1b", "sfx_Gblock2b", "sfx_Gblock3b", "sfx_blockDrop1", "sfx_blockDrop2",
                                   "sfx_blockDrop3"})
            s.push_back(effect);
        return s;
    }();
    return symbols;
}
