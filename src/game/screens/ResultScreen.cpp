/*
 * Plays out a mini-game's result as a chain of phases: interact runs the step of the current phase
 * each frame, and that step decides when the next phase begins. A win goes from the tick through
 * the markers and a step right to Closing; a loss stops at Waiting for a tap. Replay closes the
 * board from there, while Finish, like a win at level 8, first passes through Collecting. The
 * steps share ctx.run.level, which on a win already counts the next mini-game, and Collecting
 * relies on the creature's column and on levelCoins as showMarkers filled it.
 */
#include "game/screens/ResultScreen.h"

#include <algorithm>

#include "engine/Defs.h"
#include "engine/gui/Gui.h"
#include "engine/Pointer.h"
#include "engine/SoundEngine.h"
#include "engine/StoredSettings.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/Grid.h"
#include "game/core/GridSize.h"
#include "game/core/TimeBar.h"
#include "game/screens/ScreenLabels.h"
#include "platform/AnalyticsClient.h"

namespace {
// Grey of the marker cells from left to right, read at k - 1 for the marker in column k.
constexpr double kGreyRamp[7] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.65};
constexpr uint32_t kMarkerGrey = 0xBBBBBB;
constexpr uint32_t kPressedGrey = 0x555555;
constexpr Checkerboard kPictureBoard{0, 0.04};  // dimmer than the field, under the tick and the sad face

struct Cell {
    int x, y;
};
// The tick, drawn a pair of cells at a time.
constexpr Cell kTick[7][2] = {{{1, 9}, {1, 10}}, {{2, 10}, {2, 11}}, {{3, 11}, {3, 12}}, {{4, 11}, {4, 10}},
                              {{5, 10}, {5, 9}},  {{6, 9}, {6, 8}},   {{7, 8}, {7, 7}}};
// The sad face, drawn an item at a time: the mouth, its corners one row lower, then the eyes.
constexpr Cell kFace[9][2] = {{{1, 8}, {1, 8}}, {{2, 7}, {2, 7}}, {{3, 7}, {3, 7}}, {{4, 7}, {4, 7}}, {{5, 7}, {5, 7}},
                              {{6, 7}, {6, 7}}, {{7, 8}, {7, 8}}, {{3, 4}, {3, 5}}, {{5, 4}, {5, 5}}};

// Step by step a part more of the picture, over the dim board; once all are drawn it slides up, and two
// rows up it stays: then true.
template <size_t Parts>
bool drawPicture(Grid& grid, int step, const Cell (&parts)[Parts][2], const Color& color) {
    // The board is repainted on each call, which wipes the cells drawn one row lower before the
    // picture slid up.
    grid.paint(kPictureBoard, {.firstRow = 1});
    const int count = int(Parts);
    // With the tick's 7 parts, step 8 shifts by -1 and step 9 by -2; step 10 would give -3, which
    // ends the slide and is held at -2. The face's 9 parts end the same way at step 12.
    int shift = step <= count ? 0 : count - step;
    const bool finished = shift < -2;
    if (finished) shift = -2;
    for (int p = 0; p < count && step > p; ++p)
        for (const Cell& c : parts[p]) {
            grid.setColor(c.x, c.y + shift, color.red, color.green, color.blue);
            // The caller leaves Phase::Start after this frame, so nothing repaints the picture
            // again; the target has to hold the same colour for it to stay.
            if (finished) grid.setCellTargetColor(c.x, c.y + shift, color.red, color.green, color.blue);
        }
    return finished;
}

// Markers stand 40 units apart, one to a grid column: marker 1 at x 60, marker 7 at x 300.
double markerX(int k) { return 20 + 40 * k; }
constexpr double kMarkerY = 496;
constexpr double kMarkerPop = 1.6;                // how far the passed marker pops
constexpr double kMarkerRoom = kCellSize - 2 * 2;  // a marker's cell, less its rim
}  // namespace

