#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/ActorManager.h"
#include "engine/Ads.h"
#include "engine/gui/Gui.h"
#include "engine/gui/TextStyles.h"
#include "engine/Keys.h"
#include "engine/Layers.h"
#include "engine/Pointer.h"
#include "engine/SoundEngine.h"
#include "engine/sprites/SpriteList.h"
#include "engine/StoredSettings.h"
#include "game/core/GameContext.h"
#include "game/core/Grid.h"
#include "game/core/Overlay.h"
#include "game/core/RunState.h"
#include "game/core/TimeBar.h"
#include "game/run/Sequencer.h"
#include "game/StateTable.h"
#include "platform/Font.h"

class AssetWarmUp;
class Creature;
class TracedAnalytics;
struct HostServices;

// What the game reports to the ad network and the analytics service with. They are settings (the
// command line reads them from its environment); these are the built-in values.
struct GameOptions {
    AdUnits adUnits;
    std::string androidAnalyticsKey = "ZB7Q2M4K9T1X6C3R8V5N";
    std::string iosAnalyticsKey = "ZI4W8P1D6F3H9J2L5S7G";
};

// The game's root: made once by the host, it makes the engine's services, the grid and what lies on it,
// and the sequencer with every screen and mini-game, then runs one frame per call of frame(): the active
// state, then the actors, then the fades and the GUI.
class Game {
public:
    // `states` is the table of screens and mini-games; a test may bring its own rows after the game's.
    explicit Game(HostServices& host, const GameOptions& options = {},
                  std::span<const StateEntry> states = StateTable::all());
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void frame();
    void pointerDown(double x, double y);
    void pointerUp(double x, double y);
    void pointerMove(double x, double y);
    void keyDown(Keys::Key key);
    void deactivate();
    void activate();

    GameContext& context() { return context_; }
    const GameContext& context() const { return context_; }
    Sequencer& sequencer() { return sequencer_; }
    const Sequencer& sequencer() const { return sequencer_; }
    bool warmedUp() const;  // every picture prepared ahead of need is ready

    // Every picture, sound and font the game names.
    static const std::vector<std::string>& assetSymbols();
    static std::vector<std::string> faceSymbols();  // every face set's five emotions

private:
    std::unique_ptr<TracedAnalytics> startMobileServices(const GameOptions& options);
    static RunState storedRun(const StoredSettings& settings);

    // Made in this order and gone in the reverse one: each part refers only to those made before it.
    HostServices& host_;
    Pointer pointer_;
    Keys keys_;
    StoredSettings settings_;
    Ads ads_;
    std::unique_ptr<TracedAnalytics> analytics_;  // only on a phone or tablet that has one
    Layers layers_;
    SoundEngine sound_;
    SpriteList sprites_;
    Gui gui_;
    ActorManager actors_;  // the creature and the cells, gone after everything that refers to them
    Font font_;
    TextStyles text_;
    EngineContext engine_;
    RunState run_;
    Overlay overlay_;
    Creature& creature_;  // the first actor
    Grid grid_;           // its cells are the actors after it
    TimeBar timeBar_;
    GameContext context_;
    Sequencer sequencer_;
    std::unique_ptr<AssetWarmUp> warmUp_;
    int framesRun_ = 0;
    std::vector<int> endedChannels_;  // kept between frames for its storage
};
