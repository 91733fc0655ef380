#include "GameStates.h"

#include "HeroStateDone.h"
#include "HeroStateMenu.h"
#include "HeroStateSleep.h"
// (each mini-game's header is included above this line)

void GameStates::create(std::array<std::unique_ptr<HeroState>, 23>& table) {
    table[0] = std::make_unique<HeroStateMenu>();
    table[3] = std::make_unique<HeroStateDone>();
    table[4] = std::make_unique<HeroStateSleep>();
    // (each mini-game's entry is made above this line, at its index)
}
