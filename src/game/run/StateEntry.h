#pragma once
#include <memory>

class GameState;
struct GameContext;

// One row of the game's table of screens and mini-games: how to make it, and whether the run planner may
// draw it. The table itself lives with the game's root, which knows every state.
struct StateEntry {
    bool miniGame;
    std::unique_ptr<GameState> (*make)(GameContext& ctx);
};
