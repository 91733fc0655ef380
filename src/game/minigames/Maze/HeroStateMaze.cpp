/*
 * Runs the maze round: the first frame of play carves a random maze, reddens some walls and puts
 * the coin at the end of the longest way, and later frames move the hero to the pointer while the
 * bar drains. Generation works on the maze array in maze cells, whereas the hero, the pointer and
 * the room use room cells; toMaze and the memFieldStart offsets convert between them. The carving
 * has to leave a maze without loops, because the search for the longest way relies on it to end.
 * The step sound reports back through a handler that must be taken off before this object goes.
 */
#include "game/minigames/Maze/HeroStateMaze.h"

#include <algorithm>
#include <cmath>

#include "engine/CInputMouse.h"
#include "engine/SoundEngine.h"
#include "game/core/Hero.h"
#include "game/core/LocalProgressBar.h"
#include "game/core/Room.h"
#include "game/core/ScreenGame.h"

namespace {
constexpr Checkerboard kPassage{0.1, 0};  // darker than the open field, so the white walls stand out

// `a` only when it is strictly longer.
const HeroStateMaze::Way& longer(const HeroStateMaze::Way& a, const HeroStateMaze::Way& b) {
    // Hands back a reference to one of its arguments, so a result built from temporaries has to be
    // copied within the same expression, as longest and prepend do.
    return a.size() > b.size() ? a : b;
}

// Of equally long ways the second beats the first, and the third beats neither.
HeroStateMaze::Way longest(const HeroStateMaze::Way& a, const HeroStateMaze::Way& b, const HeroStateMaze::Way& c) {
    return longer(c, longer(a, b));
}

// Puts c in front, so a way built by the recursion runs from the start cell to the dead end and
// its back() is the far end.
HeroStateMaze::Way prepend(HeroStateMaze::Cell c, HeroStateMaze::Way rest) {
    rest.insert(rest.begin(), c);
    return rest;
}
}  // namespace

HeroStateMaze::HeroStateMaze(GameContext& context) : PhasedMiniGame(context, "HeroStateMaze") {
    infoText = std::string("<font color='#ffffff'>Move to the </font>") + "<font color='#ffdf00'>Coin</font>" +
               "<font color='#ffffff'>\nand Avoid the </font>" + "<font color='#ff0000'>Red </font>" +
               "<font color='#ffffff'>pixels</font>";
    sndStep = ctx.sound->createSound("sfx_ThimblesMove");
}

HeroStateMaze::~HeroStateMaze() {
    // The handler captures this, and the channel may be kept alive elsewhere, so it must not call
    // into a destroyed object.
    if (channelSndStep) channelSndStep->onComplete = nullptr;
}

void HeroStateMaze::activate() {
    MiniGame::activate();
    phase = Phase::Start;
    ctx.sound->loadGameMusic("sfx_loop8");
    ctx.sound->playMusicGame(true, true);
    // The chance that a wall stays white: level 1 gives 0.9, so about one wall in ten turns red,
    // and level 3 gives 0.7, about three in ten.
    dangerCoeff = 1 - 0.1 * ctx.gameProgressLevel;
    DefsGame::drawBackground(*ctx.room);
    ctx.screen->setTextAfterFade(infoText, ScreenGame::Point{180, 57});
    channelSndStep.reset();
    // Leaving during a step sound removes the handler that would have set this flag, so without
    // this line the next round would stay silent.
    isSndStepStop = true;
}

void HeroStateMaze::deactivate() {
    MiniGame::deactivate();
    // The step sound plays out, but nobody listens for its end any more.
    if (channelSndStep) channelSndStep->onComplete = nullptr;
    channelSndStep.reset();
}

void HeroStateMaze::onStart() { ctx.hero->isColorAuto = true; }

void HeroStateMaze::play() {
    if (isOver()) return;
    if (phase == Phase::Start) {
        setStartParams();
        phase = Phase::Move;
        // The pointer is first read in the next frame, once the maze exists.
        return;
    }
    moveTowardPointer();
}

void HeroStateMaze::setStartParams() {
    heroIDX = 0;
    heroIDY = 2;
    ctx.hero->show(true);
    ctx.hero->setPosition(heroIDX, heroIDY);
    // Has to come before mazeGenerate, which carves from this cell and also measures the longest
    // way from it.
    mazeSetPlayer(1, 1);
    mazeGenerate();
    ctx.bar->setProgressBarSize(0.99999);
}

