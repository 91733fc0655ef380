/*
 * Drives the shop by tapping grid cells and checks coins, ownership, the worn set, page turning,
 * ads and leaving. The fixture puts a coin count in the store, restarts the game and opens the
 * shop. Four pages hold two face sets each, the upper in row 7 and the lower in row 9, so the same
 * cell means another set after a page turn. Tests note the length of the event or sound log before
 * acting and count what was added. The last test buys and switches, restarts on the same store and
 * checks what was kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Ads.h"
#include "engine/gui/Gui.h"
#include "engine/SoundEngine.h"
#include "engine/sprites/Sprite.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/GridCell.h"
#include "game/run/Sequencer.h"
#include "game/screens/ShopScreen.h"
#include "GameHarness.h"
#include "platform/TextField.h"

namespace {

GameHarness::Options mobile() {
    GameHarness::Options options;
    options.mobile = true;
    return options;
}

int count(const std::vector<std::string>& list, const std::string& item) {
    return int(std::count(list.begin(), list.end(), item));
}

// The channels are compared within 1e-9, so rounding in a computed colour does not matter.
bool isGrey(const Color& c, double g) {
    return std::abs(c.red - g) < 1e-9 && std::abs(c.green - g) < 1e-9 && std::abs(c.blue - g) < 1e-9;
}

// Buying, paging and leaving are tested on the one screen object that open() looks up after the
// restart.
class Coins : public ::testing::Test {
protected:
    Coins() : game(mobile()) {}

    // A new start with `coins` in the store, then the shop opened and ready for taps.
    void open(int coins = 0) {
        game.store().set("gamePoints", std::to_string(coins));
        game.restart();
        game.step();
        game.activateState(ScreenId::Shop);
        // Moves past the opening stretch, so that the first tap of a test counts.
        game.step(31);
        shop = game.active<ShopScreen>();
        ASSERT_NE(shop, nullptr);
    }

    // A page turn is over only when neither arrow is being hidden or shown, so all four flags have
    // to be clear.
    bool arrowsAtRest() const {
        return !shop->isHidePrevFacesBtn && !shop->isHideNextFacesBtn && !shop->isShowPrevFacesBtn && !shop->isShowNextFacesBtn;
    }
    // Turns to the next page and waits for the arrows, so later taps and log marks are not mixed
    // up with the slide.
    void turnPage() {
        game.tapCell(8, 8);
        ASSERT_GT(game.stepUntil([&] { return arrowsAtRest(); }, 60), 0);
    }
    size_t mark() const { return game.allEvents().size(); }
    int storesSince(size_t from) const {
        const auto& all = game.allEvents();
        // Counts the log entries beginning with "store ", that is the writes made since the mark.
        return int(std::count_if(all.begin() + long(from), all.end(), [](const std::string& e) { return e.rfind("store ", 0) == 0; }));
    }
    std::vector<std::string> playedSince(size_t from) {
        const auto all = game.audio().played();
        return {all.begin() + long(from), all.end()};
    }
    size_t playedMark() { return game.audio().played().size(); }
    std::string text(Label* l) const { return l->txt->text(); }

    GameHarness game;
    ShopScreen* shop = nullptr;
};

struct Purchase {
    int coins, row, set, left;
};

TEST_F(Coins, OneTapBuysAndWearsTheSetOfTheRowTapped) {
    // On page 1, row 7 is set 2 and row 9 is set 3. Their prices are 200 and 300, so 250 coins
    // leave 50 and 300 leave exactly 0: having just the price is enough.
    for (const Purchase p : {Purchase{250, 7, 2, 50}, Purchase{300, 9, 3, 0}}) {
        SCOPED_TRACE(p.set);
        open(p.coins);
        const size_t sounds = playedMark();
        turnPage();
        ASSERT_EQ(shop->currentFacesScreenID, 1);
        EXPECT_GE(shop->lblCoins->txt->x, 80) << "a three-digit count stays off the coin cell";
        game.tapCell(5, p.row);

        EXPECT_EQ(game.ctx().run.coins, p.left);
        EXPECT_EQ(game.stored("gamePoints"), std::to_string(p.left));
        EXPECT_EQ(game.stored("sprZuboFaceID"), std::to_string(p.set));
        EXPECT_EQ(game.stored("zuboFacesAvailable_" + std::to_string(p.set)), "1");
        EXPECT_EQ(game.ctx().run.faceSet, p.set);
        EXPECT_EQ(text(shop->lblPrices[size_t(p.set)]), "set");
        EXPECT_EQ(text(shop->lblCoins), std::string("X").append(std::to_string(p.left)));
        // The count is aligned by its right edge at 156, so a shorter text such as "X50" moves its
        // left edge, not its right.
        EXPECT_NEAR(shop->lblCoins->txt->x + shop->lblCoins->txt->width(), 156, 1e-6);
        EXPECT_EQ(shop->lblCoins->txt->format().size, game.ctx().text.large.size) << "a shorter count is full size again";
        EXPECT_EQ(game.analytics().events.back(), "[COINS] Buy Face " + std::to_string(p.set));
        // Worn: the two state cells go green; the red blink shows beside the coin.
        EXPECT_EQ(game.cell(5, p.row).targetColor.green, 0.75);
        EXPECT_GT(game.color(0, 1).red, 0.7);
        // The mark was set before the page turn, so the slide sound is in the list too. Counting
        // one name leaves it out and shows that buying and wearing together click once.
        EXPECT_EQ(count(playedSince(sounds), "sfx_selectFace"), 1);
    }
}

TEST_F(Coins, TooFewCoinsOnlyRefuses) {
    open(150);
    turnPage();
    // Marked after the page turn, so the refusal sound must be the only entry in the list compared
    // below.
    const size_t events = mark(), sounds = playedMark();
    const size_t analytics = game.analytics().events.size();
    game.tapCell(4, 7);

    EXPECT_EQ(playedSince(sounds), std::vector<std::string>{"sfx_no"});
    // A refusal must leave no trace: no store write, no analytics event, and coins, ownership and
    // worn set as they were.
    EXPECT_EQ(storesSince(events), 0);
    EXPECT_EQ(game.analytics().events.size(), analytics);
    EXPECT_EQ(game.ctx().run.coins, 150);
    EXPECT_EQ(game.ctx().run.ownedFaces[2], 0);
    EXPECT_EQ(game.ctx().run.faceSet, 0);
    EXPECT_EQ(text(shop->lblPrices[2]), "200");
    EXPECT_GT(game.color(1, 2).red, 0.7);
    EXPECT_EQ(game.cell(4, 7).targetColor.blue, 0);  // still the yellow "buy" cell
}

TEST_F(Coins, TappingTheWornSetWritesNothing) {
    open();
    const size_t events = mark(), sounds = playedMark();
    // Set 0 is the one worn at the start, in row 7 of page 0. The shop was opened with no coins,
    // so a tap on it must not be treated as a purchase.
    game.tapCell(6, 7);

    EXPECT_EQ(playedSince(sounds), std::vector<std::string>{"sfx_selectFace"});
    EXPECT_EQ(storesSince(events), 0);
    // The green frame around the row is shown again.
    for (const auto& [x, y] : {std::pair{3, 7}, {7, 7}, {5, 6}, {5, 8}}) EXPECT_GT(game.color(x, y).green, 0.3) << x << "," << y;
}

TEST_F(Coins, ArrowsTurnOnePagePerAnimationWithinFourPages) {
    open();
    EXPECT_EQ(shop->lblPrevFaces->txt->alpha, 0);
    const size_t sounds = playedMark();
    // Four taps without waiting turn one page and play one slide sound: those that arrive during
    // the slide are dropped, not queued.
    for (int i = 0; i < 4; ++i) game.tapCell(8, 8);
    game.step(30);
    EXPECT_EQ(shop->currentFacesScreenID, 1);
    EXPECT_EQ(count(playedSince(sounds), "sfx_slideFace"), 1);
    // Nine steps of 40 units: page 1's sets stand where page 0's stood.
    EXPECT_EQ(shop->face(2)->x, 100);
    EXPECT_EQ(shop->face(3)->y, 380);
    EXPECT_EQ(shop->lblPrevFaces->txt->alpha, 1);

    // From page 1 the first two taps reach page 3 and the other four do nothing, which gives three
    // slide sounds in all with the one before.
    for (int i = 0; i < 6; ++i) {
        game.tapCell(8, 8);
        game.step(25);
    }
    EXPECT_EQ(shop->currentFacesScreenID, 3);
    EXPECT_EQ(count(playedSince(sounds), "sfx_slideFace"), 3);
    EXPECT_EQ(shop->face(6)->x, 100);
    EXPECT_EQ(shop->lblNextFaces->txt->alpha, 0);
    // At the last page the arrow's cell goes dark along with its label.
    EXPECT_TRUE(isGrey(game.cell(8, 8).targetColor, 0.05));
    // The price is centred on 240, so the middle of the text is checked and its width does not
    // matter.
    EXPECT_NEAR(shop->lblPrices[7]->txt->x + shop->lblPrices[7]->txt->width() / 2, 240, 1e-6);

    game.tapCell(0, 8);
    game.step(30);
    EXPECT_EQ(shop->currentFacesScreenID, 2);
    EXPECT_EQ(shop->face(4)->x, 100);
}

TEST_F(Coins, AFaceTappedWhileSlidingIsOnTheNewPage) {
    open(250);
    game.tapCell(8, 8);
    game.step(3);
    // Makes sure the slide is still running; otherwise the tap below would test an ordinary
    // purchase.
    ASSERT_TRUE(shop->isBtnNextClicked);
    game.tapCell(5, 7);
    // The page number has already moved on when the slide begins, so row 7 means set 2 and not set
    // 0: 250 - 200 leaves 50 coins.
    EXPECT_EQ(game.ctx().run.faceSet, 2);
    EXPECT_EQ(game.ctx().run.coins, 50);
    game.step(30);
    // Once the slide ends the page's buttons are drawn from ownership: set 2 is worn.
    EXPECT_EQ(game.cell(5, 7).targetColor.green, 0.75);
    EXPECT_TRUE(isGrey(game.cell(5, 9).targetColor, 0.2));
}

TEST_F(Coins, WatchAdRequestsOneAdPerTenSeconds) {
    open();
    // The log holds a request as one entry naming both ad units, so the whole text has to match.
    const std::string request = "load " + game.ctx().ads.supportUnit() + " show " + game.ctx().ads.companionUnit();
    game.tapCell(4, 13);
    game.step(300);
    // Five seconds after the first request, at 60 frames a second, this tap comes too early: it
    // asks for no ad and makes no click, hence two clicks for three taps.
    game.tapCell(2, 14);
    EXPECT_EQ(count(game.ads().calls, request), 1);
    game.step(300);
    game.tapCell(6, 13);
    EXPECT_EQ(count(game.ads().calls, request), 2);
    EXPECT_EQ(count(game.audio().played(), "sfx_selectFace"), 2);
}

TEST_F(Coins, GoBackFadesOutToTheMenu) {
    open();
    game.tapCell(6, 2);
    EXPECT_EQ(shop->state, DefsGame::GAME_CLOSING);
    game.step(29);
    EXPECT_LT(shop->lblPrevFaces->txt->alpha, 0.1);  // both arrows fade with the rest
    ASSERT_GT(game.stepUntil([&] { return game.activeName() == "HeroStateMenu"; }, 5), 0);
    // The previews have to leave the display tree with the screen, or they would stay visible over
    // the menu.
    for (int i = 0; i < ShopScreen::FACE_SETS; ++i) EXPECT_EQ(shop->face(i)->parent(), nullptr);
    EXPECT_EQ(game.label("GO BACK"), nullptr);

    // Back again: page 0, previews placed anew, "<" hidden.
    game.activateState(ScreenId::Shop);
    // The pointer from open() is still used here: activating the shop again resets the same screen
    // object.
    EXPECT_EQ(shop->currentFacesScreenID, 0);
    EXPECT_EQ(shop->face(1)->x, 100);
    EXPECT_NE(shop->face(1)->parent(), nullptr);
}

// A new process on the same store keeps what the player bought, wore and switched.
TEST(CoinsAndSettings, KeptAcrossARestart) {
    GameHarness game;
    game.store().set("gamePoints", "700");
    game.restart();
    game.step();
    game.activateState(ScreenId::Shop);
    game.step(31);
    game.tapCell(8, 8);
    game.step(30);
    // Set 3 costs 300 and set 2 costs 200, so 700 coins end at 200. Both are bought on page 1,
    // which needs the slide above to be finished.
    game.tapCell(4, 9);  // set 3
    game.tapCell(4, 7);  // set 2, worn last
    game.activateState(ScreenId::Settings);
    game.step(31);
    // The same two cells now belong to the settings screen, where they turn music and sound off.
    game.tapCell(4, 7);
    game.tapCell(4, 9);

    game.restart();
    game.step();
    EXPECT_EQ(game.ctx().run.coins, 200);
    EXPECT_EQ(game.ctx().run.faceSet, 2);
    // Set 0 is owned without being bought; sets 2 and 3 come from the store.
    EXPECT_EQ((std::array<bool, 8>{true, false, true, true, false, false, false, false}), game.ctx().run.ownedFaces);
    EXPECT_EQ(game.ctx().sound.musicVolume, 0);
    EXPECT_EQ(game.ctx().sound.soundsVolume, 0);
    // The screen is looked up without being activated, so its price labels must already follow
    // ownership after the start.
    auto* shop = dynamic_cast<ShopScreen*>(game.manager().state(ScreenId::Shop));
    for (int i : {0, 2, 3}) EXPECT_EQ(shop->lblPrices[size_t(i)]->txt->text(), "set") << i;
    EXPECT_EQ(shop->lblPrices[1]->txt->text(), "100");
}

}  // namespace
