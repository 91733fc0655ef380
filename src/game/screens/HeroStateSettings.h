#pragma once
#include "game/run/HeroState.h"
#include "game/screens/TitleLogo.h"

class Label;
class Sound;

// The music and sound switches under the cycling title, with a banner ad while it is open. The switches
// themselves live in the sound engine, which stores them; this screen only shows and flips them.
class HeroStateSettings : public HeroState {
public:
    HeroStateSettings();

    void activate() override;
    void deactivate() override;
    void update() override;
    void complite(bool won) override;

    Label* lblSound;     // "music"
    Label* lblSettings;  // "sound"
    Label* lblPoints;    // "GO BACK"

private:
    void setLabelsAlpha(double alpha);
    void drawSwitch(int row, bool on);
    void handleTap();

    TitleLogo title_;
    Sound* sndSelect_;
};