// The labels are made once and reused for each result. The price and marker texts set here are
// placeholders, rewritten by finishPicture and showMarkers.
ResultScreen::ResultScreen(GameContext& context) : Screen(context, "HeroStateDone", FadeOut::AfterIt) {
    const TextFormat& small = ctx.text.normal;
    const TextFormat& big = ctx.text.large;
    lblCoins = ScreenLabels::add(ctx.gui, "", true, big, 2, 156, 576);
    lblReplay = ScreenLabels::add(ctx.gui, "Replay", false, small, 0, 100, 336);
    lblPrice = ScreenLabels::add(ctx.gui, "-50", false, big, 0, 120, 376);
    lblFinish = ScreenLabels::add(ctx.gui, "Finish", false, small, 0, 260, 356);
    for (int k = 1; k <= 7; ++k)
        lblMarkers[size_t(k - 1)] = ScreenLabels::add(ctx.gui, std::to_string(k * 10), false, small, 0, markerX(k), kMarkerY);
    sndWin_ = ctx.sound.createSound("sfx_win");
    sndLose_ = ctx.sound.createSound("sfx_lose");
    sndLevel_ = ctx.sound.createSound("sfx_action1");
    sndReplay_ = ctx.sound.createSound("sfx_action6");
    sndFinish_ = ctx.sound.createSound("sfx_action4");
    sndNo_ = ctx.sound.createSound("sfx_no");
}

// Any cause other than Won is treated as a loss. Setting isPlaying here makes Screen::update skip
// its tap delay, so interact runs from the first frame and the labels' opening fade is left to
// fadeInMarkers.
void ResultScreen::onActivate(Report cause) {
    isWon = cause == Report::Won;
    ctx.timeBar.inUse = false;
    isPlaying = true;  // no "Tap to play"
    isReplay = false;
    DefsGame::drawBackgroundMenu(ctx.grid);
    ctx.creature.show(false);
    // Off while the picture is drawn. Screen::update would switch it on when a screen becomes
    // interactive, but this one already is, so finishPicture does it.
    ctx.creature.fadesToTarget = false;
    faceStep_ = 0;
    firstFrame_ = true;
    faceTimer_.reset();
    countTimer_.reset();
    sparkleTimer_.reset();
    pause_.reset();
    phase = Phase::Start;
}

void ResultScreen::onDeactivate() {
    for (Label* l : {lblCoins, lblReplay, lblPrice, lblFinish}) l->show(false);
    for (Label* l : lblMarkers) l->show(false);
}

void ResultScreen::interact() {
    if (phase != Phase::Closing) trySparkle();
    switch (phase) {
        case Phase::Start: isWon ? drawTick() : drawSadFace(); break;
        case Phase::MarkersFadeIn: fadeInMarkers(); break;
        case Phase::StepRight: stepRight(); break;
        case Phase::MarkerGrow: pulseMarker(0.08); break;
        case Phase::MarkerShrink: pulseMarker(-0.08); break;
        case Phase::Waiting: waitForChoice(); break;
        case Phase::Collecting: collectCoin(); break;
        case Phase::Closing:
            // closeBoard ends the calls to interact: from the next frame Screen::update fades the
            // labels and later asks closed for the report.
            if (pause_.tick()) closeBoard();
            break;
    }
}

// Picks one random cell per timer tick and lights it if all three channels are at most 0.05, so
// bright cells of the tick or face are left alone. A cell that is too bright is not replaced by
// another pick; the next chance is the next tick.
void ResultScreen::trySparkle() {
    if (!sparkleTimer_.tick()) return;
    const int x = ctx.randomFloor(9), y = ctx.randomFloor(6);
    const Color* c = ctx.grid.getColor(x, y);
    if (c->red > 0.05 || c->green > 0.05 || c->blue > 0.05) return;
    const Color color = isWon ? DefsGame::allColors[size_t(ctx.randomRound(11))] : Color(1, 0, 0);
    ctx.grid.sparkle(x, y, color, 0.9, 0.7, 0.5);
}

// The picture is redrawn each frame but grows by one step per 0.08 s tick, so the tick is done
// after ten steps, about 0.8 s.
void ResultScreen::drawTick() {
    if (firstFrame_) ctx.sound.playSound(sndWin_, 0, 0.3);
    firstFrame_ = false;
    if (faceTimer_.tick()) ++faceStep_;
    if (drawPicture(ctx.grid, faceStep_, kTick, Color(0, 1, 0))) finishPicture(true);
}

void ResultScreen::drawSadFace() {
    if (firstFrame_) {
        ctx.sound.playSound(sndLose_);
        ctx.sound.loadGameMusic("sfx_loop1");
        ctx.sound.fadeInGameMusic();
    }
    firstFrame_ = false;
    if (faceTimer_.tick()) ++faceStep_;
    if (drawPicture(ctx.grid, faceStep_, kFace, Color(1, 0, 0))) finishPicture(false);
}


