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
    musicVolume = 1;
    soundsVolume = 1;
    BACKGROUND = OBJECTS = GUI = nullptr;
    gameState = 0;
}
