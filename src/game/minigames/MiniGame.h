#pragma once
#include <string>

#include "game/run/GameState.h"

class DisplayObject;
class Sound;

// The base of every mini-game. It owns the way into play: the instruction is typed, after 0.5 s "Tap to
// play" pulses, the starting tap begins the game (and is not seen by it), the hint fades out, `done`
// tells the outcome once, the board flashes green or red and fades, and 0.5 s later the mini-game reports
// it. A mini-game paints its board in onActivate and fills in the play hooks; the base runs the frame.
class MiniGame : public GameState {
public:
    MiniGame(GameContext& ctx, std::string className);

    void update() final;
    int stateValue() const final { return isOver() ? DefsGame::GAME_CLOSING : phaseValue(); }

    int hintCounter = 0;  // wins so far, up to the two after which the hint is no longer shown
    std::string instruction = "Empty";

protected:
    // Every frame until the starting tap, for boards that move first.
    virtual void waiting() {}
    // Once, in the frame of the starting tap, before its first play().
    virtual void onStart() {}
    // Every frame from the starting tap on, also after `done` while the board closes: check isOver().
    virtual void play() {}
    // The game's own phase, as the trace shows it: 1 while it has none of its own.
    virtual int phaseValue() const { return DefsGame::GAME_START; }

    // The outcome, once: the board turns green or red and starts to close.
    void done(bool won);
    bool isOver() const { return state == DefsGame::GAME_CLOSING; }

    // The looping hint animation shown until the mini-game has been won twice; faded out by the base.
    void addHint(const std::string& symbol, double px, double py, DisplayObject* layer = nullptr);

    Sound* sndYes;
    Sound* sndNo;

private:
    void waitForTheStartingTap();
    void fadeOutHint();
    void countHintWin();
};

// A mini-game whose play runs through phases of its own, in `phase`. The enum starts with `Start = 1`;
// its values are the ones the trace shows.
template <typename Phase>
class PhasedMiniGame : public MiniGame {
public:
    using MiniGame::MiniGame;

protected:
    int phaseValue() const final { return static_cast<int>(phase); }

    Phase phase = Phase::Start;
};