void HeroStateMaze::moveTowardPointer() {
    if (ctx.pointer->left) {
        const int cx = Room::getCellIDX(ctx.pointer->x);
        const int cy = Room::getCellIDY(ctx.pointer->y);
        // inMaze must be tested first, as isWayOpen indexes the maze without a check of its own.
        // The hero then goes the whole straight stretch in a single frame, however long it is.
        if (inMaze(toMaze(cx, cy)) && (cx == heroIDX || cy == heroIDY) && isWayOpen(cx, cy)) {
            if ((cx != heroIDX || cy != heroIDY) && isSndStepStop) playStep();
            // Drawn before heroIDX and heroIDY change, because the trail starts from the old
            // position.
            drawTrail(cx, cy);
            heroIDX = cx;
            heroIDY = cy;
            ctx.hero->setPosition(cx, cy);
            const int value = at(toMaze(cx, cy));
            if (value == DANGER || value == COIN) {
                done(value == COIN);
                // Leaves before the bar is drained, so a coin reached in the last frame still
                // wins.
                return;
            }
        }
    }
    ctx.bar->addProgressBarSize(-0.001);
    if (ctx.bar->getProgressBarSize() == 0) done(false);
}

// Expects a target in the hero's row or column. Both ends are checked; for the hero's own cell the
// loop looks at that one cell.
bool HeroStateMaze::isWayOpen(int cx, int cy) const {
    const bool alongRow = cx != heroIDX;
    const int from = alongRow ? heroIDX : heroIDY;
    const int to = alongRow ? cx : cy;
    for (int k = std::min(from, to); k <= std::max(from, to); ++k) {
        const Cell c = alongRow ? toMaze(k, cy) : toMaze(cx, k);
        const int value = at(c);
        if (value == WALL) return false;
        if (value > WALL && k != to) return false;  // a red cell or the coin blocks unless it is the target
    }
    return true;
}

void HeroStateMaze::drawTrail(int cx, int cy) {
    const bool alongRow = cy == heroIDY;
    const int h = alongRow ? heroIDX : heroIDY;
    const int t = alongRow ? cx : cy;
    const int far = std::max(h, t);
    for (int k = std::min(h, t); k < far; ++k) {
        // The grey follows the position along the line, not the distance moved. Going from 2 to 5
        // paints cells 2, 3 and 4 with 0.6, 0.8 and 1.0, and going from 5 to 2 paints the same
        // cells. If the hero stays put, the loop doesn't run.
        const double g = 0.2 + double(k) / far;
        if (alongRow)
            ctx.room->setColor(k, heroIDY, g, g, g);
        else
            ctx.room->setColor(heroIDX, k, g, g, g);
    }
}

void HeroStateMaze::playStep() {
    // Cleared before the sound starts, so moves made while it plays don't start another one.
    isSndStepStop = false;
    channelSndStep = ctx.sound->playSound(sndStep);
    if (!channelSndStep) {
        soundStepEnd();  // sounds are off: nothing to wait for
        return;
    }
    channelSndStep->onComplete = [this] { soundStepEnd(); };
}

void HeroStateMaze::soundStepEnd() {
    isSndStepStop = true;
    channelSndStep.reset();
}

void HeroStateMaze::mazeSetPlayer(int mx, int my) { start_ = {mx, my}; }

// The order matters: carving recognises untouched cells by WALL, so red cells may only come
// afterwards, and the coin needs the finished passages.
void HeroStateMaze::mazeGenerate() {
    mazeInit();
    mazeCreate();
    mazeAddDanger();
    mazeAddExit();
    mazeDraw();
}

void HeroStateMaze::mazeInit() {
    for (auto& column : maze) column.fill(WALL);
    // The start must be open before carving, otherwise a later step could enter it again and close
    // a loop.
    at(start_) = PASSAGE;
}

