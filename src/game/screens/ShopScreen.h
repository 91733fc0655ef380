#pragma once
#include <array>
#include <memory>

#include "game/screens/Screen.h"

class Label;
class Sound;
class Sprite;

// The face shop: four pages of two face sets each, bought with coins and worn with one tap, page arrows
// that slide the previews a page at a time, and a button to watch an ad in support of the game.
class ShopScreen : public Screen {
public:
    static constexpr int PAGES = 4;
    static constexpr int FACE_SETS = RunState::kFaceSets;
    static constexpr int FACE_PRICE = 100;
    static constexpr double delayAds = 10;

    explicit ShopScreen(GameContext& context);


    int currentFacesScreenID = 0;
    bool isAdsShow = false;
    double timeAds = 0;
    bool isHidePrevFacesBtn = false;
    bool isHideNextFacesBtn = false;
    bool isShowPrevFacesBtn = false;
    bool isShowNextFacesBtn = false;
    int timerPrevBtn = 0;
    int timerNextBtn = 0;
    bool isBtnPrevClicked = false;
    bool isBtnNextClicked = false;

    Label* lblBack;
    Label* lblCoins;
    Label* lblHowTo;
    Label* lblSupport;
    Label* lblWatchAd;
    Label* lblPrevFaces;
    Label* lblNextFaces;
    std::array<Label*, FACE_SETS> lblPrices{};
    Sprite* face(int set) const { return faces_[size_t(set)].get(); }  // a set's preview

private:
    // One page arrow's animation state, so that "<" and ">" share their code.
    struct Arrow {
        Label* label;
        bool& hiding;
        bool& showing;
        int& counter;
        bool& slide;
    };
    Arrow prevArrow() { return {lblPrevFaces, isHidePrevFacesBtn, isShowPrevFacesBtn, timerPrevBtn, isBtnPrevClicked}; }
    Arrow nextArrow() { return {lblNextFaces, isHideNextFacesBtn, isShowNextFacesBtn, timerNextBtn, isBtnNextClicked}; }

    void interact() override;
    void onActivate(Report cause) override;
    void onDeactivate() override;
    void fadeLabels(double step) override;
    Report closed() override;
    void placeFace(int i, double px, double py);
    void drawBtnFaces();
    void updateAdsLock();
    void handleTap();
    void goBack();
    void chooseFace(int i);
    bool buyFace(int i);
    void blinkCoinCells();
    void watchAd();
    void touchPrevFacesButton();
    void touchNextFacesButton();
    void changePage(Arrow tapped, int step);
    void animateArrow(Arrow arrow);
    void startShowingArrows();
    void moveFaces();

    std::array<std::unique_ptr<Sprite>, FACE_SETS> faces_;  // the sets' normal faces
    Sound* sndSelect_;
    Sound* sndSlide_;
    Sound* sndNo_;
};
