#pragma once
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "game/run/GameState.h"
#include "game/run/Report.h"
#include "game/run/ScreenId.h"
#include "game/run/StateEntry.h"

struct GameContext;

// Decides what the player sees: owns one instance of every screen and mini-game, keeps one active and runs
// it each frame, and when it reports, decides what follows. It plans each run of seven mini-games with a
// fairness counter per mini-game, puts the result screen after every mini-game and requests an
// interstitial at every sixth counted activation.
class Sequencer {
public:
    Sequencer(GameContext& ctx, std::span<const StateEntry> table);
    ~Sequencer();

    // The active state's frame, then what it reported.
    void update();
    // Level 1 of a new run, planned, with the menu.
    void startNewRun();

    // The way every state becomes active; `cause` is passed on to it.
    void activateAt(int index, Report cause = Report::None);
    void activate(ScreenId id, Report cause = Report::None) { activateAt(indexOf(id), cause); }

    GameState* state(int index) const;
    GameState* state(ScreenId id) const { return state(indexOf(id)); }
    int stateCount() const { return int(states_.size()); }
    GameState* activeState() const { return active_; }
    // How often a mini-game was planned since the counters were last evened out.
    int& gameCounter(int index) { return gamesCounters_[size_t(index)]; }
    // The state indices of the mini-games that the pool holds.
    const std::vector<int>& pool() const { return pool_; }

    std::array<int, 7> plannedGames{};  // this run's mini-games, by state index, in play order
    int activeIndex = 0;
    int previousIndex = 0;  // the state active before this one: after a lost mini-game, that one
    bool runPlanned = false;

private:
    void addState(std::unique_ptr<GameState> state, bool miniGame);
    void apply(Report report);
    int plannedGame() const;  // the run's mini-game at the current level
    void planRun();
    int drawGame(int place);

    GameContext& ctx;
    std::vector<std::unique_ptr<GameState>> states_;
    std::vector<int> gamesCounters_;  // by state index; only the pool's entries count
    std::vector<int> pool_;
    GameState* active_ = nullptr;
};
