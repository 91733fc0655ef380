#pragma once
#include <array>
#include <memory>
#include <vector>

#include "game/run/HeroState.h"
#include "game/run/StateId.h"

struct GameContext;

// Decides what the player sees: owns one instance of every screen and mini-game, keeps one active, plans
// each run of seven mini-games with a fairness counter per mini-game, puts the result screen after every
// mini-game and requests an interstitial at every sixth counted activation.
class HeroStateManager {
public:
    explicit HeroStateManager(GameContext& ctx);
    ~HeroStateManager();

    void playNewGame();
    void setActiveByID(int index);
    void setActive(StateId id) { setActiveByID(indexOf(id)); }
    void complite(bool won);
    void playNextGame();
    void showMenuScreen() { setActive(StateId::Menu); }
    void showSettingsScreen() { setActive(StateId::Settings); }
    void showsCoinsScreen() { setActive(StateId::Coins); }
    void replayCurrentGame() { setActiveByID(lastID); }
    void update();

    HeroState* state(int index) const;
    HeroState* state(StateId id) const { return state(indexOf(id)); }
    int stateCount() const { return int(arr_.size()); }
    // A state after those of the table, a mini-game the planner draws like the others; returns its index.
    int addState(std::unique_ptr<HeroState> state, bool miniGame);
    // Puts another state at an index (the tests bring their own); returns the one it replaces.
    std::unique_ptr<HeroState> replaceState(int index, std::unique_ptr<HeroState> state);
    std::unique_ptr<HeroState> replaceState(StateId id, std::unique_ptr<HeroState> s) { return replaceState(indexOf(id), std::move(s)); }
    // How often a mini-game was planned since the counters were last evened out.
    int& gameCounter(int index) { return gamesCounters_[size_t(index)]; }
    HeroState* activeState() const { return active_; }
    // The state indices of the mini-games that the pool holds.
    const std::vector<int>& pool() const { return pool_; }

    std::array<int, 7> arrForThisGame{};
    int activeID = 0;
    int lastID = 0;
    int nextGameID = 0;
    bool isPlay = false;

private:
    void planRun();
    void buildPool();
    int drawGame(int place);

    GameContext& ctx;
    std::vector<std::unique_ptr<HeroState>> arr_;
    std::vector<bool> isMiniGame_;
    std::vector<int> gamesCounters_;  // by state index; only the pool's entries count
    std::vector<int> pool_;
    HeroState* active_ = nullptr;
};
