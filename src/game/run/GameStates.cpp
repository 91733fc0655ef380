#include "game/run/GameStates.h"

#include <array>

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

namespace {
template <typename T>
std::unique_ptr<HeroState> make(GameContext& ctx) {
    return std::make_unique<T>(ctx);
}

constexpr auto kTable = std::to_array<StateEntry>({
    {StateId::Menu, false, make<HeroStateMenu>},
    {StateId::Settings, false, make<HeroStateSettings>},
    {StateId::Coins, false, make<HeroStateCoins>},
    {StateId::Done, false, make<HeroStateDone>},
    {StateId::Sleep, true, make<HeroStateSleep>},
    {StateId::Tetris, true, make<HeroStateTetris>},
    {StateId::CrossRoad, true, make<HeroStateCrossRoad>},
    {StateId::RememberTheOrder, true, make<HeroStateRememberTheOrder>},
    {StateId::Thimbles, true, make<HeroStateThimbles>},
    {StateId::UpDown, true, make<HeroStateUpDown>},
    {StateId::FindZubo, true, make<HeroStateFindZubo>},
    {StateId::CrossRiver, true, make<HeroStateCrossRiver>},
    {StateId::Memory, true, make<HeroStateMemory>},
    {StateId::Maze, true, make<HeroStateMaze>},
    {StateId::Flappy, true, make<HeroStateFlappy>},
    {StateId::Match2, true, make<HeroStateMatch2>},
    {StateId::JumpToTop, true, make<HeroStateJumpToTop>},
    {StateId::FruitNinja, true, make<HeroStateFruitNinja>},
    {StateId::WhiteTile, true, make<HeroStateWhiteTile>},
    {StateId::TheLine, true, make<HeroStateTheLine>},
    {StateId::Cars, true, make<HeroStateCars>},
    {StateId::AvoidFallingPixels, true, make<HeroStateAvoidFallingPixels>},
    {StateId::RockBand, true, make<HeroStateRockBand>},
});

constexpr bool inIdOrder() {
    for (size_t i = 0; i < kTable.size(); ++i)
        if (indexOf(kTable[i].id) != int(i)) return false;
    return true;
}
static_assert(inIdOrder(), "the table lists the states in the order of their ids");
}  // namespace

std::span<const StateEntry> GameStates::table() { return kTable; }