// Depth-first carving two cells at a time, so passages lie on odd cells and the maze is a tree.
void HeroStateMaze::mazeCreate() {
    static constexpr std::array<Cell, 4> steps{{{2, 0}, {-2, 0}, {0, -2}, {0, 2}}};
    Cell p = start_;
    moves_.assign(1, p.x + MAZE_WIDTH * p.y);
    while (!moves_.empty()) {
        std::vector<Cell> open;
        for (const Cell& d : steps) {
            const Cell n{p.x + d.x, p.y + d.y};
            // Keeps the carving off the outermost cells, which leaves a closed border around the
            // maze.
            const bool inner = n.x >= 1 && n.y >= 1 && n.x <= MAZE_WIDTH - 2 && n.y <= MAZE_HEIGHT - 2;
            if (inner && at(n) == WALL) open.push_back(d);
        }
        if (open.empty()) {
            // Steps back to the cell on top of the stack. Straight after a carved step that is p
            // itself, so a fresh dead end takes one more round to reach an earlier cell. With a
            // width of 11 the entry 58 decodes to x = 58 % 11 = 3 and y = 58 / 11 = 5.
            p = {moves_.back() % MAZE_WIDTH, moves_.back() / MAZE_WIDTH};
            moves_.pop_back();
            continue;
        }
        const Cell d = open[size_t(randInt(0, int(open.size()) - 1))];
        // Opens the wall between the two cells as well: the step {2, 0} from (1, 1) opens (2, 1)
        // and (3, 1).
        at({p.x + d.x / 2, p.y + d.y / 2}) = PASSAGE;
        p = {p.x + d.x, p.y + d.y};
        at(p) = PASSAGE;
        moves_.push_back(p.x + MAZE_WIDTH * p.y);
    }
}

void HeroStateMaze::mazeAddDanger() {
    for (auto& column : maze)
        for (int& value : column)
            if (value == WALL && ctx.random() > dangerCoeff) value = DANGER;
}

// The way is never empty, since the search puts its first cell in front, so back() is valid. Red
// cells don't count as open and can't change the result.
void HeroStateMaze::mazeAddExit() { at(mazeFindLongestWay(start_).back()) = COIN; }

void HeroStateMaze::mazeDraw() {
    Room* room = ctx.room;
    for (int mx = 0; mx < MAZE_WIDTH; ++mx)
        for (int my = 0; my < MAZE_HEIGHT; ++my) {
            const int x = mx + memFieldStartX, y = my + memFieldStartY;
            // The offsets can put part of the maze outside the room, and those cells have nothing
            // to draw on.
            if (!Room::isInside(x, y)) continue;
            switch (maze[size_t(mx)][size_t(my)]) {
                case WALL: room->setCellTargetColor(x, y, 0.9, 0.9, 0.9); break;
                case DANGER: room->setCellTargetColor(x, y, 0.8, 0, 0); break;
                case COIN:
                    room->setCellTargetColor(x, y, 1, 1, 0);
                    room->addCellGlow(x, y);
                    break;
                default: {
                    const double g = kPassage.grey(x, y);
                    room->setCellTargetColor(x, y, g, g, g);
                }
            }
        }
}

// The bounds test comes first and protects the array access behind it.
bool HeroStateMaze::isOpen(Cell c) const { return inMaze(c) && at(c) < WALL; }

// The start has no direction to come from, so all four are tried. East wins only when strictly
// longer than the best of the other three.
HeroStateMaze::Way HeroStateMaze::mazeFindLongestWay(Cell from) const {
    const auto branch = [&](Heading h) { return mazeFindLongestWay(next(from, h), h); };
    const Way ways = longest(branch(Heading::North), branch(Heading::South), branch(Heading::West));
    return prepend(from, longer(branch(Heading::East), ways));
}

// Each branch goes on in its own direction or turns aside, never back; the order of the branches
// settles ties between equally long ways.
HeroStateMaze::Way HeroStateMaze::mazeFindLongestWay(Cell c, Heading heading) const {
    // A blocked cell gives an empty way, which loses to a branch with at least one cell. At a dead
    // end all three are empty, and the way is just c.
    if (!isOpen(c)) return {};
    const auto branch = [&](Heading h) { return mazeFindLongestWay(next(c, h), h); };
    if (heading == Heading::North || heading == Heading::South)
        return prepend(c, longest(branch(heading), branch(Heading::West), branch(Heading::East)));
    return prepend(c, longest(branch(Heading::North), branch(Heading::South), branch(heading)));
}

HeroStateMaze::Cell HeroStateMaze::next(Cell c, Heading heading) {
    switch (heading) {
        case Heading::North: return {c.x, c.y - 1};
        case Heading::South: return {c.x, c.y + 1};
        case Heading::West: return {c.x - 1, c.y};
        case Heading::East: return {c.x + 1, c.y};
    }
    return c;
}

// Both ends are included as long as the draw stays below 1: randInt(0, 2) with 0.7 gives
// floor(2.1) = 2.
int HeroStateMaze::randInt(int a, int b) const { return int(std::floor(ctx.random() * (b - a + 1))) + a; }
