#pragma once
#include <array>

#include "engine/EngineContext.h"

class Sprite;
struct TextFormat;
class Creature;
class TimeBar;
class Grid;
class Overlay;

// What the screens and mini-games of one game share, beyond the engine's services: the game's fonts, the
// grid, the creature, the time bar and the overlay. Filled in by the game's root as it makes them, in
// start-up order; with the run's values beside them.
struct GameContext : EngineContext {
    const TextFormat* normalText = nullptr;  // the game font at 31 points
    const TextFormat* largeText = nullptr;   // at 46 points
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
