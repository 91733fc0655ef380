/*
 * Offers the face sets two to a page, sells and wears them for coins, and has a button for a
 * supporting ad. interact handles the tap first and then advances both arrows and any slide, so a
 * page change begins in the frame of its tap. The arrows' counters also time the slide: they run
 * for nine moves, and the frame after that ends it and redraws the buttons. currentFacesScreenID
 * links what is drawn to what a tap selects, and the arrows' opacity decides whether a page change
 * is allowed.
 */
#include "game/screens/ShopScreen.h"

#include <string>

#include "engine/Ads.h"
#include "engine/Defs.h"
#include "engine/gui/Gui.h"
#include "engine/Keys.h"
#include "engine/Pointer.h"
#include "engine/SoundEngine.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteList.h"
#include "engine/StoredSettings.h"
#include "engine/Utils.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/Grid.h"
#include "game/core/Overlay.h"
#include "game/core/TimeBar.h"
#include "game/screens/ScreenLabels.h"
#include "platform/AnalyticsClient.h"

namespace {
constexpr double kCoinsX = 156, kCoinsY = 56;
constexpr int kUpperRow = 7, kLowerRow = 9;
constexpr double kSlideStep = 40;
// Nine slide steps of 40 make up one page; the two constants must keep that ratio for a page to
// land in place.
constexpr double kPageWidth = 360;

void setBlueGrey(Grid& grid, int x, int y) { grid.setCellTargetColor(x, y, 0.13, 0.2, 0.3); }
void setGreyTarget(Grid& grid, int x, int y, double g) { grid.setCellTargetColor(x, y, g, g, g); }

// The price label sits to the right of its preview, slightly higher.
double priceX(const Sprite* face) { return face->x + 140; }
double priceY(const Sprite* face) { return face->y - 3; }
}  // namespace

ShopScreen::ShopScreen(GameContext& context) : Screen(context, "HeroStateCoins") {
    for (int i = 0; i < FACE_SETS; ++i)
        faces_[size_t(i)] = std::make_unique<Sprite>(ctx, "gfx_zubo" + std::to_string(i) + "_1", Sprite::Pixels::Transparent);

    const TextFormat& small = ctx.text.normal;
    lblBack = ScreenLabels::add(ctx.gui, "GO BACK", false, small, 0, 260, 56);
    lblCoins = ScreenLabels::add(ctx.gui, "", true, ctx.text.large, 2, kCoinsX, kCoinsY);
    lblHowTo = ScreenLabels::add(ctx.gui, "<font color='#ffffff'>COLECT </font><font color='#ffff00'>COINS</font>\n"
                                 "<font color='#ffffff'>TO CHANGE ZUBO FACE</font>",
                                 true, small, 0, 180, 200);
    lblSupport = ScreenLabels::add(ctx.gui, "<font color='#ffffff'>YOU CAN SUPPORT US\nBy seing this AD</font>", true, small, 0, 180, 480);
    lblWatchAd = ScreenLabels::add(ctx.gui, "Watch AD", false, small, 0, 180, 536);
    lblPrevFaces = ScreenLabels::add(ctx.gui, "<", false, small, 0, 20, 337);
    lblNextFaces = ScreenLabels::add(ctx.gui, ">", false, small, 0, 340, 337);
    for (int i = 0; i < FACE_SETS; ++i) {
        const std::string text = ctx.run.ownedFaces[size_t(i)] ? "set" : Utils::getPriceString(i * FACE_PRICE);
        lblPrices[size_t(i)] = ScreenLabels::add(ctx.gui, text, false, small, 0, 240 + (i / 2) * kPageWidth, 297 + (i % 2) * 80);
    }
    sndSelect_ = ctx.sound.createSound("sfx_selectFace");
    sndSlide_ = ctx.sound.createSound("sfx_slideFace");
    sndNo_ = ctx.sound.createSound("sfx_no");
}

