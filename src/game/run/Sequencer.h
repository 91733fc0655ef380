#pragma once
#include <array>
#include <memory>
#include <vector>

#include "game/run/GameState.h"
#include "game/run/StateId.h"

struct GameContext;

// Decides what the player sees: owns one instance of every screen and mini-game, keeps one active, plans
// each run of seven mini-games with a fairness counter per mini-game, puts the result screen after every
// mini-game and requests an interstitial at every sixth counted activation.
class Sequencer {
public:
    explicit Sequencer(GameContext& ctx);
    ~Sequencer();

    void playNewGame();
    void activateAt(int index);
    void activate(StateId id) { activateAt(indexOf(id)); }
    void finish(bool won);
    void playNextGame();
    void showMenuScreen() { activate(StateId::Menu); }
    void showSettingsScreen() { activate(StateId::Settings); }
    void showShopScreen() { activate(StateId::Coins); }
    void replayCurrentGame() { activateAt(previousIndex); }
    void update();

    GameState* state(int index) const;
    GameState* state(StateId id) const { return state(indexOf(id)); }
    int stateCount() const { return int(arr_.size()); }
    // A state after those of the table, a mini-game the planner draws like the others; returns its index.
    int addState(std::unique_ptr<GameState> state, bool miniGame);
    // Puts another state at an index (the tests bring their own); returns the one it replaces.
    std::unique_ptr<GameState> replaceState(int index, std::unique_ptr<GameState> state);
    std::unique_ptr<GameState> replaceState(StateId id, std::unique_ptr<GameState> s) { return replaceState(indexOf(id), std::move(s)); }
    // How often a mini-game was planned since the counters were last evened out.
    int& gameCounter(int index) { return gamesCounters_[size_t(index)]; }
    GameState* activeState() const { return active_; }
    // The state indices of the mini-games that the pool holds.
    const std::vector<int>& pool() const { return pool_; }

    std::array<int, 7> plannedGames{};
    int activeIndex = 0;
    int previousIndex = 0;
    int nextIndex = 0;
    bool runPlanned = false;

private:
    void planRun();
    void buildPool();
    int drawGame(int place);

    GameContext& ctx;
    std::vector<std::unique_ptr<GameState>> arr_;
    std::vector<bool> isMiniGame_;
    std::vector<int> gamesCounters_;  // by state index; only the pool's entries count
    std::vector<int> pool_;
    GameState* active_ = nullptr;
};
