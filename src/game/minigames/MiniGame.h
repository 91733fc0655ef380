#pragma once
#include "game/run/HeroState.h"

// The base of every mini-game. It owns the way into play: after 0.5 s "Tap to play" pulses, the starting
// tap begins the game (and is not seen by it), the hint fades out, and after `done` the board closes and
// the sequencer moves on. A mini-game fills in the hooks; it never calls the base's update.
class MiniGame : public HeroState {
public:
    using HeroState::HeroState;

    void update() final;
    int stateValue() const final { return isOver() ? DefsGame::GAME_COMPLITE : phaseValue(); }

protected:
    // Every frame until the starting tap (and in the frame the board closes), for boards that move first.
    virtual void waiting() {}
    // Once, in the frame of the starting tap, before its first play().
    virtual void onStart() {}
    // Every frame from the starting tap on, also after `done` while the board closes: check isOver().
    virtual void play() {}
    // The game's own phase, as the trace shows it: 1 while it has none of its own.
    virtual int phaseValue() const { return DefsGame::GAME_START; }

    bool isOver() const { return state == DefsGame::GAME_COMPLITE; }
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
