/*
 * Plays the game with seeded random input and stops at the first broken rule. For each frame,
 * play() lets act() choose an input, steps the game, then has check() look at states, run values,
 * cell colours and the draw list. The holding and away flags carry over between frames, so a press
 * is later followed by moves and a release.
 */
#include "SoakPlayer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteList.h"
#include "game/core/DefsGame.h"
#include "game/core/Grid.h"
#include "game/core/GridCell.h"
#include "game/run/Sequencer.h"

void SoakPlayer::play(int frames) {
    for (int f = 0; f < frames && failure_.empty(); ++f) {
        act();
        game_.step();
        check();
        game_.forgetEvents();  // a long soak keeps no history
        game_.audio().forgetCalls();
    }
}

void SoakPlayer::act() {
    // Positions a little beyond the screen on every side, where players' fingers also land.
    const double x = -40 + roll() * 440, y = -40 + roll() * 720;
    // All three rolls are drawn even if no input follows; changing their number or order changes
    // what a seed plays.
    const double r = roll();
    if (holding_) {
        if (--holdFrames_ <= 0 || r < 0.05) {
            game_.release(x, y);
            holding_ = false;
        } else {
            game_.move(x, y);
        }
    } else if (r < 0.08) {
        game_.tap(x, y);  // a tap runs its own frame
    } else if (r < 0.10) {
        game_.press(x, y);
        holding_ = true;
        // A roll of 0.5 gives 1 + 45 = 46 frames.
        holdFrames_ = 1 + int(roll() * 90);
    } else if (r < 0.1015) {
        away_ ? game_.activate() : game_.deactivate();
        away_ = !away_;
    }
}

void SoakPlayer::check() {
    auto fail = [&](const std::string& why) {
        if (failure_.empty()) failure_ = "frame " + std::to_string(game_.frame()) + ": " + why;
    };
    Sequencer& m = game_.manager();
    int active = 0;
    // State i sets bit i of a 32-bit mask, so indexes must stay below 32.
    for (int i = 0; i < m.stateCount(); ++i)
        if (m.state(i) && m.state(i) == m.activeState()) ++active, seenStates_ |= 1u << i;
    if (active != 1) fail("not exactly one active state");
    if (game_.ctx().run.coins < 0) fail("negative coins");
    if (game_.ctx().run.level < 1 || game_.ctx().run.level > 8) fail("level out of 1..8");
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 16; ++y) {
            const Color& c = game_.color(x, y);
            // Written as a negated range test so that NaN fails too.
            for (double v : {c.red, c.green, c.blue})
                if (!(v >= 0 && v <= 1)) fail("cell channel out of 0..1 at " + std::to_string(x) + "," + std::to_string(y));
        }
    const auto& all = game_.ctx().sprites.actorsAll();
    for (Sprite* shown : game_.ctx().sprites.drawArray())
        if (!shown->isVisible || std::find(all.begin(), all.end(), shown) == all.end()) fail("a dead sprite on the draw list");
}

int SoakPlayer::statesSeen() const { return std::popcount(seenStates_); }