// Sets the scene around the finished picture. On a win the creature starts on the mini-game just
// passed, level - 1, so that stepRight can move it on; on a loss it stands on the level that was
// lost, and the counter and both buttons are laid out too.
void ResultScreen::finishPicture(bool won) {
    const int level = ctx.run.level;
    Creature& creature = ctx.creature;
    creature.setPosition(won ? level - 1 : level, 12);
    creature.show(true);
    creature.setFaceEmotion(won ? Creature::FACE_NORMAL : Creature::FACE_SAD);
    creature.fadesToTarget = true;
    showMarkers(won);
    if (!won) {
        showCoins();
        lblReplay->txt->alpha = 0;
        // A press turns the label grey, and the label outlives the visit, so white has to be
        // restored. The Finish label needs the same.
        lblReplay->txt->setTextColor(0xFFFFFF);
        lblReplay->show(true);
        // The same sum waitForChoice charges: a loss at level 3 shows -30 and costs 30 coins.
        lblPrice->setText(std::to_string(-level * 10));
        lblPrice->setPosition(120, 376);
        lblPrice->txt->alpha = 0;
        lblPrice->show(true);
        lblFinish->txt->alpha = 0;
        lblFinish->txt->setTextColor(0xFFFFFF);
        lblFinish->show(true);
        Grid& grid = ctx.grid;
        paintCoinIcon();
        // The Replay button fills columns 1 to 3 and Finish columns 5 to 7, in rows 8 and 9 with a
        // darker row 10 below. waitForChoice tests these same columns and rows, so the two must
        // change together.
        for (const Cell& c : {Cell{1, 8}, Cell{2, 8}, Cell{3, 8}, Cell{2, 9}, Cell{3, 9}}) grid.setCellTargetColor(c.x, c.y, 0.3, 0.3, 0.3);
        grid.setCellTargetColor(1, 9, 1, 1, 0);
        grid.addCellGlow(1, 9);
        for (int x = 1; x <= 3; ++x) grid.setCellTargetColor(x, 10, 0.1, 0.1, 0.1);
        for (int x = 5; x <= 7; ++x) {
            grid.setCellTargetColor(x, 8, 0.3, 0.3, 0.3);
            grid.setCellTargetColor(x, 9, 0.3, 0.3, 0.3);
            grid.setCellTargetColor(x, 10, 0.1, 0.1, 0.1);
        }
    }
    phase = Phase::MarkersFadeIn;
}

// Prepares all seven markers, including the one hidden under the creature, which is shown later
// when the creature moves off. After a win with level now 4, markers 1 to 3 are yellow and 3 is
// hidden; after a loss at level 4, markers 1 to 4 are yellow and 4 is hidden.
void ResultScreen::showMarkers(bool won) {
    const int level = ctx.run.level;
    const int underCreature = won ? level - 1 : level;
    for (int k = 1; k <= 7; ++k) {
        Label* marker = lblMarkers[size_t(k - 1)];
        const bool reached = won ? k < level : k <= level;
        marker->txt->setTextColor(reached ? 0xFFFF00 : kMarkerGrey);
        if (k != underCreature) marker->show(true);
        // Refilled for each result, since collectCoin counts these down to zero.
        levelCoins[size_t(k - 1)] = k * 10;
        marker->setText(std::to_string(k * 10));
        marker->txt->alpha = 0;
        centreMarker(k);
        ctx.grid.setCellFadeSpeed(k, 12, 0.165);
        const double g = kGreyRamp[k - 1];
        ctx.grid.setCellTargetColor(k, 12, g, g, g);
    }
}

void ResultScreen::paintCoinIcon() {
    Grid& grid = ctx.grid;
    grid.setCellTargetColor(1, 14, 1, 1, 0);
    grid.addCellGlow(1, 14);
    grid.setCellTargetColor(2, 14, 0.2, 0.2, 0.2);
    grid.setCellTargetColor(3, 14, 0.2, 0.2, 0.2);
}

void ResultScreen::showCoins() {
    ScreenLabels::setCoins(lblCoins, ctx.run.coins, ctx.text.large, 156, 576);
    lblCoins->txt->alpha = 0;
    lblCoins->show(true);
}

void ResultScreen::centreMarker(int k) { lblMarkers[size_t(k - 1)]->setPosition(markerX(k), kMarkerY); }

