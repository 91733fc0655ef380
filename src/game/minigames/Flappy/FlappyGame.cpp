/*
 * Runs one round of a side-scrolling dodge game on the cell grid. Each frame play() applies
 * gravity and taps to flappySpeedY and flappyY, derives the creature's row from them and ends the
 * round on a red row or a wall. At longer intervals it calls scrollStep(), which shifts the maze
 * array one column left, counts passed walls towards the bar and brings in new ones. Both paths
 * test creatureY against the same maze, so the array is shifted before it is tested and drawn.
 */
#include "game/minigames/Flappy/FlappyGame.h"

#include <algorithm>
#include <cmath>

#include "engine/Defs.h"
#include "engine/Pointer.h"
#include "engine/SoundEngine.h"
#include "game/core/Creature.h"
#include "game/core/Grid.h"
#include "game/core/Overlay.h"
#include "game/core/TimeBar.h"

namespace {
constexpr int TOP_WALL = 1;                  // the red rows the creature must not touch
constexpr int BOTTOM_WALL = kGridRows - 1;
constexpr int RIGHT_COLUMN = kGridColumns - 1;  // where new walls come in
constexpr Checkerboard kBoard{0.04, 0};
}  // namespace

FlappyGame::FlappyGame(GameContext& context) : MiniGame(context, "HeroStateFlappy") {
    instruction = "Flappy Zubo\nAvoid the walls";
    sndJump = ctx.sound.createSound("sfx_flappyJump");
    sndOk = ctx.sound.createSound("sfx_flappyOk");
}

void FlappyGame::onActivate(Report) {
    ctx.sound.loadGameMusic("sfx_loop6");
    ctx.sound.fadeInGameMusic();
    ctx.creature.show(true);
    ctx.overlay.setTextAfterFade(instruction, Overlay::Point{180, 120});
    const int level = ctx.run.level;
    delayMazeMove = 0.67 - 0.071 * level;
    delayMazeNewWall = 4.9 - 0.3 * level;
    // Must follow the two delays, because it copies delayMazeNewWall into the wall timer.
    setStartParams();
    addHint("gfx_HintTouch", 180, 200);
}

void FlappyGame::setStartParams() {
    for (int x = 0; x < kGridColumns; ++x) {
        ctx.grid.setCellTargetColor(x, TOP_WALL, 1, 0, 0);
        ctx.grid.setCellTargetColor(x, BOTTOM_WALL, 1, 0, 0);
    }
    flappySpeedY = 0;
    flappyLastIDY = 7;
    creatureY = 7;
    flappyY = 300;
    ctx.creature.setPosition(COLUMN, 7);
    ctx.timeBar.set(0);
    timerMazeMove = 0;
    timerMazeNewWall = delayMazeNewWall;  // the first scroll step brings the first wall
    mazeInit();
    mazeDraw(true);
}

void FlappyGame::onStart() { ctx.creature.fadesToTarget = false; }

void FlappyGame::play() {
    if (isOver()) return;
    // Falling at 4, a tap leaves -16; a second tap on the next frame gives -16 + 1 - 20 = -35,
    // which this clamp cuts back to -20 a frame later.
    flappySpeedY = std::clamp(flappySpeedY + flappyGravity, flappyPower, MAX_FALL_SPEED);
    // The press comes after the clamp, so taps on successive frames stack.
    if (ctx.pointer.leftDown) {
        flappySpeedY += flappyPower;
        ctx.sound.playSound(sndJump);
    }
    flappyY += flappySpeedY;
    creatureY = int(std::floor(flappyY / kCellSize + 0.5));
    if (creatureY <= TOP_WALL || creatureY >= BOTTOM_WALL) {
        ctx.creature.setPosition(COLUMN, creatureY);
        done(false);
        return;
    }
    // A wall can meet the creature in two ways: the creature changes row, tested here, or the maze
    // scrolls, tested in scrollStep(). Frames with neither need no test.
    if (creatureY != flappyLastIDY) {
        flappyLastIDY = creatureY;
        ctx.creature.setPosition(COLUMN, creatureY);
        if (mazeCheckCollision(COLUMN, creatureY) < 0) {
            done(false);
            return;
        }
        lightRow(creatureY);
    }
    timerMazeMove += Defs::timeStep;
    if (timerMazeMove >= delayMazeMove) scrollStep();
}

void FlappyGame::scrollStep() {
    if (mazeMoveWalls()) {
        done(true);
        return;
    }
    if (mazeCheckCollision(COLUMN, creatureY) < 0) {
        done(false);
        return;
    }
    // New walls are timed in whole scroll steps, by the time those steps took.
    timerMazeNewWall += timerMazeMove;
    // With steps of 0.67 and a delay of 4.9 at level 0, seven steps make 4.69 and the eighth
    // brings the wall.
    if (timerMazeNewWall >= delayMazeNewWall) {
        timerMazeNewWall = 0;
        mazeCreateWall();
    }
    mazeDraw(false);
    // Cleared last, since the wall timer above still needs the time this step took.
    timerMazeMove = 0;
}

void FlappyGame::mazeInit() {
    for (auto& column : maze) column.fill(0);
    moveCoeff = 0;
}

void FlappyGame::mazeCreateWall() {
    const int gap = ctx.randomRound(8);
    // Gap 0 opens rows 2 to 6 and gap 8 opens rows 10 to 14, so the opening stays between the red
    // rows 1 and 15.
    for (int y = 0; y < kGridRows; ++y) maze[RIGHT_COLUMN][size_t(y)] = (y >= 2 + gap && y <= 6 + gap) ? 0 : 1;
}

bool FlappyGame::mazeMoveWalls() {
    ++moveCoeff;
    for (size_t x = 0; x + 1 < maze.size(); ++x) maze[x] = maze[x + 1];
    maze[RIGHT_COLUMN].fill(0);
    // A wall now in column 1 stood in the creature's column one step ago. It moves on at the next
    // step, so it counts exactly once.
    if (maze[COLUMN - 1][0] != 1) return false;  // every wall has a cell in row 0
    ctx.timeBar.add(0.26 - 0.01 * ctx.run.level);
    if (ctx.timeBar.value == 1) return true;
    ctx.sound.playSound(sndOk);
    return false;
}

int FlappyGame::mazeCheckCollision(int x, int y) const {
    if (!Grid::isInside(x, y)) return 0;
    return maze[size_t(x)][size_t(y)] == 1 ? -1 : 0;
}

void FlappyGame::mazeDraw(bool first) {
    Grid& grid = ctx.grid;
    for (int x = 0; x < kGridColumns; ++x)
        for (int y = TOP_WALL + 1; y < BOTTOM_WALL; ++y) {
            Color c(1, 0, 0);
            if (maze[size_t(x)][size_t(y)] != 1) {
                const double g = kBoard.grey(x, y, moveCoeff);
                c = Color(g, g, g);
            }
            grid.setCellTargetColor(x, y, c.red, c.green, c.blue);
            // The first draw sets only targets, so the picture fades in; later steps set both, so
            // that walls move a whole cell at once.
            if (!first) grid.setColor(x, y, c.red, c.green, c.blue);
        }
}

void FlappyGame::lightRow(int row) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const double g = dx == 0 && dy == 0 ? 0.75 : (dx == 0 || dy == 0 ? 0.08 : 0.05);
            ctx.grid.addColor(COLUMN + dx, row + dy, g, g, g);
        }
}
