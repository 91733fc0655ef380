#pragma once
#include <memory>
#include <span>

#include "game/run/StateId.h"

class GameState;
struct GameContext;

// The one table of the game's screens and mini-games, each id with its class. The sequencer's table, its
// fairness counters and the mini-game pool are all built from it.
struct StateEntry {
    StateId id;
    bool miniGame;
    std::unique_ptr<GameState> (*make)(GameContext& ctx);
};

class GameStates {
public:
    static std::span<const StateEntry> table();
};
