/*
 * Plays the maze round on the grid. The first frame of play carves the maze and places the coin;
 * from then on the creature follows the held pointer along straight open stretches until it meets
 * the coin or a red cell, or the time bar runs out. The maze array is the rule book for movement,
 * and the grid only shows it, shifted by the memFieldStart offsets. Generation is a fixed chain in
 * which each stage reads what the one before left in the array, and the longest-way search ends
 * only because the carved passages have no loops.
 */
#include "game/minigames/Maze/MazeGame.h"

#include <algorithm>
#include <cmath>

#include "engine/Pointer.h"
#include "engine/SoundEngine.h"
#include "game/core/Creature.h"
#include "game/core/Grid.h"
#include "game/core/Overlay.h"
#include "game/core/TimeBar.h"

namespace {
constexpr Checkerboard kPassage{0.1, 0};  // darker than the open field, so the white walls stand out

// `a` only when it is strictly longer.
const MazeGame::Way& longer(const MazeGame::Way& a, const MazeGame::Way& b) {
    // The result refers to one of the arguments and is valid only as long as they are, so callers
    // copy it before their expression ends.
    return a.size() > b.size() ? a : b;
}

// Of equally long ways the second beats the first, and the third beats neither.
MazeGame::Way longest(const MazeGame::Way& a, const MazeGame::Way& b, const MazeGame::Way& c) {
    return longer(c, longer(a, b));
}

// rest is taken by value, so the branch that was passed in stays as it was. The cells end up in
// walking order, start first.
MazeGame::Way prepend(MazeGame::Cell c, MazeGame::Way rest) {
    rest.insert(rest.begin(), c);
    return rest;
}
}  // namespace

MazeGame::MazeGame(GameContext& context) : PhasedMiniGame(context, "HeroStateMaze") {
    instruction = std::string("<font color='#ffffff'>Move to the </font>") + "<font color='#ffdf00'>Coin</font>" +
               "<font color='#ffffff'>\nand Avoid the </font>" + "<font color='#ff0000'>Red </font>" +
               "<font color='#ffffff'>pixels</font>";
    sndStep = ctx.sound.createSound("sfx_ThimblesMove");
}

MazeGame::~MazeGame() {
    // The lambda set in playStep holds this; a channel that outlives the game would otherwise call
    // into freed memory.
    if (channelSndStep) channelSndStep->onComplete = nullptr;
}

void MazeGame::onActivate(Report) {
    phase = Phase::Start;
    ctx.sound.loadGameMusic("sfx_loop8");
    ctx.sound.fadeInGameMusic();
    // Higher levels lower the threshold and so redden more walls: 0.9 at level 1, 0.5 at level 5,
    // where about half of them turn.
    dangerCoeff = 1 - 0.1 * ctx.run.level;
    DefsGame::drawBackground(ctx.grid);
    ctx.overlay.setTextAfterFade(instruction, Overlay::Point{180, 57});
    channelSndStep.reset();
    // onDeactivate drops the end-of-sound handler, so a step cut short would leave this false and
    // block later step sounds.
    isSndStepStop = true;
}

void MazeGame::onDeactivate() {
    // The step sound plays out, but nobody listens for its end any more.
    if (channelSndStep) channelSndStep->onComplete = nullptr;
    channelSndStep.reset();
}

void MazeGame::onStart() { ctx.creature.fadesToTarget = true; }

void MazeGame::play() {
    if (isOver()) return;
    if (phase == Phase::Start) {
        setStartParams();
        phase = Phase::Move;
        return;
    }
    moveTowardPointer();
}

void MazeGame::setStartParams() {
    creatureX = 0;
    // Grid cell (0, 2) is maze cell (0 + 1, 2 - 1) = (1, 1), the same cell that mazeSetPlayer gets
    // below. The two must agree, or the creature would not stand where the carving began.
    creatureY = 2;
    ctx.creature.show(true);
    ctx.creature.setPosition(creatureX, creatureY);
    mazeSetPlayer(1, 1);
    mazeGenerate();
    ctx.timeBar.set(0.99999);
}

