#pragma once
#include "engine/EngineContext.h"

class Hero;
class LocalProgressBar;
class Main;
class Room;
class ScreenGame;

// What the screens and mini-games of one game share, beyond the engine's services: the grid, the
// creature, the time bar, the screen overlay and the application object with the game's fonts. Filled in
// by their owners as they are made, in the game's start-up order.
struct GameContext : EngineContext {
    Main* main = nullptr;
    ScreenGame* screen = nullptr;
    LocalProgressBar* bar = nullptr;
    Hero* hero = nullptr;
    Room* room = nullptr;
};
