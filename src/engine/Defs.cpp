/*
 * Sets the engine's pointers to null and deletes none of the objects behind them.
 */
#include "engine/Defs.h"

void Defs::reset() {
    actorManager = nullptr;
    bmpAniManager = nullptr;
    main = nullptr;
    gui = nullptr;
    screenGame = nullptr;
    soundEngine = nullptr;
    analytics = nullptr;
    host = nullptr;
    BACKGROUND = OBJECTS = GUI = nullptr;
}
