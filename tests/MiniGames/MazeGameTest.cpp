/*
 * Plays the maze minigame through a harness that steps frames, feeds pointer input and supplies
 * scripted random draws, so most tests run on one known maze. A test sets the level, activates the
 * game, steps 31 frames, scripts the draws and then taps; the maze is built from those draws on
 * the tap's frame. Two coordinate systems are in play: the maze array counts its border, while the
 * grid has no column for the side walls, so maze cell (mx, my) is grid cell (mx - 1, my + 1) and
 * the start (1, 1) shows at (0, 2). The last tests use seeded mazes and the instruction text
 * instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/gui/Label.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/GridCell.h"
#include "game/core/TimeBar.h"
#include "game/minigames/Maze/MazeGame.h"
#include "game/minigames/Sleep/SleepGame.h"
#include "GameHarness.h"

namespace {
constexpr int CARVING_DRAWS = 34;  // one per carved cell after the start

// What the carving makes when every draw is 0: always the first open way (right, left, up, down), a
// serpentine from the top left to the bottom right, where the coin lies. Maze cells; '#' wall, '$' coin.
constexpr std::array<std::string_view, MazeGame::MAZE_HEIGHT> SERPENTINE{
    "###########", "#.........#", "#########.#", "#.........#", "#.#########",
    "#.........#", "#########.#", "#.........#", "#.#########", "#.........#",
    "#########.#", "#.........#", "#.#########", "#........$#", "###########",
};

using Spot = std::pair<int, int>;

// The draws that build the serpentine: zeros for the carving, then one per wall, column by column, where
// 0.95 (red at level 1) for the grid cells in `red`.
std::vector<double> serpentineDraws(const std::set<Spot>& red = {}) {
    // The order of the draws matters: the carving takes the first 34, so one zero too many or too
    // few would shift each wall's value onto a different wall.
    std::vector<double> draws(CARVING_DRAWS, 0.0);
    // Columns form the outer loop to match the order in which walls draw. Border walls take a draw
    // too, although the side columns have no grid cell. For example, red cell (0, 3) is matched at
    // maze cell (1, 2).
    for (int mx = 0; mx < MazeGame::MAZE_WIDTH; ++mx)
        for (int my = 0; my < MazeGame::MAZE_HEIGHT; ++my)
            if (SERPENTINE[size_t(my)][size_t(mx)] == '#')
                draws.push_back(red.count({mx - 1, my + 1}) ? 0.95 : 0.0);
    return draws;
}

// The level is set before activation, and the script is loaded only after the 31 frames, so
// nothing drawn earlier can use it up.
MazeGame* start(GameHarness& game, int level, const std::vector<double>& draws) {
    game.ctx().run.level = level;
    game.activateState<MazeGame>();
    game.step(31);
    game.random().script(draws);  // the maze is drawn on the frame of the starting tap
    game.tap(180, 320);
    return game.active<MazeGame>();
}

// True after a win as well as a loss; isWon tells the two apart.
bool over(const MazeGame& m) { return m.stateValue() == DefsGame::GAME_CLOSING; }

// Holds the pointer on each cell in turn for one frame.
void drag(GameHarness& game, const std::vector<Spot>& cells) {
    // Only the first cell is a press. The rest are moves of the same held pointer, which is never
    // released here, so a caller that needs it up must release it. x * 40 + 20 is the middle of a
    // 40-wide cell: column 6 gives 260.
    bool first = true;
    for (auto [x, y] : cells) {
        if (first)
            game.press(x * 40 + 20, y * 40 + 20);
        else
            game.move(x * 40 + 20, y * 40 + 20);
        first = false;
        game.step();
    }
}

// Counts over the harness's whole history, so expected numbers add up within a test.
int plays(GameHarness& game, const std::string& name) {
    const auto p = game.audio().played();
    return int(std::count(p.begin(), p.end(), name));
}
}  // namespace

// Goes through the steps of start() by hand, since the field is also checked before the tap.
TEST(MazeGame, BuildsTheMazeOnTheStartingTap) {
    GameHarness game;
    game.ctx().run.level = 1;
    game.activateState<MazeGame>();
    game.step(31);
    EXPECT_FALSE(game.creature().visible);
    for (int x = 0; x < 9; ++x)  // the plain checkerboard
        EXPECT_DOUBLE_EQ(game.cell(x, 3).targetColor.red, (x + 3) % 2 == 0 ? 0 : 0.06);
    game.random().script(serpentineDraws());
    game.tap(180, 320);
    MazeGame* m = game.active<MazeGame>();
    for (int my = 0; my < MazeGame::MAZE_HEIGHT; ++my)
        for (int mx = 0; mx < MazeGame::MAZE_WIDTH; ++mx) {
            const char c = SERPENTINE[size_t(my)][size_t(mx)];
            const int want = c == '#' ? MazeGame::WALL : c == '$' ? MazeGame::COIN : MazeGame::PASSAGE;
            // The maze is indexed column first, the serpentine's strings row first.
            EXPECT_EQ(m->maze[size_t(mx)][size_t(my)], want) << mx << "," << my;
            const int x = mx - 1, y = my + 1;
            // Maze columns 0 and 10 are the side walls and have no grid cell to look at.
            if (x < 0 || x > 8) continue;
            const double red = c == '#' ? 0.9 : c == '$' ? 1 : ((x + y) % 2 == 0 ? 0.1 : 0);
            EXPECT_DOUBLE_EQ(game.cell(x, y).targetColor.red, red) << x << "," << y;
        }
    EXPECT_DOUBLE_EQ(game.cell(8, 14).targetColor.green, 1);
    EXPECT_TRUE(game.cell(8, 14).isGlowOnScreen());
    EXPECT_FALSE(game.cell(8, 14).isGlowHide);
    EXPECT_TRUE(game.creature().visible);
    EXPECT_EQ(std::make_pair(game.creature().currentX, game.creature().currentY), std::make_pair(0, 2));
    EXPECT_DOUBLE_EQ(game.ctx().timeBar.value, 0.99999);
}

TEST(MazeGame, SlidingAlongTheSerpentineReachesTheCoin) {
    GameHarness game;
    MazeGame* m = start(game, 1, serpentineDraws());
    std::vector<Spot> path;
    // Corridors lie on the even grid rows. Rows 2, 6, 10 and 14 are walked to the right, the
    // others to the left, so the path starts (8, 2), (8, 4), (0, 4), (0, 6) and ends on the coin
    // at (8, 14). Each entry is a whole straight run made in one frame.
    for (int y = 2; y <= 14; y += 2) {
        const bool rightward = y % 4 == 2;
        if (y > 2) path.push_back({rightward ? 0 : 8, y});  // down the connector
        path.push_back({rightward ? 8 : 0, y});
    }
    drag(game, path);
    EXPECT_TRUE(over(*m));
    EXPECT_TRUE(m->isWon);
    EXPECT_EQ(std::make_pair(game.creature().currentX, game.creature().currentY), std::make_pair(8, 14));
}

TEST(MazeGame, MovesOnlyAlongOpenStraightWays) {
    struct Case {
        const char* what;
        std::set<Spot> red;
        std::vector<Spot> holds;
        Spot end;
        bool lost;
    };
    // The creature starts at (0, 2) with a wall below it at (0, 3). A red cell blocks the way to
    // what lies behind it just as a plain wall does, but it can be entered as the target itself,
    // and that loses.
    const std::vector<Case> cases{
        {"a wall as target", {}, {{0, 3}}, {0, 2}, false},
        {"a target beyond a wall", {}, {{0, 4}}, {0, 2}, false},
        {"a target behind a red cell", {{0, 3}}, {{0, 4}}, {0, 2}, false},
        {"a red cell as target", {{0, 3}}, {{0, 3}}, {0, 3}, true},
        {"off the row and column", {}, {{8, 4}}, {0, 2}, false},
        {"around the corner", {}, {{8, 2}, {8, 4}}, {8, 4}, false},
        {"along the row, stopping short", {}, {{5, 2}}, {5, 2}, false},
    };
    for (const Case& c : cases) {
        GameHarness game;
        MazeGame* m = start(game, 1, serpentineDraws(c.red));
        drag(game, c.holds);
        EXPECT_EQ(std::make_pair(game.creature().currentX, game.creature().currentY), c.end) << c.what;
        EXPECT_EQ(over(*m), c.lost) << c.what;
        if (c.lost) {
            EXPECT_FALSE(m->isWon) << c.what;
        }
    }
}

TEST(MazeGame, ShareOfRedWallsGrowsWithLevel) {
    // Every wall draws 0.35: plain at level 1 (threshold 0.9), red at level 7 (threshold 0.3).
    for (const auto& [level, lost] : {std::pair{1, false}, std::pair{7, true}}) {
        GameHarness game;
        std::vector<double> draws(CARVING_DRAWS, 0.0);
        // The serpentine has 96 walls, so 200 values are enough for each of them to draw 0.35.
        draws.resize(draws.size() + 200, 0.35);
        MazeGame* m = start(game, level, draws);
        // Maze cell (1, 2) is the wall right under the start, grid cell (0, 3), which the drag
        // below then aims at.
        EXPECT_EQ(m->maze[1][2], lost ? MazeGame::DANGER : MazeGame::WALL) << level;
        EXPECT_DOUBLE_EQ(game.cell(0, 3).targetColor.green, lost ? 0 : 0.9) << level;
        drag(game, {{0, 3}});
        EXPECT_EQ(over(*m), lost) << level;
        EXPECT_EQ(game.creature().currentY, lost ? 3 : 2) << level;
    }
}

TEST(MazeGame, TheBarRunsOutAfter1000Frames) {
    GameHarness game;
    MazeGame* m = start(game, 1, serpentineDraws());
    EXPECT_EQ(game.stepUntil([&] { return over(*m); }, 2000), 1000);
    EXPECT_FALSE(m->isWon);
    EXPECT_EQ(game.audio().played().back(), "sfx_no");
}

TEST(MazeGame, AFingerHeldFromTheStartingTapMovesOnTheNextFrame) {
    GameHarness game;
    game.ctx().run.level = 1;
    game.activateState<MazeGame>();
    game.step(31);
    game.random().script(serpentineDraws());
    // Pressed and held rather than tapped: the first frame only starts the game and leaves the
    // creature at column 0, and the second takes the same press as a move.
    game.press(6 * 40 + 20, 2 * 40 + 20);
    game.step();
    EXPECT_EQ(game.creature().currentX, 0);
    game.step();
    EXPECT_EQ(game.creature().currentX, 6);
    // The trail brightens toward the right: 0.2 + k / 6 for k = 0..5, less one fade step.
    EXPECT_NEAR(game.color(3, 2).red, 0.2 + 3.0 / 6 - 0.033, 1e-9);
    // For k = 5 the sum is 0.2 + 5 / 6 = 1.03, so the expected value is capped at 1 before the
    // fade step.
    EXPECT_NEAR(game.color(5, 2).red, 1 - 0.033, 1e-9);
    EXPECT_LT(game.color(6, 2).red, 0.1);  // the target itself is not lit
}

TEST(MazeGame, OneStepSoundAtATime) {
    GameHarness game;
    start(game, 1, serpentineDraws());
    drag(game, {{0, 2}});
    EXPECT_EQ(plays(game, "sfx_ThimblesMove"), 0);  // holding on its own cell
    // Two moves on successive frames: the second comes while the first one's sound is still
    // playing, so the creature moves but the count stays at 1.
    game.move(1 * 40 + 20, 2 * 40 + 20);
    game.step();
    game.move(2 * 40 + 20, 2 * 40 + 20);
    game.step();
    EXPECT_EQ(game.creature().currentX, 2);
    EXPECT_EQ(plays(game, "sfx_ThimblesMove"), 1);
    game.step(10);  // the step sound has ended
    game.move(3 * 40 + 20, 2 * 40 + 20);
    game.step();
    EXPECT_EQ(plays(game, "sfx_ThimblesMove"), 2);
    // Leaving mid-sound: nothing listens any more, and the next maze starts with a free step sound.
    game.release(3 * 40 + 20, 2 * 40 + 20);
    // Switches to another game right after a step, with that step's sound just begun.
    game.activateState<SleepGame>();
    game.step(20);
    MazeGame* m = start(game, 1, serpentineDraws());
    EXPECT_TRUE(m->isSndStepStop);
    drag(game, {{4, 2}});
    EXPECT_EQ(game.creature().currentX, 4);
    // Four cells in one slide make one sound, which brings the total to 3.
    EXPECT_EQ(plays(game, "sfx_ThimblesMove"), 3);
}

TEST(MazeGame, RandomMazesSpanAllRoomsWithTheCoinFarthestAway) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        GameHarness::Options options;
        options.seed = seed;
        GameHarness game(options);
        game.ctx().run.level = 1;
        game.startMiniGame<MazeGame>();
        const auto& maze = game.active<MazeGame>()->maze;
        // Distances over passages from the start, counting the coin's cell as open.
        std::array<std::array<int, MazeGame::MAZE_HEIGHT>, MazeGame::MAZE_WIDTH> dist{};
        // -1 marks a cell not yet reached; the zeros from the initialiser would make every cell
        // look visited.
        for (auto& column : dist) column.fill(-1);
        std::vector<Spot> queue{{1, 1}};
        dist[1][1] = 0;
        int farthest = 0, coinDistance = -1, passages = 0;
        // Breadth-first search: the vector is both the queue and the list of reached cells, so it
        // grows during the loop. That is why it is walked by index and each entry is copied out
        // before push_back can move the storage.
        for (size_t i = 0; i < queue.size(); ++i) {
            auto [x, y] = queue[i];
            const int v = maze[size_t(x)][size_t(y)];
            if (v == MazeGame::COIN) coinDistance = dist[size_t(x)][size_t(y)];
            farthest = std::max(farthest, dist[size_t(x)][size_t(y)]);
            for (auto [dx, dy] : {Spot{1, 0}, Spot{-1, 0}, Spot{0, 1}, Spot{0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= MazeGame::MAZE_WIDTH || ny >= MazeGame::MAZE_HEIGHT) continue;
                const int n = maze[size_t(nx)][size_t(ny)];
                if ((n != MazeGame::PASSAGE && n != MazeGame::COIN) || dist[size_t(nx)][size_t(ny)] >= 0)
                    continue;
                dist[size_t(nx)][size_t(ny)] = dist[size_t(x)][size_t(y)] + 1;
                queue.push_back({nx, ny});
            }
        }
        // Rooms sit on odd maze coordinates, 5 across and 7 down; the cells between them are doors
        // or walls.
        for (int x = 1; x <= 9; x += 2)
            for (int y = 1; y <= 13; y += 2) passages += dist[size_t(x)][size_t(y)] >= 0;
        EXPECT_EQ(passages, 35) << "seed " << seed;
        // All 35 rooms being reached through just 34 doors leaves no room for a loop; an extra
        // opening would raise the count above 69.
        EXPECT_EQ(queue.size(), 69u) << "seed " << seed;  // a tree: 35 rooms and 34 doors
        // Another room may be equally far; the coin only has to share the greatest distance.
        EXPECT_EQ(coinDistance, farthest) << "seed " << seed;
    }
}

TEST(MazeGame, TypesItsColouredInstruction) {
    GameHarness game;
    game.activateState<MazeGame>();
    const std::string plain = "Move to the Coin\nand Avoid the Red pixels";
    EXPECT_GT(game.stepUntil([&] { return game.label(plain) != nullptr; }, 400), 0);
    // The label is found by its plain text, while source() still holds the colour tags.
    Label* info = game.label(plain);
    EXPECT_EQ(info->txt->source(),
              "<font color='#ffffff'>Move to the </font><font color='#ffdf00'>Coin</font><font color='#ffffff'>\nand "
              "Avoid the </font><font color='#ff0000'>Red </font><font color='#ffffff'>pixels</font>");
    // Checks the vertical middle of the text, not its top edge.
    EXPECT_NEAR(info->txt->y + info->txt->height() / 2, 57, 1);
}
