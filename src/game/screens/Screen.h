#pragma once
#include "game/run/GameState.h"

// The base of the menu, the shop and the settings screen. Their labels fade in; from 0.5 s on the screen
// takes taps (a press in that first frame only opens it, as a mini-game's starting tap would); a choice
// closes it with a fade, and the sequencer moves on.
class Screen : public GameState {
public:
    using GameState::GameState;

    void update() final;

protected:
    // Every frame until the screen starts closing: what moves on it.
    virtual void animate() {}
    // Every frame it takes taps and has not started closing.
    virtual void interact() {}
    // The labels' fade; `closing` on the way out.
    virtual void showLabels(double alpha, bool closing) = 0;
    virtual double labelsAlpha() const = 0;

    bool isClosing() const { return state == DefsGame::GAME_CLOSING_SOON || state == DefsGame::GAME_CLOSING; }

private:
    void takeTapsAfterDelay();
    bool closeAfterDelay();  // true once the sequencer has moved on
};
