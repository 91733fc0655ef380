#pragma once
#include <string>
#include <utility>

#include "game/run/GameState.h"

// The base of the menu, the shop, the settings screen and the result screen. Their labels fade in; from
// 0.5 s on the screen takes taps (a press in that first frame only opens it, as a mini-game's starting tap
// would) — the result screen opens at once instead; a choice closes it with a fade, and half a second
// later it reports what was chosen.
class Screen : public GameState {
public:
    // Whether the labels start fading out in the frame the screen closes, or in the frame after.
    enum class FadeOut { WithTheChoice, AfterIt };

    Screen(GameContext& context, std::string name, FadeOut fadeOut = FadeOut::WithTheChoice)
        : GameState(context, std::move(name)), fadeOut_(fadeOut) {}

    void update() final;

protected:
    // Every frame until the screen starts closing: what moves on it.
    virtual void animate() {}
    // Every frame it takes taps and has not started closing; a choice closes it.
    virtual void interact() {}
    // One frame of the labels' fade: in (step > 0) while the screen opens, out (step < 0) while it closes.
    virtual void fadeLabels(double step) = 0;
    // What the screen reports once it has closed.
    virtual Report closed() = 0;

    bool isClosing() const { return state == DefsGame::GAME_CLOSING; }
    // `alpha` one fade step on, holding at full opacity on the way in.
    static double faded(double alpha, double step) { return step > 0 && !(alpha < 1) ? alpha : alpha + step; }

private:
    void takeTapsAfterDelay();

    const FadeOut fadeOut_;
};
