#pragma once
#include "game/screens/Screen.h"
#include "game/screens/TitleLogo.h"

class Label;
class Sound;

// The music and sound switches under the cycling title, with a banner ad while it is open. The switches
// themselves live in the sound engine, which stores them; this screen only shows and flips them.
class SettingsScreen : public Screen {
public:
    explicit SettingsScreen(GameContext& context);

    Label* lblMusic;
    Label* lblSound;
    Label* lblBack;
    const TitleLogo& title() const { return title_; }

private:
    void animate() override;
    void interact() override;
    void onActivate(Report cause) override;
    void onDeactivate() override;
    void fadeLabels(double step) override;
    Report closed() override;
    void drawSwitch(int row, bool on);
    void handleTap();
    void goBack();

    TitleLogo title_;
    Sound* sndSelect_;
};
