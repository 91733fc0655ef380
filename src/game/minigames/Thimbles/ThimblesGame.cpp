/*
 * Runs the cup game as a phase machine: each play() call does the work of the current phase and
 * moves on once a timer or helper reports it finished. The creature's currentX is the truth about
 * where it hides: shuffle() changes it before drawShuffle() animates the swap, and verdict()
 * compares it with the tapped cup's column. shuffleY, the top row of the two-row cups, is shared
 * by movement, drawing and the tap test. A turn ends with it back at RAISED_Y, which the next turn
 * relies on.
 */
#include "game/minigames/Thimbles/ThimblesGame.h"

#include "engine/Pointer.h"
#include "engine/SoundEngine.h"
#include "game/core/Creature.h"
#include "game/core/Grid.h"
#include "game/core/Overlay.h"
#include "game/core/TimeBar.h"

namespace {
constexpr double CUP_R = 0.98, CUP_G = 0.5, CUP_B = 0;
constexpr int CUPS[] = {2, 4, 6};
constexpr Checkerboard kBoard{0, 0.04};  // behind a cup that has moved on
}  // namespace

ThimblesGame::ThimblesGame(GameContext& context) : PhasedMiniGame(context, "HeroStateThimbles") {
    instruction = "Watch the cup\nwith Zubo";
    sndMove = ctx.sound.createSound("sfx_ThimblesMove");
}

void ThimblesGame::onActivate(Report) {
    ctx.sound.loadGameMusic("sfx_loop7");
    ctx.sound.fadeInGameMusic();
    Creature& creature = ctx.creature;
    creature.setPosition(4, CREATURE_ROW);
    creature.setTargetColor(1, 1, 1);
    creature.show(true);
    DefsGame::drawBackground(ctx.grid);
    ctx.overlay.setTextAfterFade(instruction, Overlay::Point{180, 80});
    ctx.grid.setCellFadeSpeedAll(0.07);  // cups that move on leave a short trail
    addHint("gfx_HintTouch", 180, 165);

    shuffleY = RAISED_Y;
    shuffleCounter = 0;
    // Level 0 makes 4 swaps a turn and level 7 makes 11; later turns keep the same count.
    maxShuffleCounter = 4 + ctx.run.level;
    animationID = 0;
    animationClock = 0;
    currIDX = 0;
    timeShow.reset();
    timeMove.reset();
    timeShuffleAnimation.reset();
    // Delay of one animation step: 0.11 at level 0, 0.04 at level 7. A swap takes four such steps.
    timeShuffleAnimation.delay = 0.11 - 0.07 * ctx.run.level / 7;
    showThimbles();
    phase = Phase::Pause;
}

void ThimblesGame::onStart() { ctx.creature.fadesToTarget = true; }

void ThimblesGame::play() {
    if (isOver()) return;
    switch (phase) {
        case Phase::Start:
            // The creature keeps the column where it was found, so a later turn can begin with it
            // under an outer cup.
            showThimbles();
            shuffleCounter = 0;
            phase = Phase::Pause;
            break;
        case Phase::Pause:
            if (!timeShow.tick()) break;
            DefsGame::drawBackground(ctx.grid);
            timeMove.time = delayMove;  // the first step down comes at once
            phase = Phase::Down;
            break;
        case Phase::Down:
            // Two steps take shuffleY from 6 to 8, so the cups end on rows 8 and 9 and cover the
            // creature's row.
            if (timeMove.tick() && thimblesUpDown(DOWN)) {
                Creature& creature = ctx.creature;
                creature.setFaceEmotion(Creature::FACE_NORMAL);
                creature.setColor(0, 0, 0, 0);  // hidden under the cup
                // The target must go too: onStart() turned on fading to it, and the white one from
                // onActivate() would bring the creature back into view.
                creature.setTargetColor(0, 0, 0, 0);
                phase = Phase::BetweenSwaps;
            }
            break;
        case Phase::BetweenSwaps:
            if (!timeMove.tick()) break;
            // shuffle() only picks a swap and the Swap phase draws it. It is called once more
            // after the last swap, so one more wait passes before the choice opens.
            if (shuffle()) {
                ctx.overlay.setText("");
                ctx.overlay.setTextAfterFade("Choose One", Overlay::Point{180, 260});
                phase = Phase::Choice;
            } else {
                phase = Phase::Swap;
            }
            break;
        case Phase::Swap:
            if (timeShuffleAnimation.tick() && drawShuffle()) phase = Phase::BetweenSwaps;
            break;
        case Phase::Choice:
            if (ctx.pointer.leftDown) choose();
            break;
        case Phase::Up:
            if (timeMove.tick() && thimblesUpDown(UP)) verdict();
            break;
    }
}

