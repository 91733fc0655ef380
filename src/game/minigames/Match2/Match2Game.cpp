/*
 * Runs the tile-matching round on the shared grid. Activation paints the board, fills the field
 * with random tiles and sets the creature in the top field row; play() then drains the clock and
 * switches between picking and falling. The tile numbers live in tileArray, the colours in the
 * grid and the position in the creature, so code that moves a tile has to keep all three in step.
 * isFallDown links the phases: a removal sets it, and a fall step works it out anew.
 */
#include "game/minigames/Match2/Match2Game.h"

#include "engine/Pointer.h"
#include "engine/SoundEngine.h"
#include "game/core/Creature.h"
#include "game/core/Grid.h"
#include "game/core/Overlay.h"
#include "game/core/TimeBar.h"

namespace {
constexpr Checkerboard kBoard{0, 0.04};
}  // namespace

Match2Game::Match2Game(GameContext& context)
    : PhasedMiniGame(context, "HeroStateMatch2"),
      arrColor{DefsGame::allColors[0], DefsGame::allColors[1], DefsGame::allColors[2],
               DefsGame::allColors[3], DefsGame::allColors[4], DefsGame::allColors[5]} {
    instruction = std::string("<font color = '#ffffff'>Put Zubo\non the </font>") +
               "<font color='#00ff00'>floor</font><font color='#ffffff'></font>";
    sndDeleteBlock = ctx.sound.createSound("sfx_erasingBlock");
}

void Match2Game::onActivate(Report) {
    ctx.sound.loadGameMusic("sfx_loop2");
    ctx.sound.fadeInGameMusic();
    ctx.creature.show(true);
    tileTypes = tileTypesAt(ctx.run.level);
    ctx.overlay.setTextAfterFade(instruction, Overlay::Point{180, 80});
    // Row 0 is left out because the clock bar is there. The floor and the tiles come after this
    // call, since the board would paint over them.
    ctx.grid.paint(kBoard, {.firstRow = 1});
    for (int x = 0; x < kGridColumns; ++x) ctx.grid.setCellTargetColor(x, FLOOR_Y, 0, 1, 0);
    timerPrepare.reset();
    isFallDown = false;
    timerFall.reset();
    timerRemoveAnim.reset();
    isHappyFace = false;
    phase = Phase::Start;
    // onCreate fills the whole field, so addBlock has to follow it or the creature's tile would be
    // overwritten.
    onCreate();
    addBlock();
}

void Match2Game::onStart() { ctx.creature.fadesToTarget = false; }

void Match2Game::play() {
    if (isOver()) return;
    if (phase == Phase::Start) {
        if (!timerPrepare.tick()) return;
        // There is no return after this switch, so the clock runs and a press counts in the same
        // frame.
        ctx.timeBar.set(1);
        phase = Phase::Pick;
    }

    TimeBar& bar = ctx.timeBar;
    // At level 1 a frame takes 0.0001 + 0.00003 = 0.00013 off the full bar of 1, which then lasts
    // about 7,700 frames.
    bar.add(-clockPerFrame(ctx.run.level));
    if (bar.value == 0) {
        done(false);
        return;
    }
    if (phase == Phase::Pick) updatePick();
    // Not an else: the frame that ends the white flash can already take a fall step.
    if (phase == Phase::Fall) updateFall();
}

void Match2Game::updatePick() {
    if (isFallDown) {
        // The removed cells flash white for a moment before anything falls.
        if (timerRemoveAnim.tick()) phase = Phase::Fall;
        return;
    }
    if (isHappyFace) {
        isHappyFace = false;
        ctx.creature.setFaceEmotion(Creature::FACE_NORMAL);
    }
    if (ctx.pointer.leftDown) pickTile();
}

void Match2Game::updateFall() {
    if (!timerFall.tick()) return;
    fallDown();
    // Tested before isFallDown, so landing wins at once even while other columns are still
    // dropping.
    if (ctx.creature.currentY == FLOOR_Y - 1) {  // standing on the floor
        done(true);
        return;
    }
    if (!isFallDown) phase = Phase::Pick;
}

