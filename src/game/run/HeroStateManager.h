#pragma once
#include <array>
#include <memory>
#include <vector>

#include "game/run/HeroState.h"

// Decides what the player sees: owns one instance of every screen and mini-game, keeps one active, plans
// each run of seven mini-games with a fairness counter per mini-game, puts the result screen after every
// mini-game and requests an interstitial at every sixth counted activation.
class HeroStateManager {
public:
    static constexpr int STATES_COUNT = 23;
    static constexpr int START_GAME_INDEX = 4;
    static constexpr int MENU = 0, SETTINGS = 1, COINS = 2, DONE = 3;

    HeroStateManager();
    ~HeroStateManager();

    void playNewGame();
    void setActiveByID(int index);
    void complite(bool won);
    void playNextGame();
    void showMenuScreen() { setActiveByID(MENU); }
    void showSettingsScreen() { setActiveByID(SETTINGS); }
    void showsCoinsScreen() { setActiveByID(COINS); }
    void replayCurrentGame() { setActiveByID(lastID); }
    void update();

    HeroState* state(int index) const;
    // Puts another state at an index (the tests bring their own); returns the one it replaces.
    std::unique_ptr<HeroState> replaceState(int index, std::unique_ptr<HeroState> state);
    HeroState* activeState() const { return active_; }
    // The state indices of the mini-games that the pool holds.
    const std::vector<int>& pool() const { return pool_; }

    std::array<int, 7> arrForThisGame{};
    std::array<int, 19> arrGamesCounters{};
    int activeID = 0;
    int lastID = 0;
    int nextGameID = 0;
    bool isPlay = false;

private:
    void planRun();
    void buildPool();
    int drawGame(int place);

    std::array<std::unique_ptr<HeroState>, STATES_COUNT> arr_;
    std::vector<int> pool_;
    HeroState* active_ = nullptr;
};
