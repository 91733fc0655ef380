#pragma once
#include <string>

#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/run/Report.h"

class Panel;

// What the sequencer runs: a screen or a mini-game. The sequencer activates it, runs its update every frame
// and, once it has reported how it ended, deactivates it; the state itself never switches to another.
// Activation paints a neutral board and then calls the state's onActivate; closeBoard fades the board out
// to the screens' background, and half a second later the state reports. See MiniGame and Screen for
// each kind's way in and out.
class GameState {
public:
    GameState(GameContext& ctx, std::string className);
    virtual ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // `cause` is the report that led here: the result screen shows whether the mini-game was won.
    void activate(Report cause);
    virtual void update() = 0;
    void updateTimeBar();  // after update: the time bar, while the state plays
    Report takeReport();   // what update reported, once; Report::None while the state stays open
    void deactivate();

    // The number the trace shows for where the state is in its life.
    virtual int stateValue() const { return state; }
    Panel* hint() const { return hintPanel; }

    const std::string className;  // also names the state in analytics events, stored hint counts and the trace
    bool isPlaying = false;       // the player has started it (screens: it takes taps)
    bool isWon = false;
    int state = DefsGame::GAME_START;  // GAME_CLOSING once closeBoard has run

protected:
    virtual void onActivate(Report cause) = 0;
    virtual void onDeactivate() {}

    // The fade-out that ends every screen and mini-game.
    void closeBoard();
    // Counts the half second after closeBoard; true at its end, when the state reports.
    bool closedForHalfASecond();
    void report(Report what) { report_ = what; }

    GameContext& ctx;
    double timer = 0;
    double prepareTime = 0;  // since activation, while not playing
    static constexpr double kTapDelay = 0.5;  // taps count from then on
    Panel* hintPanel = nullptr;  // a mini-game's hint animation, shown until it has been won twice
    void removeHint();

private:

    Report report_ = Report::None;
};
