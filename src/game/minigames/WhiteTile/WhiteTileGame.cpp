/*
 * Runs a falling-tile game on a clock: each play() call checks the time limit, then moves the
 * tiles when timerUpdate ticks, then judges a press against their new positions. A tile's color
 * field carries its state: -1 until tapped, then a palette index, and deleteTiles() loses the game
 * if a tile leaves still at -1. The tiles vector stays in order of creation, oldest first, and
 * both drawing and removal depend on that order.
 */
#include "game/minigames/WhiteTile/WhiteTileGame.h"

#include "engine/Defs.h"
#include "engine/Pointer.h"
#include "engine/SoundEngine.h"
#include "game/core/Creature.h"
#include "game/core/Grid.h"
#include "game/core/Overlay.h"
#include "game/core/TimeBar.h"

namespace {
constexpr int NEW_TILE_EVERY = 4;  // steps: a tile is four rows tall, so the stream has no gaps
constexpr int LEAVING_ROW = kGridRows;  // a tile whose top is here has left the grid
constexpr Checkerboard kBoard{0, 0.05};   // the background a tile leaves behind
constexpr double LIGHT_GREY = 0.8;
}  // namespace

WhiteTileGame::WhiteTileGame(GameContext& context) : MiniGame(context, "HeroStateWhiteTile"), arrColor(DefsGame::allColors) {
    instruction = "Tap the Tiles";
    sndTouch = {ctx.sound.createSound("sfx_Gblock1b"), ctx.sound.createSound("sfx_Gblock2b"),
                ctx.sound.createSound("sfx_Gblock3b")};
}

void WhiteTileGame::onActivate(Report) {
    ctx.sound.loadGameMusic("sfx_loop4");
    ctx.sound.fadeInGameMusic();
    ctx.overlay.setTextAfterFade(instruction, Overlay::Point{180, 100});
    DefsGame::drawBackground(ctx.grid);
    addHint("gfx_HintTouch", 180, 160);
    tiles.clear();
    timerSleep = 0;
    counterID = 0;
    // One short of NEW_TILE_EVERY, so the very first step adds a tile.
    counterUpdate = 3;
    timerUpdate.reset();
    // The step delay shrinks from 0.1 at level 0 to 0.057 at level 7.
    timerUpdate.delay = 0.1 - 0.043 * ctx.run.level / 7;
}

void WhiteTileGame::onStart() { ctx.creature.fadesToTarget = false; }

void WhiteTileGame::play() {
    if (isOver()) return;
    timerSleep += Defs::timeStep;
    ctx.timeBar.set(timerSleep / delaySleep);
    if (timerSleep >= delaySleep) {
        done(true);
        return;
    }
    // An untapped tile that leaves in this step has lost the game before a press in the same frame
    // is looked at.
    if (timerUpdate.tick() && tileStep()) return;
    if (ctx.pointer.leftDown) tapAt(ctx.pointer.x, ctx.pointer.y);
}

bool WhiteTileGame::tileStep() {
    if (++counterUpdate >= NEW_TILE_EVERY) {
        counterUpdate = 0;
        addTile();
    }
    updateTiles();
    return deleteTiles();
}

void WhiteTileGame::tapAt(double px, double py) {
    const int index = getTile(Grid::columnAt(px), Grid::rowAt(py));
    if (index < 0) {
        done(false);
        return;
    }
    // Tapping a tile again only recolours it and costs nothing.
    tiles[size_t(index)].color = ctx.randomRound(11);
    ctx.sound.playSound(sndTouch[size_t(ctx.randomRound(2))]);
}

int WhiteTileGame::getTile(int x, int y) const {
    // tapAt() treats this -1 as a miss, so a press on row 0 loses.
    if (y < 1) return -1;  // the bar row is never part of a tile, even under one coming in
    for (size_t i = 0; i < tiles.size(); ++i) {
        const Tile& t = tiles[i];
        if (x >= t.idX && x < t.idX + TILE_WIDTH && y >= t.idY && y < t.idY + TILE_HEIGHT) return int(i);
    }
    return -1;
}

void WhiteTileGame::addTile() {
    const int lane = arrTwo[size_t(ctx.randomRound(2))];
    // Starts wholly above the grid and moves in the same step, to rows -3 to 0. Four steps later
    // it covers rows 1 to 4, and the next tile sits right above it.
    tiles.push_back({counterID++, lane, -TILE_HEIGHT, -1});
}

void WhiteTileGame::updateTiles() {
    Grid& grid = ctx.grid;
    // Oldest first matters: when two tiles follow each other in a lane, the lower one clears its
    // top row before the upper one paints that same row.
    for (Tile& tile : tiles) {
        if (tile.idY > 0) {
            // The row left behind settles back on the background.
            for (int x = tile.idX; x < tile.idX + TILE_WIDTH; ++x) {
                const double g = kBoard.grey(x, tile.idY);
                grid.setColor(x, tile.idY, g, g, g);
                grid.setCellFading(x, tile.idY, true);
            }
        }
        ++tile.idY;
        paintTile(tile);
    }
}

void WhiteTileGame::paintTile(const Tile& tile) {
    Color c(1, 1, 1);
    if (tile.color >= 0)
        c = arrColor[size_t(tile.color)];
    else if (tile.id % 2 == 1)
        c = Color(LIGHT_GREY, LIGHT_GREY, LIGHT_GREY);
    Grid& grid = ctx.grid;
    const int bottom = tile.idY + TILE_HEIGHT - 1;
    for (int y = tile.idY; y <= bottom; ++y) {
        if (y < 1) continue;
        for (int x = tile.idX; x < tile.idX + TILE_WIDTH; ++x) {
            // Only the bottom row is new to the tile; the rows above had fading switched off when
            // the bottom passed them.
            grid.setColor(x, y, c.red, c.green, c.blue);
            // Its cells keep the colour until the tile leaves them.
            if (y == bottom) grid.setCellFading(x, y, false);
        }
    }
}

bool WhiteTileGame::deleteTiles() {
    for (auto it = tiles.begin(); it != tiles.end(); ++it) {
        // The loss comes only when the whole tile is past the last row; until then its visible
        // part can still be tapped.
        if (it->idY < LEAVING_ROW) continue;
        if (it->color == -1) {
            done(false);
            return true;
        }
        // Tiles are four steps apart, so only one can leave per step. Returning here also avoids
        // using the iterator that erase() has invalidated.
        tiles.erase(it);
        return false;
    }
    return false;
}