// Returns the shop to its first page with no slide, arrow fade or ad lock left from an earlier
// visit. The page number is reset before drawBtnFaces, which picks its two sets by it.
void ShopScreen::onActivate(Report) {
    isAdsShow = false;
    timeAds = 0;
    ctx.timeBar.inUse = false;

    for (int x = 0; x < kGridColumns; ++x) {
        for (int y = 4; y <= 10; ++y) setGreyTarget(ctx.grid, x, y, 0.05);
        for (int y = 11; y < kGridRows; ++y) setGreyTarget(ctx.grid, x, y, 0);
    }
    currentFacesScreenID = 0;

    Grid& grid = ctx.grid;
    grid.addCellGlow(1, 1);
    grid.setCellTargetColor(1, 1, 1, 1, 0);
    for (int x = 2; x <= 3; ++x) setGreyTarget(ctx.grid, x, 1, 0.2);
    for (int x = 5; x <= 7; ++x) {
        setBlueGrey(ctx.grid, x, 1);
        setGreyTarget(ctx.grid, x, 2, 0.1);
    }

    // fadeLabels brings this arrow in as well, but the flag lets animateArrow finish the job and
    // set the opacity to exactly 1, the value handleTap waits for.
    isShowNextFacesBtn = true;
    isShowPrevFacesBtn = isHidePrevFacesBtn = isHideNextFacesBtn = false;
    isBtnPrevClicked = isBtnNextClicked = false;
    timerPrevBtn = timerNextBtn = 0;  // a slide cut short by "GO BACK" must not leave a count behind
    setBlueGrey(ctx.grid, 8, 8);

    for (int x = 2; x <= 6; ++x) {
        setBlueGrey(ctx.grid, x, 13);
        setGreyTarget(ctx.grid, x, 14, 0.1);
    }

    ScreenLabels::setCoins(lblCoins, ctx.run.coins, ctx.text.large, kCoinsX, kCoinsY);
    for (Label* l : {lblBack, lblCoins, lblHowTo, lblSupport, lblWatchAd, lblPrevFaces, lblNextFaces}) {
        l->txt->alpha = 0;
        l->show(true);
    }
    for (int i = 0; i < FACE_SETS; ++i) placeFace(i, 100 + (i / 2) * kPageWidth, 300 + (i % 2) * 80);
    drawBtnFaces();
}

// The preview is positioned first because the price takes its place from it. onDeactivate takes
// the sprite off its parent again, and the parent test prevents adding it twice.
void ShopScreen::placeFace(int i, double px, double py) {
    Sprite* face = faces_[size_t(i)].get();
    face->setPosition(px, py);
    face->alpha = 0;
    ctx.sprites.addToDrawArr(face);
    if (!face->parent()) ctx.layers.objects.addChild(face);
    Label* price = lblPrices[size_t(i)];
    price->setPosition(priceX(face), priceY(face));
    price->txt->alpha = 0;
    price->show(true);
}

void ShopScreen::onDeactivate() {
    for (Label* l : {lblBack, lblCoins, lblHowTo, lblSupport, lblWatchAd, lblPrevFaces, lblNextFaces}) l->show(false);
    for (int i = 0; i < FACE_SETS; ++i) {
        Sprite* face = faces_[size_t(i)].get();
        ctx.sprites.hide(face);
        if (face->parent()) face->parent()->removeChild(face);
        lblPrices[size_t(i)]->show(false);
    }
}

// "<" is not offered on the first page, so it stays out of the fade-in.
void ShopScreen::fadeLabels(double step) {
    // The counter's opacity leads and everything else copies it, including the previews on pages
    // out of view.
    const double alpha = faded(lblCoins->txt->alpha, step);
    for (Label* l : {lblBack, lblCoins, lblHowTo, lblSupport, lblWatchAd, lblNextFaces}) l->txt->alpha = alpha;
    if (step < 0) lblPrevFaces->txt->alpha = alpha;
    for (auto& face : faces_) face->alpha = alpha;
    for (Label* price : lblPrices) price->txt->alpha = alpha;
}

void ShopScreen::interact() {
    updateAdsLock();
    // Escape is the desktop's way back, as the "GO BACK" cells are.
    if (ctx.keys.escapeDown)
        goBack();
    else
        handleTap();
    animateArrow(prevArrow());
    animateArrow(nextArrow());
    // Comes after the arrows: their step gives moveFaces its count from 1 to 9, and in the tenth
    // frame clears the slide flags, so no tenth move is made.
    if (isBtnPrevClicked || isBtnNextClicked) moveFaces();
}