// A tap off the cups' two rows or outside the grid is ignored, and the phase stays at Choice.
void ThimblesGame::choose() {
    const int cx = Grid::columnAt(ctx.pointer.x);
    const int cy = Grid::rowAt(ctx.pointer.y);
    if (cy != shuffleY && cy != shuffleY + 1) return;
    if (cx < 0 || cx >= kGridColumns) return;
    // Each cup answers for three columns: 0 to 2 pick the cup at 2, 3 to 5 the one at 4, the rest
    // the one at 6. A tap beside a cup therefore still counts.
    currIDX = cx < 3 ? 2 : (cx < 6 ? 4 : 6);
    ctx.overlay.setTextAfterFade();
    phase = Phase::Up;
}

void ThimblesGame::verdict() {
    Creature& creature = ctx.creature;
    const int x = creature.currentX;
    if (currIDX != x) {
        done(false);
        return;
    }
    Grid& grid = ctx.grid;
    // x is 2, 4 or 6, so both neighbouring columns lie inside the grid.
    grid.setColor(x - 1, CREATURE_ROW, 1, 1, 1);
    grid.setColor(x, CREATURE_ROW - 1, 1, 1, 1);
    grid.setColor(x + 1, CREATURE_ROW, 1, 1, 1);
    grid.setColor(x - 1, CREATURE_ROW - 1, 0.4, 0.4, 0.4);
    grid.setColor(x + 1, CREATURE_ROW - 1, 0.4, 0.4, 0.4);
    // The bar doubles as the score: each right choice adds half, and a full bar wins.
    ctx.timeBar.add(0.5);
    creature.setFaceEmotion(Creature::FACE_GOOD);
    if (ctx.timeBar.value >= 1) {
        done(true);
        return;
    }
    ctx.sound.playSound(sndYes);
    phase = Phase::Start;
}

bool ThimblesGame::thimblesUpDown(int direction) {
    shuffleY += direction == DOWN ? 1 : -1;
    // Already true on the first step up, when row 9 is uncovered. The creature appears in its real
    // column even if another cup was tapped.
    if (direction == UP && shuffleY <= 7) {
        ctx.creature.setColor(1, 1, 1, 1);
        ctx.creature.setTargetColor(1, 1, 1, 1);
    }
    // The row the cups have just left: arriving at 7 from above frees row 6, arriving at 7 from
    // below frees row 9.
    const int leftRow = direction == DOWN ? shuffleY - 1 : shuffleY + 2;
    for (int x : CUPS) {
        paintCup(x, shuffleY);
        paintCup(x, shuffleY + 1);
        clearCell(x, leftRow);
    }
    return direction == DOWN ? shuffleY >= LOWERED_Y : shuffleY <= RAISED_Y;
}

bool ThimblesGame::shuffle() {
    if (shuffleCounter == maxShuffleCounter) return true;
    Creature& creature = ctx.creature;
    int x = creature.currentX;
    if (ctx.random() > 0.5) {
        animationID = 0;
        // The creature moves only if its cup is in the chosen pair: from 4 it goes to 2, from 2 to
        // 4, and at 6 it stays.
        x = x == 4 ? 2 : (x == 2 ? 4 : x);
    } else {
        animationID = 1;
        x = x == 6 ? 4 : (x == 4 ? 6 : x);
    }
    creature.setPosition(x, creature.currentY);  // hidden, so it changes cup at once
    // The second draw affects only the picture: running the steps forwards sends the left cup over
    // the top, backwards the right one. The pair ends up exchanged either way.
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

bool ThimblesGame::drawShuffle() {
    // Left, right and middle column of the swap: 2, 4 and 3 for animationID 0, or 4, 6 and 5 for
    // 1.
    const int a = 2 * animationID + 2, b = a + 2, m = a + 1, y = shuffleY;
    if (animationClock == 0) {
        if (animationIteration == 0) ctx.sound.playSound(sndMove);
        ++animationIteration;
    } else {
        if (animationIteration == 4) ctx.sound.playSound(sndMove);
        --animationIteration;
    }
    DefsGame::drawBackground(ctx.grid);  // cells not painted below fade away
    const int still = animationID == 0 ? 6 : 2;
    paintCup(still, y);
    paintCup(still, y + 1);
    switch (animationIteration) {
        // With y at 8, one cup is on rows 7 and 8 and the other on 9 and 10, so they can pass each
        // other in the middle column at step 2.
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

// Sets only the target colour, so the cups fade in; paintCup() sets both colours and shows them at
// once.
void ThimblesGame::showThimbles() {
    for (int x : CUPS)
        for (int row : {shuffleY, shuffleY + 1}) ctx.grid.setCellTargetColor(x, row, CUP_R, CUP_G, CUP_B);
}

void ThimblesGame::paintCup(int x, int y) {
    ctx.grid.setColor(x, y, CUP_R, CUP_G, CUP_B);
    ctx.grid.setCellTargetColor(x, y, CUP_R, CUP_G, CUP_B);
}

void ThimblesGame::clearCell(int x, int y) {
    const double g = kBoard.grey(x, y);
    ctx.grid.setColor(x, y, g, g, g);
    ctx.grid.setCellTargetColor(x, y, g, g, g);
}
