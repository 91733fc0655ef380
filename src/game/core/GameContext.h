#pragma once
#include "engine/EngineContext.h"
#include "game/core/RunState.h"

class Creature;
class Grid;
class Overlay;
class TimeBar;

// What the screens and mini-games of one game use: the engine's services, what lies on the screen (the
// grid, the creature on it, the time bar in its top row and the overlay above), and the run's values.
// Made by the game's root once all of these exist.
struct GameContext : EngineContext {
    Grid& grid;
    Creature& creature;
    TimeBar& timeBar;
    Overlay& overlay;
    RunState& run;
};
