#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GameState;
struct GameContext;

// One row of the game's table of screens and mini-games: how to make it, whether the run planner draws it,
// and the pictures and sounds it loads itself (the game's own, and every mini-game's "sfx_yes" and
// "sfx_no", are listed once by the root). The table itself lives with the game's root, which knows every
// state.
struct StateEntry {
    bool isMiniGame;  // the run planner draws it
    std::unique_ptr<GameState> (*make)(GameContext& ctx);
    std::vector<std::string> assets;

    // The rows of a screen and of a mini-game of class T, with what T loads.
    template <typename T>
    static StateEntry screen(std::vector<std::string> loads) {
        return {false, construct<T>, std::move(loads)};
    }
    template <typename T>
    static StateEntry miniGame(std::vector<std::string> loads) {
        return {true, construct<T>, std::move(loads)};
    }

    template <typename T>
    static std::unique_ptr<GameState> construct(GameContext& ctx) {
        return std::make_unique<T>(ctx);
    }
};
