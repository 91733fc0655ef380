#pragma once
#include <memory>

#include "platform/TextField.h"

class ActorManager;
class SpriteList;
struct GameContext;
class Font;
class Gui;
class Overlay;
class SoundEngine;

// The application object: it owns the sound engine, the GUI manager, the sprite list, the font and its
// formats and the game screen, and fixes the order of the per-frame work that follows the actors.
class Main {
public:
    explicit Main(GameContext& ctx);
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    void init();
    void showScreenGame();
    void update();

    TextFormat formatSize1;  // the game font at 31 points
    TextFormat formatSize2;  // at 46 points
    Font* fntGame() const { return fntGame_.get(); }

private:
    GameContext& ctx_;
    std::unique_ptr<ActorManager> actors_;
    std::unique_ptr<SoundEngine> soundEngine_;
    std::unique_ptr<Gui> gui_;
    std::unique_ptr<SpriteList> sprites_;
    std::unique_ptr<Font> fntGame_;
    std::unique_ptr<Overlay> overlay_;
};