void MazeGame::moveTowardPointer() {
    if (ctx.pointer.left) {
        const int cx = Grid::columnAt(ctx.pointer.x);
        const int cy = Grid::rowAt(ctx.pointer.y);
        // The order of the tests matters: inMaze guards the array reads in isWayOpen, which in
        // turn expects a target in the creature's row or column.
        if (inMaze(toMaze(cx, cy)) && (cx == creatureX || cy == creatureY) && isWayOpen(cx, cy)) {
            if ((cx != creatureX || cy != creatureY) && isSndStepStop) playStep();
            // Needs the old creatureX and creatureY, so it comes before they are updated.
            drawTrail(cx, cy);
            creatureX = cx;
            creatureY = cy;
            ctx.creature.setPosition(cx, cy);
            const int value = at(toMaze(cx, cy));
            if (value == DANGER || value == COIN) {
                done(value == COIN);
                return;
            }
        }
    }
    // A frame costs 0.001 whether the creature moves or not, so the bar set to 0.99999 lasts about
    // 1,000 frames.
    ctx.timeBar.add(-0.001);
    if (ctx.timeBar.value == 0) done(false);
}

bool MazeGame::isWayOpen(int cx, int cy) const {
    // With the creature at (0, 2) and the pointer at (4, 2), this is true and columns 0 to 4 of
    // row 2 are checked. A red cell in column 4 may be entered and loses the round, while one in
    // column 2 stops the move.
    const bool alongRow = cx != creatureX;
    const int from = alongRow ? creatureX : creatureY;
    const int to = alongRow ? cx : cy;
    for (int k = std::min(from, to); k <= std::max(from, to); ++k) {
        const Cell c = alongRow ? toMaze(k, cy) : toMaze(cx, k);
        const int value = at(c);
        if (value == WALL) return false;
        if (value > WALL && k != to) return false;  // a red cell or the coin blocks unless it is the target
    }
    return true;
}

void MazeGame::drawTrail(int cx, int cy) {
    const bool alongRow = cy == creatureY;
    const int h = alongRow ? creatureX : creatureY;
    const int t = alongRow ? cx : cy;
    const int far = std::max(h, t);
    // Leaves out the higher end, whichever way the creature goes. A move between 0 and 4 paints
    // cells 0 to 3 with greys 0.2, 0.45, 0.7 and 0.95.
    for (int k = std::min(h, t); k < far; ++k) {
        const double g = 0.2 + double(k) / far;
        if (alongRow)
            ctx.grid.setColor(k, creatureY, g, g, g);
        else
            ctx.grid.setColor(creatureX, k, g, g, g);
    }
}

void MazeGame::playStep() {
    isSndStepStop = false;
    channelSndStep = ctx.sound.playSound(sndStep);
    if (!channelSndStep) {
        // Sets the flag again at once; with no channel there is no handler to do it, and no later
        // step would try to play.
        soundStepEnd();  // sounds are off: nothing to wait for
        return;
    }
    channelSndStep->onComplete = [this] { soundStepEnd(); };
}

void MazeGame::soundStepEnd() {
    isSndStepStop = true;
    // Gives up only this object's share of the channel.
    channelSndStep.reset();
}

void MazeGame::mazeSetPlayer(int mx, int my) { start_ = {mx, my}; }

void MazeGame::mazeGenerate() {
    mazeInit();
    mazeCreate();
    mazeAddDanger();
    mazeAddExit();
    mazeDraw();
}

void MazeGame::mazeInit() {
    for (auto& column : maze) column.fill(WALL);
    // mazeCreate opens just the cells it moves into, so the start has to be opened here. Left as
    // WALL, it would look unvisited and could be carved into from a second side.
    at(start_) = PASSAGE;
}

// Depth-first carving two cells at a time, so passages lie on odd cells and the maze is a tree.
void MazeGame::mazeCreate() {
    static constexpr std::array<Cell, 4> steps{{{2, 0}, {-2, 0}, {0, -2}, {0, 2}}};
    Cell p = start_;
    moves_.assign(1, p.x + MAZE_WIDTH * p.y);
    while (!moves_.empty()) {
        std::vector<Cell> open;
        for (const Cell& d : steps) {
            const Cell n{p.x + d.x, p.y + d.y};
            // With 11 by 15 cells this allows x from 1 to 9 and y from 1 to 13, so the border is
            // not carved.
            const bool inner = n.x >= 1 && n.y >= 1 && n.x <= MAZE_WIDTH - 2 && n.y <= MAZE_HEIGHT - 2;
            // WALL here means not yet visited. Entering only such cells gives each new cell a
            // single link to the older passages.
            if (inner && at(n) == WALL) open.push_back(d);
        }
        if (open.empty()) {
            // Undoes the packing x + 11 * y: cell (3, 5) is stored as 58, and 58 % 11 = 3, 58 / 11
            // = 5. The entry is removed as it is read, and carving ends when the stack is empty.
            p = {moves_.back() % MAZE_WIDTH, moves_.back() / MAZE_WIDTH};
            moves_.pop_back();
            continue;
        }
        const Cell d = open[size_t(randInt(0, int(open.size()) - 1))];
        // Halving the step gives the cell in between: {0, 2} from (3, 1) opens (3, 2) on the way
        // to (3, 3).
        at({p.x + d.x / 2, p.y + d.y / 2}) = PASSAGE;
        p = {p.x + d.x, p.y + d.y};
        at(p) = PASSAGE;
        moves_.push_back(p.x + MAZE_WIDTH * p.y);
    }
}