void Match2Game::onCreate() {
    for (int row = 0; row < FIELD_HEIGHT; ++row)
        for (int column = 0; column < FIELD_WIDTH; ++column) {
            const int type = randomTile();
            tileArray[row][column] = type;
            const Color& c = arrColor[size_t(type)];
            ctx.grid.setCellTargetColor(column, FIELD_START_Y + row, c.red, c.green, c.blue);
        }
}

void Match2Game::addBlock() {
    const int column = 2 + ctx.randomRound(6);
    ctx.creature.setPosition(column, FIELD_START_Y);
    tileArray[0][column] = ZUBO_TILE;
    ctx.grid.setCellTargetColor(column, FIELD_START_Y, 1, 1, 0);
}

// Adding 1 keeps new tiles off ZUBO_TILE, so the creature's tile stays the only one of its type.
// With 4 tile types the call is randomRound(2), and a draw of 2 gives type 3.
int Match2Game::randomTile() const { return 1 + ctx.randomRound(double(tileTypes) - 2); }

void Match2Game::pickTile() {
    const int column = Grid::columnAt(ctx.pointer.x);
    const int row = Grid::rowAt(ctx.pointer.y) - FIELD_START_Y;
    // A lone tile stays, and so does the creature's own, which has no second tile of its type to
    // form a group with.
    if (tileArray.groupSize(row, column) <= 1) return;
    // The removed cells flash white and fade quickly to the background.
    tileArray.removeGroup(row, column, [this](int r, int c) {
        const int y = FIELD_START_Y + r;
        const double g = kBoard.grey(c, y);
        Grid& grid = ctx.grid;
        grid.setColor(c, y, 1, 1, 1);
        grid.setCellTargetColor(c, y, g, g, g);
        grid.setCellFadeSpeed(c, y, 0.05);
    });
    isFallDown = true;
    ctx.sound.playSound(sndDeleteBlock);
}

void Match2Game::fallDown() {
    isFallDown = false;
    tileArray.fallOneRow([this](int r, int c) { showMovedDown(r, c); });
    fallFromTop();
}

void Match2Game::showMovedDown(int row, int column) {
    // The cell's colour moves along, so a tile still fading in keeps fading below.
    Grid& grid = ctx.grid;
    // Needs the moved tiles of a column reported from the bottom up. A call overwrites the cell
    // below and clears its own, so in the other order a tile would lose its colour before being
    // copied, and the creature could be carried several rows in one step.
    const int y = FIELD_START_Y + row;
    const Color color = *grid.getColor(column, y);
    const Color target = grid.cell(column, y)->targetColor;
    grid.setColor(column, y + 1, color.red, color.green, color.blue);
    grid.setCellTargetColor(column, y + 1, target.red, target.green, target.blue);
    const double g = kBoard.grey(column, y);
    grid.setColor(column, y, g, g, g);
    grid.setCellTargetColor(column, y, g, g, g);

    Creature& creature = ctx.creature;
    if (creature.currentX == column && creature.currentY == y) {
        creature.setPosition(column, y + 1);
        creature.setFaceEmotion(Creature::FACE_GOOD);
        isHappyFace = true;
    }
}

void Match2Game::fallFromTop() {
    // One new tile per column and step.
    for (int column = 0; column < FIELD_WIDTH; ++column) {
        // Row -1 lies just above the field, so the count takes in the whole column. A column with
        // one hole is refilled in one step, which still sets isFallDown; the next step finds no
        // hole and lets play return to Pick.
        if (tileArray.holesBelow(-1, column) == 0) continue;
        paintTile(0, column, randomTile());
        isFallDown = true;
    }
}

// Sets the current and the target colour alike, so a new tile shows at full strength at once,
// while onCreate sets targets only and lets the first field fade in.
void Match2Game::paintTile(int row, int column, int type) {
    tileArray[row][column] = type;
    const Color& c = arrColor[size_t(type)];
    ctx.grid.setColor(column, FIELD_START_Y + row, c.red, c.green, c.blue);
    ctx.grid.setCellTargetColor(column, FIELD_START_Y + row, c.red, c.green, c.blue);
}
