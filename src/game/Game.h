#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Keys.h"
#include "engine/Pointer.h"
#include "game/core/GameContext.h"
#include "platform/TextField.h"

class ActorManager;
class Ads;
class AssetWarmUp;
class Creature;
class DisplayObject;
class Font;
class Grid;
class Gui;
class Overlay;
class Sequencer;
class SoundEngine;
class Sprite;
class SpriteList;
class StoredSettings;
class TimeBar;
class TracedAnalytics;
struct HostServices;

// The game's root: made once by the host, it makes the engine's services, the grid and what lies on it,
// and the sequencer with every screen and mini-game, then runs one frame per call of frame(): the active
// state, then the actors, then the fades and the GUI.
class Game {
public:
    explicit Game(HostServices& host);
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
    Sequencer& sequencer() { return *sequencer_; }
    const Sequencer& sequencer() const { return *sequencer_; }
    bool warmedUp() const;  // every picture prepared ahead of need is ready

    // Every picture, sound and font the game names.
    static const std::vector<std::string>& assetSymbols();
    static std::vector<std::string> faceSymbols();  // every face set's five emotions

private:
    void setUpMobileServices();
    void makeServices();
    void makeBoard();

    // Made in this order and gone in the reverse one: each part refers only to those made before it.
    HostServices& host_;
    GameContext context_;  // first made, last gone: everything below refers to it
    Pointer pointer_;
    Keys keys_;
    std::unique_ptr<StoredSettings> settings_;
    std::unique_ptr<Ads> ads_;
    std::unique_ptr<TracedAnalytics> analytics_;
    std::unique_ptr<DisplayObject> background_;
    std::unique_ptr<DisplayObject> objects_;
    std::unique_ptr<DisplayObject> guiLayer_;
    std::unique_ptr<SoundEngine> sound_;
    std::unique_ptr<SpriteList> sprites_;
    std::unique_ptr<Gui> gui_;
    std::unique_ptr<ActorManager> actors_;  // the creature and the cells, gone after all that refers to them
    std::unique_ptr<Font> font_;
    TextFormat normalText_;  // the game font at 31 points
    TextFormat largeText_;   // at 46 points
    std::unique_ptr<Overlay> overlay_;
    std::array<std::unique_ptr<Sprite>, 8> facePreviews_;  // the shop's
    std::unique_ptr<TimeBar> timeBar_;
    std::unique_ptr<Sequencer> sequencer_;
    std::unique_ptr<Grid> grid_;
    std::unique_ptr<AssetWarmUp> warmUp_;
    int framesRun_ = 0;
    std::vector<int> endedChannels_;  // kept between frames for its storage
};
