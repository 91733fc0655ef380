/*
 * Runs a memory game on a square field of the grid. play() handles one phase per frame, going
 * round from waiting to showing freshly drawn cards, taking taps, pausing and waiting again.
 * memCards holds the drawn cells as numbers within the field and gotchaArr the ones already found;
 * both start empty each turn. The field's size and start are shared by the painting and the hit
 * tests, so setFieldSize() has to run before a turn's cells are painted or numbered.
 */
#include "game/minigames/Memory/MemoryGame.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Pointer.h"
#include "engine/SoundEngine.h"
#include "game/core/Creature.h"
#include "game/core/Grid.h"
#include "game/core/Overlay.h"
#include "game/core/TimeBar.h"

namespace {
constexpr int MAX_DRAWS = 30;
constexpr double CARD_GREEN = 0.5;
constexpr Checkerboard kLift{0.05, 0};  // added to the field's colour, so its cells stay apart
}  // namespace

MemoryGame::MemoryGame(GameContext& context) : PhasedMiniGame(context, "HeroStateMemory") {
    instruction = std::string("<font color ='#ffffff'>Remember\nthe </font>") + "<font color='#00ff00'>green</font>" +
               "<font color='#ffffff'> pixels</font>";
}

void MemoryGame::onActivate(Report) {
    ctx.sound.loadGameMusic("sfx_loop6");
    ctx.sound.fadeInGameMusic();
    ctx.creature.show(false);
    ctx.overlay.setTextAfterFade(instruction, Overlay::Point{180, 100});

    // The first turn's cards show on the first frame of play.
    timerMemCardsShow_.time = delayMemCardsShow;
    timerMemCardsHide_.reset();
    timerMemCardsRight_.reset();
    // Levels below 2 still get two cards. The field size is set from this count before the border
    // and cells are painted, since both are laid out from it.
    memCardsCount = std::max(ctx.run.level, 2);
    delayMemCardsHide = showDelay(memCardsCount);
    setFieldSize(memCardsCount < 7 ? 5 : 7);
    memCards.clear();
    gotchaArr.clear();
    gotchaCards = 0;
    phase = Phase::Start;
    drawBorder();
    clearMemCards();
}

void MemoryGame::onStart() { ctx.creature.fadesToTarget = true; }

void MemoryGame::play() {
    if (isOver()) return;
    switch (phase) {
        case Phase::Start: waitToShow(); break;
        case Phase::Show: showCards(); break;
        case Phase::Recall:
            if (ctx.pointer.leftDown) recall(Grid::columnAt(ctx.pointer.x), Grid::rowAt(ctx.pointer.y));
            break;
        case Phase::Pause: pause(); break;
    }
}

// Centres the field: around column 4 and row 8, size 5 starts at (2, 6) and size 7 at (1, 5). The
// frame takes one more cell on each side.
void MemoryGame::setFieldSize(int size) {
    memFieldSize = size;
    memFieldStartX = kGridColumns / 2 - size / 2;
    memFieldStartY = kGridRows / 2 - size / 2;
}

void MemoryGame::clearMemCards(double r, double g, double b) {
    for (int x = memFieldStartX; x < memFieldStartX + memFieldSize; ++x)
        for (int y = memFieldStartY; y < memFieldStartY + memFieldSize; ++y) {
            const double lift = kLift.grey(x, y);
            ctx.grid.setCellTargetColor(x, y, r + lift, g + lift, b + lift);
        }
}

void MemoryGame::drawBorder() {
    Grid& grid = ctx.grid;
    const int left = memFieldStartX - 1, right = memFieldStartX + memFieldSize;
    const int top = memFieldStartY - 1, bottom = memFieldStartY + memFieldSize;
    for (int x = left; x <= right; ++x) {
        grid.setCellTargetColor(x, top, 1, 1, 1);
        grid.setCellTargetColor(x, bottom, 1, 1, 1);
    }
    for (int y = top + 1; y < bottom; ++y) {
        grid.setCellTargetColor(left, y, 1, 1, 1);
        grid.setCellTargetColor(right, y, 1, 1, 1);
    }
}

