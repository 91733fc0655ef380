#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Keys.h"
#include "engine/Pointer.h"
#include "game/core/GameContext.h"

class Ads;
class AssetWarmUp;
class Config;
class DisplayObject;
class Main;
class TracedAnalytics;
struct HostServices;

// The root object: created once by the host, it prepares the layers, the mobile services and the
// application, then runs one game frame per call of enterFrame().
class Game {
public:
    explicit Game(HostServices& host);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void enterFrame();
    void pointerDown(double x, double y);
    void pointerUp(double x, double y);
    void pointerMove(double x, double y);
    void keyDown(Keys::Key key);
    void deactivate();
    void activate();

    Main* main() const { return main_.get(); }
    GameContext& context() { return context_; }
    bool warmedUp() const;  // every picture prepared ahead of need is ready
    const GameContext& context() const { return context_; }

    // Every picture, sound and font the game names.
    static const std::vector<std::string>& assetSymbols();
    static std::vector<std::string> faceSymbols();  // every face set's five emotions

private:
    void setUpMobileServices();

    HostServices& host_;
    GameContext context_;  // first made, last gone: everything below refers to it
    Pointer pointer_;
    Keys keys_;
    std::unique_ptr<Config> config_;
    std::unique_ptr<Ads> ads_;
    std::unique_ptr<TracedAnalytics> analytics_;
    std::unique_ptr<DisplayObject> background_;
    std::unique_ptr<DisplayObject> objects_;
    std::unique_ptr<DisplayObject> gui_;
    std::unique_ptr<Main> main_;
    std::unique_ptr<AssetWarmUp> warmUp_;
    int framesRun_ = 0;
    std::vector<int> endedChannels_;  // kept between frames for its storage
};
