#pragma once
#include <string>

#include "game/run/GameState.h"

class DisplayObject;
class Panel;
class Sound;

// The base of every mini-game. It owns the way into play: the instruction is typed, after 0.5 s "Tap to
// play" pulses, the starting tap begins the game (and is not seen by it), the hint fades out, `done`
// reports the outcome once, the board flashes green or red and fades, and 0.5 s later the sequencer moves
// on. A mini-game fills in the hooks; it never calls the base's update.
class MiniGame : public GameState {
public:
    MiniGame(GameContext& ctx, std::string className);

    void update() final;
    void deactivate() override;
    void finish(bool won) override;
    virtual void done(bool won);
    virtual void setStartParams() {}  // the values a round starts from
    int stateValue() const final { return isOver() ? DefsGame::GAME_CLOSING : phaseValue(); }

    int hintCounter = 0;  // wins so far, up to the two after which the hint is no longer shown
    Panel* hintPanel = nullptr;
    std::string instruction = "Empty";

protected:
    // Every frame until the starting tap (and in the frame the board closes), for boards that move first.
    virtual void waiting() {}
    // Once, in the frame of the starting tap, before its first play().
    virtual void onStart() {}
    // Every frame from the starting tap on, also after `done` while the board closes: check isOver().
    virtual void play() {}
    // The game's own phase, as the trace shows it: 1 while it has none of its own.
    virtual int phaseValue() const { return DefsGame::GAME_START; }

    bool isOver() const { return state == DefsGame::GAME_CLOSING; }

    // The looping hint animation shown until the mini-game has been won twice; faded out by the base.
    void addHint(const std::string& symbol, double px, double py, DisplayObject* layer = nullptr);

    Sound* sndYes;
    Sound* sndNo;

private:
    void waitForTheStartingTap();
    void removeHint();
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
