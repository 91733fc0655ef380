#pragma once
#include "engine/EngineContext.h"
#include "game/core/GridSize.h"

// Where the falling things of the lane games come in: one every third step, in a random column, never the
// same one twice running.
class DropColumns {
public:
    // Whether this step brings a new one; the first step after a reset does.
    bool due() {
        if (++counterUpdate < 3) return false;
        counterUpdate = 0;
        return true;
    }
    // The column of the new one: one column on from a repeat, or the creature's when that is off the grid.
    int next(const EngineContext& ctx, int creatureColumn) {
        int column = ctx.randomRound(kGridColumns - 1);
        if (column == lastIDX) ++column;
        if (column >= kGridColumns) column = creatureColumn;
        lastIDX = column;
        return column;
    }

    int counterUpdate = 3;
    int lastIDX = -1;
};
