/*
 * Runs a cup game as a chain of phases: the raised cups come down over the creature, pairs of cups
 * swap places, the player picks one and the cups rise for verdict(). A correct pick adds half a
 * bar and leads to another pass, or to the win once the bar is full; a wrong one loses. The
 * creature's currentX is the real answer throughout. shuffle() changes it before the swap is
 * drawn, and drawShuffle() only paints cups, so both must use the same animationID.
 */
#include "game/minigames/Thimbles/HeroStateThimbles.h"

#include "engine/CInputMouse.h"
#include "engine/SoundEngine.h"
#include "game/core/Hero.h"
#include "game/core/LocalProgressBar.h"
#include "game/core/Room.h"
#include "game/core/ScreenGame.h"

namespace {
constexpr double CUP_R = 0.98, CUP_G = 0.5, CUP_B = 0;
// Each cup is one column wide and two rows high; neighbours lie two columns apart, which leaves a
// free column for them to cross in.
constexpr int CUPS[] = {2, 4, 6};
constexpr Checkerboard kBoard{0, 0.04};  // behind a cup that has moved on
}  // namespace

HeroStateThimbles::HeroStateThimbles(GameContext& context) : PhasedMiniGame(context, "HeroStateThimbles") {
    infoText = "Watch the cup\nwith Zubo";
    sndMove = ctx.sound->createSound("sfx_ThimblesMove");
}

void HeroStateThimbles::activate() {
    MiniGame::activate();
    ctx.sound->loadGameMusic("sfx_loop7");
    ctx.sound->playMusicGame(true, true);
    Hero* hero = ctx.hero;
    hero->setPosition(4, HERO_ROW);
    hero->setTargetColor(1, 1, 1);
    hero->show(true);
    DefsGame::drawBackground(*ctx.room);
    ctx.screen->setTextAfterFade(infoText, ScreenGame::Point{180, 80});
    ctx.room->setCellFadeSpeedAll(0.07);  // cups that move on leave a short trail
    addHint("gfx_HintTouch", 180, 165);

    shuffleY = RAISED_Y;
    shuffleCounter = 0;
    // Level 3 gives seven swaps for each pass.
    maxShuffleCounter = 4 + ctx.gameProgressLevel;
    animationID = 0;
    animationClock = 0;
    currIDX = 0;
    timeShow.reset();
    timeMove.reset();
    timeShuffleAnimation.reset();
    // The time per swap step shrinks with the level, from 0.11 at level 0 to 0.04 at level 7.
    timeShuffleAnimation.delay = 0.11 - 0.07 * ctx.gameProgressLevel / 7;
    showThimbles();
    phase = Phase::Pause;
}

void HeroStateThimbles::onStart() { ctx.hero->isColorAuto = true; }

void HeroStateThimbles::play() {
    if (isOver()) return;
    switch (phase) {
        case Phase::Start:
            showThimbles();
            shuffleCounter = 0;
            phase = Phase::Pause;
            break;
        case Phase::Pause:
            if (!timeShow.tick()) break;
            DefsGame::drawBackground(*ctx.room);
            timeMove.time = delayMove;  // the first step down comes at once
            phase = Phase::Down;
            break;
        case Phase::Down:
            // The tick comes first in the condition, so the cups move one row per tick and not per
            // frame.
            if (timeMove.tick() && thimblesUpDown(DOWN)) {
                Hero* hero = ctx.hero;
                hero->setFaceEmotion(Hero::FACE_NORMAL);
                // Colour and target are both cleared, or the creature would fade back in and give
                // its cup away.
                hero->setColor(0, 0, 0, 0);  // hidden under the cup
                hero->setTargetColor(0, 0, 0, 0);
                phase = Phase::BetweenSwaps;
            }
            break;
        case Phase::BetweenSwaps:
            if (!timeMove.tick()) break;
            // A true result means all swaps are done. Otherwise shuffle() has already chosen the
            // next swap and moved the creature.
            if (shuffle()) {
                ctx.screen->setText("");
                ctx.screen->setTextAfterFade("Choose One", ScreenGame::Point{180, 260});
                phase = Phase::Choice;
            } else {
                phase = Phase::Swap;
            }
            break;
        case Phase::Swap:
            if (timeShuffleAnimation.tick() && drawShuffle()) phase = Phase::BetweenSwaps;
            break;
        case Phase::Choice:
            if (ctx.pointer->leftDown) choose();
            break;
        case Phase::Up:
            if (timeMove.tick() && thimblesUpDown(UP)) verdict();
            break;
    }
}

void HeroStateThimbles::choose() {
    const int cx = Room::getCellIDX(ctx.pointer->x);
    const int cy = Room::getCellIDY(ctx.pointer->y);
    if (cy != shuffleY && cy != shuffleY + 1) return;
    if (cx < 0 || cx >= DefsGame::ROOM_COUNT_X) return;
    // The pick goes by thirds of the board, so a press beside a cup counts too: columns 0 to 2
    // mean cup 2, 3 to 5 cup 4, and the rest cup 6. Only presses outside the two cup rows are
    // ignored.
    currIDX = cx < 3 ? 2 : (cx < 6 ? 4 : 6);
    ctx.screen->setTextAfterFade();
    phase = Phase::Up;
}

