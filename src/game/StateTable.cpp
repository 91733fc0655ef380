#include "game/StateTable.h"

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
template <typename T>
std::unique_ptr<GameState> make(GameContext& ctx) {
    return std::make_unique<T>(ctx);
}

constexpr auto kTable = std::to_array<StateEntry>({
    {false, make<MenuScreen>},
    {false, make<SettingsScreen>},
    {false, make<ShopScreen>},
    {false, make<ResultScreen>},
    {true, make<SleepGame>},
    {true, make<TetrisGame>},
    {true, make<CrossRoadGame>},
    {true, make<RememberTheOrderGame>},
    {true, make<ThimblesGame>},
    {true, make<UpDownGame>},
    {true, make<FindZuboGame>},
    {true, make<CrossRiverGame>},
    {true, make<MemoryGame>},
    {true, make<MazeGame>},
    {true, make<FlappyGame>},
    {true, make<Match2Game>},
    {true, make<JumpToTopGame>},
    {true, make<FruitNinjaGame>},
    {true, make<WhiteTileGame>},
    {true, make<TheLineGame>},
    {true, make<CarsGame>},
    {true, make<AvoidFallingPixelsGame>},
    {true, make<RockBandGame>},
});

}  // namespace

std::span<const StateEntry> StateTable::all() { return kTable; }
