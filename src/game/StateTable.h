#pragma once
#include <span>

#include "game/run/StateEntry.h"

// The one table of the game's screens and mini-games: the four screens in the order of ScreenId, then
// the mini-games in the order the run planner draws them. The sequencer, its fairness counters and the
// pool are built from it.
class StateTable {
public:
    static std::span<const StateEntry> all();
};
