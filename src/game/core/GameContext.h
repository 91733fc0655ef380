#pragma once
#include <array>

#include "engine/EngineContext.h"

class Bmp;
class Hero;
class LocalProgressBar;
class Main;
class Room;
class ScreenGame;

// What the screens and mini-games of one game share, beyond the engine's services: the grid, the
// creature, the time bar, the screen overlay and the application object with the game's fonts. Filled in
// by their owners as they are made, in the game's start-up order; with the run's values beside them.
struct GameContext : EngineContext {
    Main* main = nullptr;
    ScreenGame* screen = nullptr;
    LocalProgressBar* bar = nullptr;
    Hero* hero = nullptr;
    Room* room = nullptr;

    // The run's progress and what is kept between runs.
    int gameProgressLevel = 1;
    int gameProgressPoints = 0;
    int gamePoints = 0;  // the coins
    int LevelCounter = 0;  // mini-game activations, for the interstitials
    int sprZuboFaceID = 0;
    std::array<int, 8> zuboFacesAvailable{};
    std::array<Bmp*, 8> zuboFaces{};  // the shop's previews, owned by the game screen
};
