#pragma once
#include "engine/FrameTimer.h"
#include "game/screens/Screen.h"
#include "game/screens/TitleLogo.h"

class Label;
class Sound;

// The title screen: the cycling name, the pulsing play arrow, the level road with its light wave, the coin
// button and the settings button, and background sparkles. Accepts taps 0.5 s after it appears.
class MenuScreen : public Screen {
public:
    explicit MenuScreen(GameContext& context);

    static constexpr double delayBtnPlayPush = 1.5;
    static constexpr double delayBtnPlayPop = 1.5;
    static constexpr double delayBtnPlayWave = 3;
    static constexpr double delayBtnPlayWaveColorEffect = 0.14;
    static constexpr double delayRandom = 0.3;
    static constexpr double btnPlayColorArr[7] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.65};

    enum class Choice { Play, Settings, Coins };
    Choice choice = Choice::Play;
    int btnPlaySpace = 1;
    Label* lblRoad;
    Label* lblSettings;
    Label* lblCoins;
    const TitleLogo& title() const { return title_; }

private:
    void animate() override;
    void interact() override;
    void onActivate(Report cause) override;
    void onDeactivate() override;
    void fadeLabels(double step) override;
    Report closed() override;
    void drawBtnPlay();
    void updateBtnPlay();
    void handleTap();
    void trySparkle();
    void close(Choice next);

    TitleLogo title_;
    Sound* btnPlaySnd_;
    FrameTimer timerBtnPlayPush_{delayBtnPlayPush};
    FrameTimer timerBtnPlayPop_{delayBtnPlayPop};
    FrameTimer timerBtnPlayWave_{delayBtnPlayWave};
    FrameTimer timeBtnPlayWaveColorEffect_{delayBtnPlayWaveColorEffect};
    FrameTimer timerRandom_{delayRandom};
    int btnPlayWaveAddColorID_ = 1;
};
