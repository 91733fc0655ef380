#include "game/run/GameStates.h"

#include "game/minigames/AvoidFallingPixels/HeroStateAvoidFallingPixels.h"
#include "game/minigames/Cars/HeroStateCars.h"
#include "game/minigames/CrossRiver/HeroStateCrossRiver.h"
#include "game/minigames/CrossRoad/HeroStateCrossRoad.h"
#include "game/minigames/FindZubo/HeroStateFindZubo.h"
#include "game/minigames/Flappy/HeroStateFlappy.h"
#include "game/minigames/FruitNinja/HeroStateFruitNinja.h"
#include "game/minigames/JumpToTop/HeroStateJumpToTop.h"
#include "game/minigames/Match2/HeroStateMatch2.h"
#include "game/minigames/Maze/HeroStateMaze.h"
#include "game/minigames/Memory/HeroStateMemory.h"
#include "game/minigames/RememberTheOrder/HeroStateRememberTheOrder.h"
#include "game/minigames/RockBand/HeroStateRockBand.h"
#include "game/minigames/Sleep/HeroStateSleep.h"
#include "game/minigames/Tetris/HeroStateTetris.h"
#include "game/minigames/TheLine/HeroStateTheLine.h"
#include "game/minigames/Thimbles/HeroStateThimbles.h"
#include "game/minigames/UpDown/HeroStateUpDown.h"
#include "game/minigames/WhiteTile/HeroStateWhiteTile.h"
#include "game/screens/HeroStateCoins.h"
#include "game/screens/HeroStateDone.h"
#include "game/screens/HeroStateMenu.h"
#include "game/screens/HeroStateSettings.h"
// (each mini-game's header is included above this line)

void GameStates::create(std::array<std::unique_ptr<HeroState>, 23>& table) {
    table[0] = std::make_unique<HeroStateMenu>();
    table[3] = std::make_unique<HeroStateDone>();
    table[4] = std::make_unique<HeroStateSleep>();
    table[1] = std::make_unique<HeroStateSettings>();
    table[2] = std::make_unique<HeroStateCoins>();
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
