/*
 * Pairs each state id with a mini-game flag and a factory function in a table fixed at compile
 * time. Nothing is constructed until a caller invokes an entry's make, and each call yields a new
 * object that the caller owns. A row's position doubles as the state's index, so the order of the
 * rows matters.
 */
#include "game/run/GameStates.h"

#include <array>

#include "game/minigames/AvoidFallingPixels/AvoidFallingPixelsGame.h"
#include "game/minigames/Cars/CarsGame.h"
#include "game/minigames/CrossRiver/CrossRiverGame.h"
#include "game/minigames/CrossRoad/CrossRoadGame.h"
#include "game/minigames/FindZubo/FindZuboGame.h"
#include "game/minigames/Flappy/FlappyGame.h"
#include "game/minigames/FruitNinja/FruitNinjaGame.h"
#include "game/minigames/JumpToTop/JumpToTopGame.h"
#include "game/minigames/Match2/Match2Game.h"
#include "game/minigames/Maze/MazeGame.h"
#include "game/minigames/Memory/MemoryGame.h"
#include "game/minigames/RememberTheOrder/RememberTheOrderGame.h"
#include "game/minigames/RockBand/RockBandGame.h"
#include "game/minigames/Sleep/SleepGame.h"
#include "game/minigames/Tetris/TetrisGame.h"
#include "game/minigames/TheLine/TheLineGame.h"
#include "game/minigames/Thimbles/ThimblesGame.h"
#include "game/minigames/UpDown/UpDownGame.h"
#include "game/minigames/WhiteTile/WhiteTileGame.h"
#include "game/screens/ShopScreen.h"
#include "game/screens/ResultScreen.h"
#include "game/screens/MenuScreen.h"
#include "game/screens/SettingsScreen.h"

namespace {
// Each instantiation is an ordinary function with the signature of StateEntry::make, which lets
// its address sit in a constexpr table. T must derive from GameState and be constructible from the
// context alone.
template <typename T>
std::unique_ptr<GameState> make(GameContext& ctx) {
    return std::make_unique<T>(ctx);
}

// A new state's row goes at the position of its id, not simply at the end. The flag decides
// whether runs may draw the state as a game.
constexpr auto kTable = std::to_array<StateEntry>({
    {StateId::Menu, false, make<MenuScreen>},
    {StateId::Settings, false, make<SettingsScreen>},
    {StateId::Coins, false, make<ShopScreen>},
    {StateId::Done, false, make<ResultScreen>},
    {StateId::Sleep, true, make<SleepGame>},
    {StateId::Tetris, true, make<TetrisGame>},
    {StateId::CrossRoad, true, make<CrossRoadGame>},
    {StateId::RememberTheOrder, true, make<RememberTheOrderGame>},
    {StateId::Thimbles, true, make<ThimblesGame>},
    {StateId::UpDown, true, make<UpDownGame>},
    {StateId::FindZubo, true, make<FindZuboGame>},
    {StateId::CrossRiver, true, make<CrossRiverGame>},
    {StateId::Memory, true, make<MemoryGame>},
    {StateId::Maze, true, make<MazeGame>},
    {StateId::Flappy, true, make<FlappyGame>},
    {StateId::Match2, true, make<Match2Game>},
    {StateId::JumpToTop, true, make<JumpToTopGame>},
    {StateId::FruitNinja, true, make<FruitNinjaGame>},
    {StateId::WhiteTile, true, make<WhiteTileGame>},
    {StateId::TheLine, true, make<TheLineGame>},
    {StateId::Cars, true, make<CarsGame>},
    {StateId::AvoidFallingPixels, true, make<AvoidFallingPixelsGame>},
    {StateId::RockBand, true, make<RockBandGame>},
});

// Row i must hold the id whose index is i: Menu at 0, Settings at 1, Sleep at 4. Swapping two rows
// makes the loop fail at the first of them.
constexpr bool inIdOrder() {
    for (size_t i = 0; i < kTable.size(); ++i)
        if (indexOf(kTable[i].id) != int(i)) return false;
    return true;
}
// States are looked up by indexOf, so a misplaced row would otherwise build and open the wrong
// state.
static_assert(inIdOrder(), "the table lists the states in the order of their ids");
}  // namespace

// The table has static storage, so the span stays valid for the whole program.
std::span<const StateEntry> GameStates::table() { return kTable; }
