#include "GameStates.h"

#include "HeroStateDone.h"
#include "HeroStateMenu.h"
#include "HeroStateSleep.h"
#include "HeroStateFruitNinja.h"
#include "HeroStateCrossRoad.h"
#include "HeroStateMemory.h"
#include "HeroStateTheLine.h"
#include "HeroStateCrossRiver.h"
#include "HeroStateTetris.h"
// (each mini-game's header is included above this line)

void GameStates::create(std::array<std::unique_ptr<HeroState>, 23>& table) {
    table[0] = std::make_unique<HeroStateMenu>();
    table[3] = std::make_unique<HeroStateDone>();
    table[4] = std::make_unique<HeroStateSleep>();
    table[17] = std::make_unique<HeroStateFruitNinja>();
    table[6] = std::make_unique<HeroStateCrossRoad>();
    table[12] = std::make_unique<HeroStateMemory>();
    table[19] = std::make_unique<HeroStateTheLine>();
    table[11] = std::make_unique<HeroStateCrossRiver>();
    table[5] = std::make_unique<HeroStateTetris>();
    // (each mini-game's entry is made above this line, at its index)
}
