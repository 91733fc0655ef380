#pragma once
#include <array>

#include "engine/EngineContext.h"

class Sprite;
class Creature;
class TimeBar;
class Main;
class Grid;
class Overlay;

// What the screens and mini-games of one game share, beyond the engine's services: the grid, the
// creature, the time bar, the screen overlay and the application object with the game's fonts. Filled in
// by their owners as they are made, in the game's start-up order; with the run's values beside them.
struct GameContext : EngineContext {
    Main* main = nullptr;
    Overlay* overlay = nullptr;
    TimeBar* timeBar = nullptr;
    Creature* creature = nullptr;
    Grid* grid = nullptr;

    // The run's progress and what is kept between runs.
    int gameProgressLevel = 1;
    int gameProgressPoints = 0;
    int gamePoints = 0;  // the coins
    int activations = 0;  // mini-game activations, for the interstitials
    int sprZuboFaceID = 0;
    std::array<int, 8> zuboFacesAvailable{};
    std::array<Sprite*, 8> zuboFaces{};  // the shop's previews, owned by the game screen
};
