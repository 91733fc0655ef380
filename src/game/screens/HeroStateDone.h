#pragma once
#include <array>

#include "engine/FrameTimer.h"
#include "game/run/HeroState.h"

class Label;
class Sound;

// The result screen after every mini-game: a tick or a sad face drawn with cells, the seven level markers
// with the creature on the current one, then on to the next mini-game, or Replay / Finish after a loss;
// at the end of a run the creature walks back collecting the markers' coins into the stored total.
class HeroStateDone : public HeroState {
public:
    static constexpr int MARKERS_FADE_IN = 2;
    static constexpr int STEP_RIGHT = 3;
    static constexpr int MARKER_GROW = 4;
    static constexpr int MARKER_SHRINK = 5;
    static constexpr int COLLECTING = 13;
    static constexpr int WAITING = 20;

    explicit HeroStateDone(GameContext& context);

    void activate() override;
    void deactivate() override;
    void update() override;
    void complite(bool won) override;

    Label* lblPoints;
    Label* lblReplay;
    Label* lblPrice;
    Label* lblFinish;
    std::array<Label*, 7> lblLevels{};
    std::array<int, 7> levelCoins{};
    bool isReplay = false;

private:
    void trySparkle();
    void drawTick();
    void drawSadFace();
    void finishPicture(bool won);
    void showMarkers(bool won);
    void paintCoinIcon();
    void fadeInMarkers();
    void stepRight();
    void pulseMarker(double change);
    void waitForChoice();
    void collectCoin();
    void closing();
    void centreMarker(int k);
    void showCoins();
    void blinkCoinCells(double r, double g, double b);

    Sound* sndWin_;
    Sound* sndLose_;
    Sound* sndLevel_;
    Sound* sndReplay_;
    Sound* sndFinish_;
    Sound* sndNo_;  // a replay the coins do not cover
    int faceStep_ = 0;
    bool firstFrame_ = true;
    FrameTimer faceTimer_{0.08};
    FrameTimer sparkleTimer_{0.2};
    FrameTimer countTimer_{0.01};
};