// The markers start at zero together and rise in equal steps, so they all reach full opacity in
// the same frame and the phase changes once. On a loss the button labels copy the counter's
// opacity and fade in with it.
void ResultScreen::fadeInMarkers() {
    for (Label* marker : lblMarkers) {
        if (marker->txt->alpha < 1) marker->txt->alpha += DefsGame::CHANGE_COLOR_SPEED;
        if (!isWon && lblCoins->txt->alpha < 1) {
            lblCoins->txt->alpha += DefsGame::CHANGE_COLOR_SPEED;
            for (Label* l : {lblReplay, lblPrice, lblFinish}) l->txt->alpha = lblCoins->txt->alpha;
        }
        if (marker->txt->alpha >= 1) phase = isWon ? Phase::StepRight : Phase::Waiting;
    }
}

// Runs for a single frame, as it ends by changing the phase. It needs a level of at least 2,
// because the passed marker sits at index level - 2.
void ResultScreen::stepRight() {
    const int level = ctx.run.level;
    ctx.sound.playSound(sndLevel_, 0, 0.5);
    Creature& creature = ctx.creature;
    // Set even at level 8, where the creature is hidden: collectCoin starts from column 8 to reach
    // the seventh marker.
    creature.setPosition(level, 12);
    creature.setFaceEmotion(Creature::FACE_HAPPY);
    if (level == 8) {
        creature.show(false);
        if (ctx.analytics) ctx.analytics->logEvent("GAME FINISHED", std::nullopt);
    }
    Label* passed = lblMarkers[size_t(level - 2)];
    passed->txt->alpha = 1;
    passed->show(true);
    // Level 8 has no marker of its own; its index would be 7, one past the end.
    if (level != 8) lblMarkers[size_t(level - 1)]->show(false);
    phase = Phase::MarkerGrow;
}

// Moves the pop by 0.08 a frame: eight frames take it from 1 to about 1.64, past the turning
// point, and then it shrinks back. The scale is a share of that. If the room is 1.2 times the
// text's width, a pop of 1.3 gives a scale of 1.1; a text wider than the room does not grow.
void ResultScreen::pulseMarker(double change) {
    const int k = ctx.run.level - 1;
    TextField& txt = *lblMarkers[size_t(k - 1)]->txt;
    markerPop_ += change;
    // Drawn at the share of the pop that keeps the marker inside its cell: at 1.6 it would reach the
    // creature's face next to it.
    const double fullest = std::max(1.0, kMarkerRoom / txt.textWidth());
    txt.scaleX = txt.scaleY = 1 + (markerPop_ - 1) * (fullest - 1) / (kMarkerPop - 1);
    if (change > 0 && markerPop_ >= kMarkerPop) phase = Phase::MarkerShrink;
    if (change < 0 && !(markerPop_ > 1)) {
        // Set to exactly 1, so that neither an overshoot nor a rounding remainder carries over
        // into the next win's pulse.
        markerPop_ = 1;
        txt.scaleX = txt.scaleY = 1;
        if (ctx.run.level == 8) {
            // A win has not shown the counter until now. It starts transparent, and collectCoin
            // fades it in while counting.
            showCoins();
            paintCoinIcon();
            for (int x = 1; x <= 3; ++x) ctx.grid.setCellTargetColor(x, 15, 0.1, 0.1, 0.1);
            phase = Phase::Collecting;
        } else {
            phase = Phase::Closing;
        }
    }
    centreMarker(k);
}

// Flashes the cells left of, below and right of the coin at (1, 14). Their target colours stay as
// they were.
void ResultScreen::blinkCoinCells(double r, double g, double b) {
    for (const Cell& c : {Cell{0, 14}, Cell{1, 15}, Cell{2, 14}}) ctx.grid.setColor(c.x, c.y, r, g, b);
}

// Rows 8 and 9 take taps; the shadow row 10 does not. A tap outside both buttons, or on a Replay
// the coins do not cover, leaves the phase at Waiting.
void ResultScreen::waitForChoice() {
    if (!ctx.pointer.leftDown) return;
    const int x = Grid::columnAt(ctx.pointer.x), y = Grid::rowAt(ctx.pointer.y);
    if (y < 8 || y > 9) return;
    const int price = ctx.run.level * 10;
    if (x >= 1 && x <= 3) {
        if (ctx.run.coins < price) {
            ctx.sound.playSound(sndNo_);
            blinkCoinCells(0.8, 0.2, 0.2);
            return;
        }
        ctx.sound.playSound(sndReplay_);
        ctx.run.coins -= price;
        ctx.settings.set(Stored::Coins, ctx.run.coins);
        ScreenLabels::setCoins(lblCoins, ctx.run.coins, ctx.text.large, 156, 576);
        blinkCoinCells(0.8, 0.2, 0.2);
        lblReplay->txt->setTextColor(kPressedGrey);
        // Closes at once, without the half-second pause of Phase::Closing. As interact is not
        // called on a closing screen, a second tap cannot charge again.
        closeBoard();
        isReplay = true;
        if (ctx.analytics) ctx.analytics->logEvent("[DONE] Btn Replay touched", std::nullopt);
    } else if (x >= 5 && x <= 7) {
        ctx.sound.playSound(sndFinish_);
        for (int fx = 5; fx <= 7; ++fx)
            for (int fy = 8; fy <= 10; ++fy) ctx.grid.setCellTargetColor(fx, fy, 0.1, 0.1, 0.1);
        lblFinish->txt->setTextColor(kPressedGrey);
        if (ctx.analytics) ctx.analytics->logEvent("[DONE] Btn Finish touched", std::nullopt);
        phase = Phase::Collecting;
    }
}

