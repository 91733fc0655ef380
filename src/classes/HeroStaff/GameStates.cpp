/*
 * Fills the table of game states, one heap-made object for each of the 23 slots, which the table
 * then owns. The slot number is what identifies a state here, and the statements don't run in slot
 * order, so a state's place in the list says nothing about its index. Called on a table already
 * filled, it replaces each entry, and the old state is destroyed only after its successor has been
 * constructed.
 */
#include "GameStates.h"

#include "HeroStateDone.h"
#include "HeroStateMenu.h"
#include "HeroStateSleep.h"
#include "HeroStateSettings.h"
#include "HeroStateCoins.h"
#include "HeroStateRememberTheOrder.h"
#include "HeroStateFlappy.h"
#include "HeroStateFruitNinja.h"
#include "HeroStateAvoidFallingPixels.h"
#include "HeroStateUpDown.h"
#include "HeroStateCrossRoad.h"
#include "HeroStateRockBand.h"
#include "HeroStateFindZubo.h"
#include "HeroStateMaze.h"
#include "HeroStateJumpToTop.h"
#include "HeroStateMemory.h"
#include "HeroStateTheLine.h"
#include "HeroStateMatch2.h"
#include "HeroStateCrossRiver.h"
#include "HeroStateTetris.h"
#include "HeroStateWhiteTile.h"
#include "HeroStateThimbles.h"
#include "HeroStateCars.h"
// (each mini-game's header is included above this line)

void GameStates::create(std::array<std::unique_ptr<HeroState>, 23>& table) {
    // Indices must stay unique and within 0 to 22: a repeated one would destroy the state made
    // earlier and leave another slot null.
    table[0] = std::make_unique<HeroStateMenu>();
    table[3] = std::make_unique<HeroStateDone>();
    table[4] = std::make_unique<HeroStateSleep>();
    table[1] = std::make_unique<HeroStateSettings>();
    table[2] = std::make_unique<HeroStateCoins>();
    // Constructors run in the order written, so slot 7 is built before slot 5; moving a line
    // changes construction order, not the index.
    table[7] = std::make_unique<HeroStateRememberTheOrder>();
    table[14] = std::make_unique<HeroStateFlappy>();
    table[17] = std::make_unique<HeroStateFruitNinja>();
    table[21] = std::make_unique<HeroStateAvoidFallingPixels>();
    table[9] = std::make_unique<HeroStateUpDown>();
    table[6] = std::make_unique<HeroStateCrossRoad>();
    table[22] = std::make_unique<HeroStateRockBand>();
    table[10] = std::make_unique<HeroStateFindZubo>();
    table[13] = std::make_unique<HeroStateMaze>();
    table[16] = std::make_unique<HeroStateJumpToTop>();
    table[12] = std::make_unique<HeroStateMemory>();
    table[19] = std::make_unique<HeroStateTheLine>();
    table[15] = std::make_unique<HeroStateMatch2>();
    table[11] = std::make_unique<HeroStateCrossRiver>();
    table[5] = std::make_unique<HeroStateTetris>();
    table[18] = std::make_unique<HeroStateWhiteTile>();
    table[8] = std::make_unique<HeroStateThimbles>();
    table[20] = std::make_unique<HeroStateCars>();
    // (each mini-game's entry is made above this line, at its index)
}
