/*
 * Runs a tile-matching game against a draining bar, in which the hero sits on a tile and has to
 * sink to the floor. A tap in Pick removes a group of tiles; after a short flash, Fall moves tiles
 * down one row per timer tick and refills columns from the top until no holes are left, then Pick
 * returns. tileArray holds the tile types, the room their colours and the hero his own position,
 * and showMovedDown() keeps them in step. isFallDown links the phases: in Pick it marks the flash,
 * in Fall that another step is needed.
 */
#include "game/minigames/Match2/HeroStateMatch2.h"

#include "engine/CInputMouse.h"
#include "engine/SoundEngine.h"
#include "game/core/Hero.h"
#include "game/core/LocalProgressBar.h"
#include "game/core/Room.h"
#include "game/core/ScreenGame.h"

namespace {
constexpr Checkerboard kBoard{0, 0.04};
}  // namespace

HeroStateMatch2::HeroStateMatch2(GameContext& context)
    : PhasedMiniGame(context, "HeroStateMatch2"),
      arrColor{DefsGame::allColors[0], DefsGame::allColors[1], DefsGame::allColors[2],
               DefsGame::allColors[3], DefsGame::allColors[4], DefsGame::allColors[5]} {
    infoText = std::string("<font color = '#ffffff'>Put Zubo\non the </font>") +
               "<font color='#00ff00'>floor</font><font color='#ffffff'></font>";
    sndDeleteBlock = ctx.sound->createSound("sfx_erasingBlock");
}

void HeroStateMatch2::activate() {
    MiniGame::activate();
    ctx.sound->loadGameMusic("sfx_loop2");
    ctx.sound->playMusicGame(true, true);
    ctx.hero->show(true);
    tileTypes = tileTypesAt(ctx.gameProgressLevel);
    ctx.screen->setTextAfterFade(infoText, ScreenGame::Point{180, 80});
    ctx.room->paint(kBoard, {.firstRow = 1});
    // Painted after the checkerboard, which would otherwise cover the green row.
    for (int x = 0; x < kGridColumns; ++x) ctx.room->setCellTargetColor(x, FLOOR_Y, 0, 1, 0);
    timerPrepare.reset();
    isFallDown = false;
    timerFall.reset();
    timerRemoveAnim.reset();
    isHappyFace = false;
    phase = Phase::Start;
    onCreate();
    // Comes after onCreate(), which fills the whole field and would overwrite the hero's tile.
    addBlock();
}

void HeroStateMatch2::onStart() { ctx.hero->isColorAuto = false; }

void HeroStateMatch2::play() {
    if (isOver()) return;
    if (phase == Phase::Start) {
        if (!timerPrepare.tick()) return;
        ctx.bar->setProgressBarSize(1);
        // The same frame goes on below, so the clock starts at once and a tap already counts.
        phase = Phase::Pick;
    }

    LocalProgressBar* bar = ctx.bar;
    // Runs in Pick and Fall alike, so flashes and falling tiles cost time too.
    bar->addProgressBarSize(-clockPerFrame(ctx.gameProgressLevel));
    if (bar->getProgressBarSize() == 0) {
        done(false);
        return;
    }
    if (phase == Phase::Pick) updatePick();
    // Tested after updatePick(), so the end of the flash can start the fall in the same frame.
    if (phase == Phase::Fall) updateFall();
}

void HeroStateMatch2::updatePick() {
    if (isFallDown) {
        // The removed cells flash white for a moment before anything falls.
        if (timerRemoveAnim.tick()) phase = Phase::Fall;
        return;
    }
    if (isHappyFace) {
        isHappyFace = false;
        ctx.hero->setFaceEmotion(Hero::FACE_NORMAL);
    }
    if (ctx.pointer->leftDown) pickTile();
}