// Cards are numbered row by row from 0, so a field of 5 has 0 to 24, and card 7 lies in its third
// column and second row. A repeated number is skipped but still uses up a draw, so the loop ends
// after 30 draws even if the turn is short of cards.
void MemoryGame::drawCards() {
    memCards.clear();
    gotchaArr.clear();
    const int last = memFieldSize * memFieldSize - 1;
    for (int draw = 0; draw < MAX_DRAWS && int(memCards.size()) < memCardsCount; ++draw) {
        const int card = ctx.randomRound(last);
        if (std::find(memCards.begin(), memCards.end(), card) != memCards.end()) continue;
        memCards.push_back(card);
        ctx.grid.setCellTargetColor(cardX(card), cardY(card), 0, CARD_GREEN, 0);
    }
}

void MemoryGame::waitToShow() {
    // A press more than 0.5 s into the wait fills the timer and so skips the rest of it.
    if (ctx.pointer.leftDown && timerMemCardsShow_.time > 0.5) timerMemCardsShow_.time = delayMemCardsShow;
    if (!timerMemCardsShow_.tick()) return;
    drawCards();
    phase = Phase::Show;
}

void MemoryGame::showCards() {
    // A press hides the cards early, but only after their first second; an earlier one does
    // nothing.
    if (ctx.pointer.leftDown && timerMemCardsHide_.time > 1) timerMemCardsHide_.time = delayMemCardsHide;
    timerMemCardsHide_.delay = delayMemCardsHide;
    if (!timerMemCardsHide_.tick()) return;
    delayMemCardsHide = showDelay(memCardsCount);
    clearMemCards();
    gotchaCards = 0;
    phase = Phase::Recall;
}

// A tap within one cell of an unfound card finds it, even if the tapped cell itself is empty. The
// wrong-cell test is reached only when no unfound card is that close, and there a tap on a card
// already found is ignored instead of losing.
void MemoryGame::recall(int cellX, int cellY) {
    if (!isInField(cellX, cellY)) return;
    const int card = findCardNear(cellX, cellY);
    if (card < 0) {
        if (!isCardCell(cellX, cellY)) done(false);
        return;
    }
    gotchaArr.push_back(card);
    ++gotchaCards;
    // The current colour lights the cell at once, and the target colour keeps it from fading back
    // to dark.
    ctx.grid.setColor(cardX(card), cardY(card), 0, CARD_GREEN, 0);
    ctx.grid.setCellTargetColor(cardX(card), cardY(card), 0, CARD_GREEN, 0);
    // A turn whose draws ran out before reaching the count is finished by its drawn cards.
    if (gotchaCards >= std::min(memCardsCount, int(memCards.size()))) winTurn();
}

// Cards are tried in draw order, not by distance. If (3, 7) was drawn before (4, 7), a first tap
// on (4, 7) finds (3, 7), and a second tap there finds (4, 7).
int MemoryGame::findCardNear(int cellX, int cellY) const {
    const size_t searched = std::min(memCards.size(), size_t(memCardsCount));
    for (size_t i = 0; i < searched; ++i) {
        const int card = memCards[i];
        if (std::find(gotchaArr.begin(), gotchaArr.end(), card) != gotchaArr.end()) continue;
        if (std::abs(cardX(card) - cellX) <= 1 && std::abs(cardY(card) - cellY) <= 1) return card;
    }
    return -1;
}

bool MemoryGame::isCardCell(int cellX, int cellY) const {
    return std::any_of(memCards.begin(), memCards.end(),
                       [&](int card) { return cardX(card) == cellX && cardY(card) == cellY; });
}

bool MemoryGame::isInField(int cellX, int cellY) const {
    return cellX >= memFieldStartX && cellX < memFieldStartX + memFieldSize && cellY >= memFieldStartY &&
           cellY < memFieldStartY + memFieldSize;
}

void MemoryGame::winTurn() {
    ctx.timeBar.add(0.5);
    // Two halves add up to exactly 1, so the equality holds on the second win of a bar that began
    // empty.
    if (ctx.timeBar.value == 1) {
        done(true);
        return;
    }
    // The green belongs to the field just played, so it is painted before the resize. When the
    // field grows from 5 to 7, the new one covers exactly the old field and its frame, so the
    // repaint in pause() wipes both.
    clearMemCards(0, CARD_GREEN, 0);
    ++memCardsCount;
    setFieldSize(memCardsCount <= 5 ? 5 : 7);
    phase = Phase::Pause;
}

void MemoryGame::pause() {
    if (!timerMemCardsRight_.tick()) return;
    clearMemCards();
    drawBorder();
    phase = Phase::Start;
}
