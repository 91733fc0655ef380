#pragma once
#include <array>

#include "engine/FrameTimer.h"
#include "game/screens/Screen.h"

class Label;
class Sound;

// The result screen after every mini-game: a tick or a sad face drawn with cells, the seven level markers
// with the creature on the current one, then on to the next mini-game, or Replay / Finish after a loss;
// at the end of a run the creature walks back collecting the markers' coins into the stored total.
class ResultScreen : public Screen {
public:
    // Its way through: the picture, the markers fading in, a win's step right with the marker's pulse,
    // collecting at the end of a run, waiting for Replay or Finish after a loss, and half a second before
    // the board closes. The values are the ones the trace shows.
    enum class Phase {
        Start = 1,
        MarkersFadeIn = 2,
        StepRight = 3,
        MarkerGrow = 4,
        MarkerShrink = 5,
        Collecting = 13,
        Waiting = 20,
        Closing = 999,
    };

    explicit ResultScreen(GameContext& context);

    int stateValue() const override { return state == DefsGame::GAME_CLOSING ? state : static_cast<int>(phase); }

    Phase phase = Phase::Start;

    Label* lblCoins;
    Label* lblReplay;
    Label* lblPrice;
    Label* lblFinish;
    std::array<Label*, 7> lblMarkers{};
    std::array<int, 7> levelCoins{};
    bool isReplay = false;

private:
    void onActivate(Report cause) override;
    void onDeactivate() override;
    void interact() override;
    void fadeLabels(double step) override;
    Report closed() override;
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
    FrameTimer pause_{0.5};  // before the board closes
    double markerPop_ = 1;   // the passed marker's pop, 1 to 1.6 and back
};
