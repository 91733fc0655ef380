#pragma once
#include <string>

#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"

// What the sequencer runs: a screen or a mini-game. Activation paints a neutral board; `closeBoard`
// fades the board out to the screens' background and `finish` hands over to the sequencer. The way in
// and out is each kind's own: see MiniGame and Screen.
class GameState {
public:
    GameState(GameContext& ctx, std::string className);
    virtual ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    virtual void activate();
    virtual void deactivate();
    virtual void update() = 0;
    virtual void updateAfter();  // the time bar, while the state plays
    virtual void closeBoard();
    virtual void finish(bool won);
    // The number the trace shows for where the state is in its life.
    virtual int stateValue() const { return state; }

    const std::string className;
    double timer = 0;
    const double delay = 0.5;
    double prepareTime = 0;
    const double prepareDelay = 0.5;
    bool isPlaying = false;
    bool isWon = false;
    int state = DefsGame::GAME_START;

protected:
    GameContext& ctx;
};
