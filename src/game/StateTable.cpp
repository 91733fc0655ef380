/*
 * Pairs screen and mini-game classes with the names of the sounds and pictures they use and hands
 * the pairs out as one fixed list. The list is built on the first call, and later calls return a
 * view of the same storage. Names that two classes have in common sit in shared lists, used as
 * they are or extended for one entry. An entry's position carries meaning, so its place is as much
 * data as its names.
 */
#include "game/StateTable.h"

#include <utility>
#include <vector>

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
#include "game/screens/MenuScreen.h"
#include "game/screens/ResultScreen.h"
#include "game/screens/SettingsScreen.h"
#include "game/screens/ShopScreen.h"

namespace {
// Takes the shared list by value, so the caller's constant stays as it is and only the copy grows.
// For AvoidFallingPixelsGame the three names of kLane and three of its own give six, the shared
// ones first.
std::vector<std::string> with(std::vector<std::string> shared, const std::vector<std::string>& own) {
    shared.insert(shared.end(), own.begin(), own.end());
    return shared;
}
}  // namespace

// The statics are made once, on the first call and in the order written, so the shared lists must
// stay above the table that reads them.
std::span<const StateEntry> StateTable::all() {
    // The lane games' and the crossings' shared parts load these.
    static const std::vector<std::string> kLane = {"sfx_loop3", "sfx_selectFace", "gfx_HintTouchButtons2"};
    static const std::vector<std::string> kCrossing = {"sfx_loop5", "sfx_frogJump", "gfx_HintTouch"};
    // The screens take positions 0 to 3, so SleepGame is at 4 and RockBandGame, the last, at 22.
    // An entry put in the middle shifts all those after it.
    static const std::vector<StateEntry> table = {
        StateEntry::screen<MenuScreen>({"sfx_yes"}),
        StateEntry::screen<SettingsScreen>({"sfx_selectFace"}),
        StateEntry::screen<ShopScreen>({"sfx_selectFace", "sfx_slideFace", "sfx_no"}),  // its previews: the faces
        StateEntry::screen<ResultScreen>(
            {"sfx_win", "sfx_lose", "sfx_action1", "sfx_action4", "sfx_action6", "sfx_no", "sfx_loop1"}),
        StateEntry::miniGame<SleepGame>({"sfx_loop1"}),
        StateEntry::miniGame<TetrisGame>({"sfx_loop2", "sfx_erasingBlock"}),
        StateEntry::miniGame<CrossRoadGame>(kCrossing),
        StateEntry::miniGame<RememberTheOrderGame>({"sfx_loop6", "sfx_selectFace"}),
        StateEntry::miniGame<ThimblesGame>({"sfx_loop7", "sfx_ThimblesMove", "gfx_HintTouch"}),
        StateEntry::miniGame<UpDownGame>({"sfx_loop3", "sfx_selectFace", "gfx_HintTouch"}),
        StateEntry::miniGame<FindZuboGame>({"sfx_loop7", "sfx_action8", "gfx_HintTouch"}),
        StateEntry::miniGame<CrossRiverGame>(kCrossing),
        StateEntry::miniGame<MemoryGame>({"sfx_loop6"}),
        StateEntry::miniGame<MazeGame>({"sfx_loop8", "sfx_ThimblesMove"}),
        StateEntry::miniGame<FlappyGame>({"sfx_loop6", "sfx_flappyJump", "sfx_flappyOk", "gfx_HintTouch"}),
        StateEntry::miniGame<Match2Game>({"sfx_loop2", "sfx_erasingBlock"}),
        StateEntry::miniGame<JumpToTopGame>({"sfx_loop4", "sfx_flappyJump", "sfx_flappyOk"}),
        StateEntry::miniGame<FruitNinjaGame>({"sfx_loop8", "sfx_ninja1", "sfx_ninja2", "sfx_ninja3", "sfx_ninja4"}),
        StateEntry::miniGame<WhiteTileGame>(
            {"sfx_loop4", "sfx_Gblock1b", "sfx_Gblock2b", "sfx_Gblock3b", "gfx_HintTouch"}),
        StateEntry::miniGame<TheLineGame>(kLane),
        StateEntry::miniGame<CarsGame>(kLane),
        StateEntry::miniGame<AvoidFallingPixelsGame>(with(kLane, {"sfx_blockDrop1", "sfx_blockDrop2", "sfx_blockDrop3"})),
        StateEntry::miniGame<RockBandGame>({"sfx_loop2", "sfx_Gblock1a", "sfx_Gblock2a", "sfx_Gblock3a"}),
    };
    // The span owns nothing; it stays valid because the table is static and lives until the
    // program ends.
    return table;
}