void HeroStateThimbles::verdict() {
    Hero* hero = ctx.hero;
    const int x = hero->currentX;
    if (currIDX != x) {
        done(false);
        return;
    }
    Room* room = ctx.room;
    room->setColor(x - 1, HERO_ROW, 1, 1, 1);
    room->setColor(x, HERO_ROW - 1, 1, 1, 1);
    room->setColor(x + 1, HERO_ROW, 1, 1, 1);
    room->setColor(x - 1, HERO_ROW - 1, 0.4, 0.4, 0.4);
    room->setColor(x + 1, HERO_ROW - 1, 0.4, 0.4, 0.4);
    ctx.bar->addProgressBarSize(0.5);
    hero->setFaceEmotion(Hero::FACE_GOOD);
    if (ctx.bar->getProgressBarSize() >= 1) {
        done(true);
        return;
    }
    ctx.sound->playSound(sndYes);
    // The cups are raised again at this point, so Phase::Start only has to show them and reset the
    // swap count.
    phase = Phase::Start;
}

// Moves the cups by one row and returns true at the end position. shuffleY is the upper of a cup's
// two rows, so the row to clear lies above it on the way down and below on the way up. Going down
// from 5 to 6 paints 6 and 7 and clears 5; going back up paints 5 and 6 and clears 7.
bool HeroStateThimbles::thimblesUpDown(int direction) {
    shuffleY += direction == DOWN ? 1 : -1;
    // The creature is shown again whether or not the pick was right, so a loss also reveals where
    // it was.
    if (direction == UP && shuffleY <= 7) {
        ctx.hero->setColor(1, 1, 1, 1);
        ctx.hero->setTargetColor(1, 1, 1, 1);
    }
    const int leftRow = direction == DOWN ? shuffleY - 1 : shuffleY + 2;
    for (int x : CUPS) {
        paintCup(x, shuffleY);
        paintCup(x, shuffleY + 1);
        clearCell(x, leftRow);
    }
    return direction == DOWN ? shuffleY >= LOWERED_Y : shuffleY <= RAISED_Y;
}

bool HeroStateThimbles::shuffle() {
    if (shuffleCounter == maxShuffleCounter) return true;
    Hero* hero = ctx.hero;
    int x = hero->currentX;
    // Type 0 swaps cups 2 and 4, type 1 swaps 4 and 6. A creature under the third cup stays: at 6
    // it is untouched by type 0.
    if (ctx.random() > 0.5) {
        animationID = 0;
        x = x == 4 ? 2 : (x == 2 ? 4 : x);
    } else {
        animationID = 1;
        x = x == 6 ? 4 : (x == 4 ? 6 : x);
    }
    hero->setPosition(x, hero->currentY);  // hidden, so it changes cup at once
    // The same steps are drawn forwards, counting 0 to 4, or backwards from 4 to 0, which changes
    // the cup that passes above.
    if (ctx.random() > 0.5) {
        animationClock = 0;
        animationIteration = 0;
    } else {
        animationClock = 1;
        animationIteration = 4;
    }
    ++shuffleCounter;
    return false;
}

bool HeroStateThimbles::drawShuffle() {
    // Type 0 gives columns 2 and 4 with 3 between them, type 1 gives 4 and 6 with 5 between.
    const int a = 2 * animationID + 2, b = a + 2, m = a + 1, y = shuffleY;
    if (animationClock == 0) {
        if (animationIteration == 0) ctx.sound->playSound(sndMove);
        ++animationIteration;
    } else {
        if (animationIteration == 4) ctx.sound->playSound(sndMove);
        --animationIteration;
    }
    DefsGame::drawBackground(*ctx.room);  // cells not painted below fade away
    const int still = animationID == 0 ? 6 : 2;
    paintCup(still, y);
    paintCup(still, y + 1);
    // The counter has already moved, so a forward swap draws steps 1, 2, 3, 4 and a backward one
    // 3, 2, 1, 0. In steps 1 and 3 one cup sits a row higher and the other a row lower, and in
    // step 2 they share the middle column as a block of four rows. Steps 0 and 4 show both cups at
    // rest.
    switch (animationIteration) {
        case 1:
            for (int row : {y - 1, y}) paintCup(a, row);
            for (int row : {y + 1, y + 2}) paintCup(b, row);
            break;
        case 2:
            for (int row = y - 1; row <= y + 2; ++row) paintCup(m, row);
            break;
        case 3:
            for (int row : {y - 1, y}) paintCup(b, row);
            for (int row : {y + 1, y + 2}) paintCup(a, row);
            break;
        default:
            for (int row : {y, y + 1}) {
                paintCup(a, row);
                paintCup(b, row);
            }
    }
    const bool end = (animationClock == 0 && animationIteration == 4) || (animationClock == 1 && animationIteration == 0);
    if (end) showThimbles();
    return end;
}

// Sets only the targets, so the cups fade in, while paintCup() makes them appear at once.
void HeroStateThimbles::showThimbles() {
    for (int x : CUPS)
        for (int row : {shuffleY, shuffleY + 1}) ctx.room->setCellTargetColor(x, row, CUP_R, CUP_G, CUP_B);
}

void HeroStateThimbles::paintCup(int x, int y) {
    ctx.room->setColor(x, y, CUP_R, CUP_G, CUP_B);
    ctx.room->setCellTargetColor(x, y, CUP_R, CUP_G, CUP_B);
}

// Setting the colour as well as the target keeps a raised or lowered cup from leaving a trail.
void HeroStateThimbles::clearCell(int x, int y) {
    const double g = kBoard.grey(x, y);
    ctx.room->setColor(x, y, g, g, g);
    ctx.room->setCellTargetColor(x, y, g, g, g);
}