// Moves one coin per timer tick from the marker left of the creature into the total, and steps the
// creature onto that marker once it is empty. A loss at level 4 starts in column 4 and collects
// 30, 20 and 10 coins; a finished run starts in column 8 and collects all 280. A loss at level 1
// has nothing to collect and goes straight to Closing.
void ResultScreen::collectCoin() {
    if (lblCoins->txt->alpha < 1) lblCoins->txt->alpha += DefsGame::CHANGE_COLOR_SPEED;
    if (!countTimer_.tick()) return;
    Creature& creature = ctx.creature;
    // Marker k has index k - 1, so the one left of the creature is at currentX - 2; in column 1
    // this is -1.
    const int i = creature.currentX - 2;
    if (i >= 0 && levelCoins[size_t(i)] > 0) {
        --levelCoins[size_t(i)];
        // At the maximum the marker still counts down, so the walk goes on without raising the
        // total.
        if (ctx.run.coins < DefsGame::MAX_COINS) ++ctx.run.coins;
        ScreenLabels::setCoins(lblCoins, ctx.run.coins, ctx.text.large, 156, 576);
        blinkCoinCells(0.2, 0.2, 0.2);
        lblMarkers[size_t(i)]->setText(std::to_string(levelCoins[size_t(i)]));
        centreMarker(i + 1);
    } else if (i >= 0) {
        lblMarkers[size_t(i)]->txt->alpha = 0;
        lblMarkers[size_t(i)]->show(false);
        const int j = creature.currentX - 1;
        creature.setPosition(j, creature.currentY);
        // A finished run hid the creature in stepRight; it reappears here on its first step back.
        creature.show(true);
        creature.setSprGrow(false);
        if (isWon) creature.setFaceEmotion(Creature::FACE_HAPPY);
        // Index j is the column just left, whose marker comes back in grey with its full value.
        // Coming from column 8 there is none to bring back.
        if (j < 7) {
            Label* left = lblMarkers[size_t(j)];
            left->txt->alpha = 1;
            left->txt->setTextColor(kMarkerGrey);
            left->setText(std::to_string((j + 1) * 10));
            centreMarker(j + 1);
            left->show(true);
        }
    } else if (creature.currentX == 1) {
        // The total is stored once, after the last marker, rather than for each coin.
        ctx.settings.set(Stored::Coins, ctx.run.coins);
        phase = Phase::Closing;
        creature.setFaceEmotion(Creature::FACE_NORMAL);
    }
}

// Only out: the screen opens at once. The price and Finish labels lose the Replay label's opacity as
// well, so they are gone within two frames.
void ResultScreen::fadeLabels(double) {
    for (Label* marker : lblMarkers)
        if (marker->txt->alpha > 0) marker->txt->alpha -= DefsGame::CHANGE_COLOR_SPEED;
    if (lblCoins->txt->alpha > 0) lblCoins->txt->alpha -= DefsGame::CHANGE_COLOR_SPEED;
    if (lblReplay->txt->alpha > 0) {
        lblReplay->txt->alpha -= DefsGame::CHANGE_COLOR_SPEED;
        lblPrice->txt->alpha -= lblReplay->txt->alpha;
        lblFinish->txt->alpha -= lblReplay->txt->alpha;
    }
}

// Replay is tested first. A win beyond the last level reports Finish, just as a loss without a
// replay does.
Report ResultScreen::closed() {
    if (isReplay) return Report::Replay;
    if (isWon && ctx.run.level <= DefsGame::LEVELS_COUNT) return Report::Next;
    return Report::Finish;
}