// Colours the buttons of the two sets on the current page, so page 1 stands for sets 2 and 3. The
// first cell is yellow for a set still to buy and blue-grey for an owned one; green marks the set
// being worn.
void ShopScreen::drawBtnFaces() {
    Grid& grid = ctx.grid;
    for (int k = 0; k < 2; ++k) {
        const int i = 2 * currentFacesScreenID + k, r = k == 0 ? kUpperRow : kLowerRow;
        const bool owned = ctx.run.ownedFaces[size_t(i)];
        if (owned)
            setBlueGrey(ctx.grid, 4, r);
        else
            grid.setCellTargetColor(4, r, 1, 1, 0);
        for (int x = 5; x <= 6; ++x) {
            if (owned && i == ctx.run.faceSet)
                grid.setCellTargetColor(x, r, 0.38, 0.75, 0);
            else
                setGreyTarget(ctx.grid, x, r, 0.2);
        }
    }
}

// Counts the lock's time in frames where the shop takes taps; until it reaches delayAds, handleTap
// ignores the ad button.
void ShopScreen::updateAdsLock() {
    if (!isAdsShow) return;
    timeAds += Defs::timeStep;
    if (timeAds < delayAds) return;
    timeAds = 0;
    isAdsShow = false;
}

void ShopScreen::handleTap() {
    if (!ctx.pointer.leftDown) return;
    const int x = Grid::columnAt(ctx.pointer.x), y = Grid::rowAt(ctx.pointer.y);
    const bool arrowRows = y >= 7 && y <= 9;
    if (y >= 1 && y <= 2 && x >= 5 && x <= 7) {
        goBack();
    } else if (arrowRows && x >= 0 && x <= 1) {
        // An arrow works at full opacity alone. That blocks "<" on the first page, and it blocks
        // both arrows from the tap that starts a slide until they have faded back in.
        if (lblPrevFaces->txt->alpha == 1) touchPrevFacesButton();
    } else if (arrowRows && x >= 7 && x <= 8) {
        if (lblNextFaces->txt->alpha == 1) touchNextFacesButton();
    } else if (x >= 2 && x <= 6 && (y == kUpperRow || y == kLowerRow)) {
        chooseFace(2 * currentFacesScreenID + (y == kUpperRow ? 0 : 1));
    } else if (y >= 13 && y <= 14 && x >= 2 && x <= 6 && !isAdsShow) {
        watchAd();
    }
}

void ShopScreen::goBack() {
    ctx.sound.playSound(sndSelect_);
    closeBoard();
}

// One tap buys a set that is not owned yet and wears it; there is no confirmation.
void ShopScreen::chooseFace(int i) {
    if (!ctx.run.ownedFaces[size_t(i)] && !buyFace(i)) return;
    ctx.creature.setFace(i);
    // Redrawn after a purchase, so the yellow cell of a set just bought turns blue-grey.
    drawBtnFaces();
    ctx.sound.playSound(sndSelect_);
    const int r = i % 2 == 0 ? kUpperRow : kLowerRow;
    Grid& grid = ctx.grid;
    // A green frame flashes around the button's cells in columns 4 to 6: the cells at either end
    // and the full rows above and below.
    grid.setColor(3, r, 0.19, 0.38, 0);
    grid.setColor(7, r, 0.19, 0.38, 0);
    for (int x = 3; x <= 7; ++x) {
        grid.setColor(x, r - 1, 0.19, 0.38, 0);
        grid.setColor(x, r + 1, 0.19, 0.38, 0);
    }
}

// Returns false and changes nothing but the warning blink if the coins fall short. Set i costs i
// times FACE_PRICE; the new total is stored at once, and the price text becomes "set".
bool ShopScreen::buyFace(int i) {
    const int price = i * FACE_PRICE;
    if (ctx.run.coins < price) {
        ctx.sound.playSound(sndNo_);
        blinkCoinCells();
        return false;
    }
    if (ctx.analytics) ctx.analytics->logEvent("[COINS] Buy Face " + std::to_string(i), std::nullopt);
    ctx.run.ownedFaces[size_t(i)] = true;
    ctx.run.coins -= price;
    ctx.settings.set(Stored::Coins, ctx.run.coins);
    ScreenLabels::setCoins(lblCoins, ctx.run.coins, ctx.text.large, kCoinsX, kCoinsY);
    Label* label = lblPrices[size_t(i)];
    const Sprite* face = faces_[size_t(i)].get();
    label->setText("set");
    label->setPosition(priceX(face), priceY(face));
    blinkCoinCells();
    return true;
}

void ShopScreen::blinkCoinCells() {
    Grid& grid = ctx.grid;
    grid.setColor(0, 1, 0.8, 0.2, 0.2);
    grid.setColor(1, 2, 0.8, 0.2, 0.2);
    grid.setColor(1, 0, 0.8, 0.2, 0.2);
}

