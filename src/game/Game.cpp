#include "game/Game.h"

#include <algorithm>

#include "engine/AssetWarmUp.h"
#include "engine/Defs.h"
#include "engine/TracedAnalytics.h"
#include "engine/Utils.h"
#include "game/core/Creature.h"
#include "game/core/GridSize.h"
#include "game/StateTable.h"
#include "platform/AssetLibrary.h"
#include "platform/Audio.h"
#include "platform/DisplayObject.h"
#include "platform/HostServices.h"

namespace {
// Our dotted face is wider than the one the screens were laid out for: at 0.84 of the point size its lines
// fit where the layout expects them.
constexpr double kFontScale = 0.84;

// The multi-frame pictures any state names: the hints.
std::vector<std::string> animations(const AssetLibrary& assets) {
    std::vector<std::string> found;
    for (const std::string& name : Game::assetSymbols())
        if (assets.frameCount(name) > 0) found.push_back(name);
    return found;
}
}  // namespace

Game::Game(HostServices& host, const GameOptions& options, std::span<const StateEntry> states)
    : host_(host),
      settings_(host),
      ads_(host, options.adUnits),
      analytics_(startMobileServices(options)),
      sound_(host, settings_),
      gui_(sprites_, &layers_.objects),
      font_(host.assets->fontPath("fnt_gameFont"), kFontScale),
      text_{{&font_, 31, TextAlign::Left}, {&font_, 46, TextAlign::Left}},
      engine_{RandomDraws(host.random), host, actors_, sprites_, gui_, sound_, settings_, ads_, pointer_, keys_,
              analytics_.get(), layers_, text_},
      run_(storedRun(settings_)),
      overlay_(engine_),
      creature_(actors_.make<Creature>(engine_, run_)),
      grid_(engine_),
      timeBar_(grid_),
      context_{engine_, grid_, creature_, timeBar_, overlay_, run_},
      sequencer_(context_, states) {
    for (DisplayObject* layer : {&layers_.background, &layers_.objects, &layers_.gui}) host_.stage->addChild(layer);
    gui_.setButtonFormat(&text_.normal);
    gui_.show(Defs::GS_MENU);
    overlay_.show(true);
    grid_.show(true);
    sequencer_.startNewRun();
    warmUp_ = std::make_unique<AssetWarmUp>(engine_, animations(*host_.assets), faceSymbols());
    for (int row = 0; row < kGridRows; ++row) warmUp_->add([this, row] { grid_.prepareGlows(row); });
}

Game::~Game() = default;

std::unique_ptr<TracedAnalytics> Game::startMobileServices(const GameOptions& options) {
    if (!Utils::isMobile(host_.platform)) return nullptr;
    ads_.setAdNetwork(ads_.bannerUnit(), ads_.interstitialUnit(), ads_.companionUnit());
    if (!host_.analytics || !host_.analytics->isSupported()) return nullptr;
    auto analytics = std::make_unique<TracedAnalytics>(host_.analytics, host_.events);
    analytics->setAndroidApiKey(options.androidAnalyticsKey);
    analytics->setIosApiKey(options.iosAnalyticsKey);
    analytics->startSession();
    analytics->setAppVersion(Defs::gameVersion);
    return analytics;
}

// The coins and the owned faces as kept; the face set worn is put on by the creature, which stores it.
RunState Game::storedRun(const StoredSettings& settings) {
    RunState run;
    run.coins = int(settings.get(Stored::Coins));
    run.ownedFaces[0] = true;
    for (int i = 1; i < RunState::kFaceSets; ++i) run.ownedFaces[size_t(i)] = settings.get(Stored::FaceOwned, std::to_string(i)) != 0;
    run.faceSet = int(settings.get(Stored::FaceSet));
    return run;
}

// The active state first, so that what it paints is faded in the same frame; then the creature's and the
// cells' animations; then the music fades, the sprite animations, the overlay with the grid's fade, and the
// GUI. Input edges live for this one frame.
void Game::frame() {
    // Sounds that ended since the last frame are reported before it runs.
    host_.audio->pump(Defs::timeStep);
    host_.audio->takeEnded(endedChannels_);
    sound_.channelsEnded(endedChannels_);

    sequencer_.update();
    actors_.update();
    sound_.fadeMusic();
    sprites_.update();
    if (gui_.shownGroups() & Defs::GS_MENU && overlay_.isVisible()) {
        overlay_.update();
        grid_.update();
    }
    gui_.update();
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

void Game::deactivate() { sound_.stopAll(); }

void Game::activate() { sound_.resumeGameMusic(); }
std::vector<std::string> Game::faceSymbols() {
    std::vector<std::string> faces;
    for (int set = 0; set < RunState::kFaceSets; ++set)
        for (int e = 1; e <= 5; ++e) faces.push_back("gfx_zubo" + std::to_string(set) + "_" + std::to_string(e));
    return faces;
}

// The root's and the core's own, every mini-game's two, then each state's row, each name once.
const std::vector<std::string>& Game::assetSymbols() {
    static const std::vector<std::string> symbols = [] {
        std::vector<std::string> all = {"fnt_gameFont", "gfx_roomField_0", "gfx_pixelGlow", "gfx_noise2", "gfx_oldTV",
                                        "snd_musicMenu1"};
        for (const std::string& face : faceSymbols()) all.push_back(face);
        all.insert(all.end(), {"sfx_yes", "sfx_no"});
        for (const StateEntry& entry : StateTable::all()) all.insert(all.end(), entry.assets.begin(), entry.assets.end());
        std::vector<std::string> once;
        for (const std::string& name : all)
            if (std::find(once.begin(), once.end(), name) == once.end()) once.push_back(name);
        return once;
    }();
    return symbols;
}