// Each wall draws for itself, border included. This must follow the carving, which would take a
// red cell for a visited one.
void MazeGame::mazeAddDanger() {
    for (auto& column : maze)
        for (int& value : column)
            if (value == WALL && ctx.random() > dangerCoeff) value = DANGER;
}

// The last cell of the longest way is a dead end, so the coin doesn't block a passage to anywhere
// else. If no neighbour were open, the way would hold just the start cell.
void MazeGame::mazeAddExit() { at(mazeFindLongestWay(start_).back()) = COIN; }

void MazeGame::mazeDraw() {
    Grid& grid = ctx.grid;
    for (int mx = 0; mx < MAZE_WIDTH; ++mx)
        for (int my = 0; my < MAZE_HEIGHT; ++my) {
            const int x = mx + memFieldStartX, y = my + memFieldStartY;
            // Maze column 0 falls on grid column -1, so that part of the border exists in the
            // array but isn't drawn.
            if (!Grid::isInside(x, y)) continue;
            switch (maze[size_t(mx)][size_t(my)]) {
                case WALL: grid.setCellTargetColor(x, y, 0.9, 0.9, 0.9); break;
                case DANGER: grid.setCellTargetColor(x, y, 0.8, 0, 0); break;
                case COIN:
                    grid.setCellTargetColor(x, y, 1, 1, 0);
                    grid.addCellGlow(x, y);
                    break;
                default: {
                    const double g = kPassage.grey(x, y);
                    grid.setCellTargetColor(x, y, g, g, g);
                }
            }
        }
}

// Of the four cell values only PASSAGE, 0, is below WALL; red cells and the coin count as closed.
bool MazeGame::isOpen(Cell c) const { return inMaze(c) && at(c) < WALL; }

MazeGame::Way MazeGame::mazeFindLongestWay(Cell from) const {
    const auto branch = [&](Heading h) { return mazeFindLongestWay(next(from, h), h); };
    // Ties go to South over North and to West over both. East, compared last, has to be strictly
    // longer.
    const Way ways = longest(branch(Heading::North), branch(Heading::South), branch(Heading::West));
    return prepend(from, longer(branch(Heading::East), ways));
}

// Each branch goes on in its own direction or turns aside, never back; the order of the branches
// settles ties between equally long ways.
MazeGame::Way MazeGame::mazeFindLongestWay(Cell c, Heading heading) const {
    // Ends the recursion at walls and outside the maze. As no branch turns back and the passages
    // form no loop, the search can't come to a cell twice.
    if (!isOpen(c)) return {};
    const auto branch = [&](Heading h) { return mazeFindLongestWay(next(c, h), h); };
    if (heading == Heading::North || heading == Heading::South)
        return prepend(c, longest(branch(heading), branch(Heading::West), branch(Heading::East)));
    return prepend(c, longest(branch(Heading::North), branch(Heading::South), branch(heading)));
}

MazeGame::Cell MazeGame::next(Cell c, Heading heading) {
    // Rows count downward, so North lowers y.
    switch (heading) {
        case Heading::North: return {c.x, c.y - 1};
        case Heading::South: return {c.x, c.y + 1};
        case Heading::West: return {c.x - 1, c.y};
        case Heading::East: return {c.x + 1, c.y};
    }
    return c;
}

// The + 1 makes b reachable: for three choices, randInt(0, 2), a draw of 0.5 gives floor(1.5) = 1.
// A draw of exactly 1 would give b + 1, past the end of the list in mazeCreate, so draws have to
// stay below it.
int MazeGame::randInt(int a, int b) const { return int(std::floor(ctx.random() * (b - a + 1))) + a; }
