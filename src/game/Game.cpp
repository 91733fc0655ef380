#include "game/Game.h"

#include <cstdlib>

#include "engine/ActorManager.h"
#include "engine/Ads.h"
#include "engine/AssetWarmUp.h"
#include "engine/Pointer.h"
#include "engine/Config.h"
#include "engine/Defs.h"
#include "engine/SoundEngine.h"
#include "engine/TracedAnalytics.h"
#include "engine/Utils.h"
#include "game/core/DefsGame.h"
#include "game/core/GridSize.h"
#include "game/core/Grid.h"
#include "game/Main.h"
#include "platform/Audio.h"
#include "platform/DisplayObject.h"
#include "platform/HostServices.h"

namespace {
// The analytics service's keys are settings; these are the built-in values.
std::string analyticsKey(const char* name, const char* builtIn) {
    const char* value = std::getenv(name);
    return value && *value ? value : builtIn;
}
}  // namespace

Game::Game(HostServices& host) : host_(host) {
    context_.host = &host_;
    context_.pointer = &pointer_;
    context_.keys = &keys_;
    config_ = std::make_unique<Config>(host_);
    context_.config = config_.get();
    ads_ = std::make_unique<Ads>(host_);
    context_.ads = ads_.get();

    setUpMobileServices();

    background_ = std::make_unique<DisplayObject>();
    objects_ = std::make_unique<DisplayObject>();
    gui_ = std::make_unique<DisplayObject>();
    context_.background = background_.get();
    context_.objects = objects_.get();
    context_.guiLayer = gui_.get();
    for (DisplayObject* layer : {background_.get(), objects_.get(), gui_.get()}) host_.stage->addChild(layer);

    main_ = std::make_unique<Main>(context_);
    main_->init();
    warmUp_ = std::make_unique<AssetWarmUp>(context_, std::vector<std::string>{"gfx_HintTouch", "gfx_HintTouchButtons2"},
                                            faceSymbols());
    for (int row = 0; row < kGridRows; ++row) warmUp_->add([this, row] { context_.grid->prepareGlows(row); });
}

Game::~Game() {
    warmUp_.reset();
    main_.reset();
    gui_.reset();
    objects_.reset();
    background_.reset();
    analytics_.reset();
    ads_.reset();
    config_.reset();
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

void Game::enterFrame() {
    // Sounds that ended since the last frame are reported before it runs.
    host_.audio->pump(Defs::timeStep);
    host_.audio->takeEnded(endedChannels_);
    context_.sound->channelsEnded(endedChannels_);

    context_.actors->update();
    main_->update();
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

void Game::deactivate() { context_.sound->stopAll(); }

void Game::activate() { context_.sound->playMusic(true, true); }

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