// The ad only supports the game; nothing is granted, and the lock keeps it to one request per 10 s.
void ShopScreen::watchAd() {
    isAdsShow = true;
    timeAds = 0;
    ctx.sound.playSound(sndSelect_);
    ctx.ads.showInterstitial(ctx.ads.supportUnit(), ctx.ads.companionUnit(), true);
}

void ShopScreen::touchPrevFacesButton() { changePage(prevArrow(), -1); }
void ShopScreen::touchNextFacesButton() { changePage(nextArrow(), +1); }

// Starts a slide by hiding both arrows, whichever was tapped. It does not check the page range: an
// arrow is brought back just where another page exists, and handleTap accepts no other.
void ShopScreen::changePage(Arrow tapped, int step) {
    ctx.sound.playSound(sndSlide_);
    isHidePrevFacesBtn = isHideNextFacesBtn = true;
    tapped.showing = false;
    tapped.counter = 0;
    setGreyTarget(ctx.grid, 0, 8, 0.05);
    setGreyTarget(ctx.grid, 8, 8, 0.05);
    // The page number changes now, while the previews are still moving; the buttons get the new
    // page's colours when the slide ends.
    currentFacesScreenID += step;
    if (step < 0)
        isBtnPrevClicked = true;
    else
        isBtnNextClicked = true;
    for (int x = 0; x < kGridColumns; ++x)
        for (int r : {kUpperRow, kLowerRow}) ctx.grid.setColor(x, r, 0.05, 0.05, 0.05);
}

// Hiding takes ten frames and has priority over showing. Both arrows hide together, so the
// finishing block runs for each of them in the same frame, with the same outcome.
void ShopScreen::animateArrow(Arrow arrow) {
    double& alpha = arrow.label->txt->alpha;
    if (arrow.hiding) {
        if (alpha > 0) alpha -= 0.1;
        if (++arrow.counter <= 9) return;
        arrow.counter = 0;
        arrow.hiding = false;
        alpha = 0;
        arrow.slide = false;
        drawBtnFaces();
        startShowingArrows();
    } else if (arrow.showing) {
        alpha += 0.1;
        if (alpha < 1) return;
        // Repeated additions of 0.1 may miss 1 by a rounding error, and the tap test compares for
        // equality.
        alpha = 1;
        arrow.showing = false;
    }
}

// Each arrow comes back only where there is a page to go to.
void ShopScreen::startShowingArrows() {
    if (currentFacesScreenID > 0) {
        isShowPrevFacesBtn = true;
        setBlueGrey(ctx.grid, 0, 8);
    }
    if (currentFacesScreenID < PAGES - 1) {
        isShowNextFacesBtn = true;
        setBlueGrey(ctx.grid, 8, 8);
    }
}

// One of nine 40-unit steps of a page change: the previews and their prices move, and the button cells
// of the outgoing page leave on one side while the incoming page's arrive from the other.
void ShopScreen::moveFaces() {
    const double dx = isBtnNextClicked ? -kSlideStep : kSlideStep;
    for (int i = 0; i < FACE_SETS; ++i) {
        Sprite* face = faces_[size_t(i)].get();
        face->setPosition(face->x + dx, face->y);
        lblPrices[size_t(i)]->setPosition(priceX(face), priceY(face));
    }
    Grid& grid = ctx.grid;
    // Both arrows count in step from zero, so this counter serves either direction.
    const int t = timerPrevBtn;
    // First column of the left-hand page's buttons; the other page's are 8 further right. Going
    // forward, b runs from 4 to -4 and the incoming page from 12 to 4; going back, b is the
    // incoming page and runs from -4 to 4. Column 4 is where drawBtnFaces puts the first cell.
    const int b = isBtnNextClicked ? 5 - t : t - 5;
    for (int r : {kUpperRow, kLowerRow}) {
        for (int x = 0; x < kGridColumns; ++x) {
            // The whole row is cleared before the buttons are painted, otherwise the previous
            // step's cells would leave a trail.
            grid.setColor(x, r, 0.05, 0.05, 0.05);
            setGreyTarget(ctx.grid, x, r, 0.05);
        }
        for (int c : {b, b + 8}) grid.setColor(c, r, 0.13, 0.2, 0.3);
        for (int c : {b + 1, b + 2, b + 9, b + 10}) grid.setColor(c, r, 0.2, 0.2, 0.2);
    }
}

Report ShopScreen::closed() { return Report::Back; }