void HeroStateMatch2::updateFall() {
    if (!timerFall.tick()) return;
    fallDown();
    if (ctx.hero->currentY == FLOOR_Y - 1) {  // standing on the floor
        done(true);
        return;
    }
    // A step that adds a tile leaves isFallDown set, so one more step without new tiles is needed
    // before taps count.
    if (!isFallDown) phase = Phase::Pick;
}

void HeroStateMatch2::onCreate() {
    for (int row = 0; row < FIELD_HEIGHT; ++row)
        for (int column = 0; column < FIELD_WIDTH; ++column) {
            const int type = randomTile();
            tileArray[row][column] = type;
            const Color4V& c = arrColor[size_t(type)];
            ctx.room->setCellTargetColor(column, FIELD_START_Y + row, c.red, c.green, c.blue);
        }
}

void HeroStateMatch2::addBlock() {
    const int column = 2 + ctx.randomRound(6);
    ctx.hero->setPosition(column, FIELD_START_Y);
    tileArray[0][column] = ZUBO_TILE;
    ctx.room->setCellTargetColor(column, FIELD_START_Y, 1, 1, 0);
}

// With tileTypes 4 this gives 1 to 3; type 0 is not drawn. The result indexes the six entries of
// arrColor, so tileTypes may be at most 6.
int HeroStateMatch2::randomTile() const { return 1 + ctx.randomRound(double(tileTypes) - 2); }

void HeroStateMatch2::pickTile() {
    const int column = Room::getCellIDX(ctx.pointer->x);
    const int row = Room::getCellIDY(ctx.pointer->y) - FIELD_START_Y;
    if (tileArray.groupSize(row, column) <= 1) return;
    // The removed cells flash white and fade quickly to the background.
    tileArray.removeGroup(row, column, [this](int r, int c) {
        const int y = FIELD_START_Y + r;
        const double g = kBoard.grey(c, y);
        Room* room = ctx.room;
        room->setColor(c, y, 1, 1, 1);
        room->setCellTargetColor(c, y, g, g, g);
        room->setCellFadeSpeed(c, y, 0.05);
    });
    isFallDown = true;
    ctx.sound->playSound(sndDeleteBlock);
}

void HeroStateMatch2::fallDown() {
    // Cleared first; fallFromTop() sets it again as long as some column still gets a tile.
    isFallDown = false;
    tileArray.fallOneRow([this](int r, int c) { showMovedDown(r, c); });
    fallFromTop();
}

void HeroStateMatch2::showMovedDown(int row, int column) {
    // The cell's colour moves along, so a tile still fading in keeps fading below.
    Room* room = ctx.room;
    const int y = FIELD_START_Y + row;
    const Color4V color = *room->getColor(column, y);
    const Color4V target = room->cell(column, y)->targetColor;
    room->setColor(column, y + 1, color.red, color.green, color.blue);
    room->setCellTargetColor(column, y + 1, target.red, target.green, target.blue);
    const double g = kBoard.grey(column, y);
    room->setColor(column, y, g, g, g);
    room->setCellTargetColor(column, y, g, g, g);

    Hero* hero = ctx.hero;
    if (hero->currentX == column && hero->currentY == y) {
        hero->setPosition(column, y + 1);
        hero->setFaceEmotion(Hero::FACE_GOOD);
        isHappyFace = true;
    }
}

void HeroStateMatch2::fallFromTop() {
    // One new tile per column and step.
    for (int column = 0; column < FIELD_WIDTH; ++column) {
        if (tileArray.holesBelow(-1, column) == 0) continue;
        paintTile(0, column, randomTile());
        isFallDown = true;
    }
}

// Sets colour and target together, so a tile from the top appears at full strength, unlike the
// first field, which fades in.
void HeroStateMatch2::paintTile(int row, int column, int type) {
    tileArray[row][column] = type;
    const Color4V& c = arrColor[size_t(type)];
    ctx.room->setColor(column, FIELD_START_Y + row, c.red, c.green, c.blue);
    ctx.room->setCellTargetColor(column, FIELD_START_Y + row, c.red, c.green, c.blue);
}
