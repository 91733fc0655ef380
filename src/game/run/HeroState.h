#pragma once
#include <string>

#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"

class DisplayObject;
class Panel;
class Sound;

// The base of every screen and mini-game. It fixes their life: activate paints a neutral board, the
// instruction is typed, after 0.5 s "Tap to play" pulses until the tap, the game runs, `done` reports the
// outcome once, the board flashes green or red and fades, and 0.5 s later the sequencer moves on.
class HeroState {
public:
    HeroState(GameContext& ctx, std::string className);
    virtual ~HeroState();
    HeroState(const HeroState&) = delete;
    HeroState& operator=(const HeroState&) = delete;

    virtual void activate();
    virtual void deactivate();
    virtual void update();
    virtual void updateAfter();
    virtual void setStartParams() {}
    virtual void done(bool won);
    virtual void hideMenuScreen();
    virtual void complite(bool won);
    // The number the trace shows for where the state is in its life.
    virtual int stateValue() const { return state; }

    const std::string className;
    int hintCounter = 0;
    Panel* panelHint = nullptr;
    double timer = 0;
    const double delay = 0.5;
    double prepareTime = 0;
    const double prepareDelay = 0.5;
    bool isPlay = false;
    bool isQuestSolved = false;
    std::string infoText = "Empty";
    int state = DefsGame::GAME_START;

protected:
    GameContext& ctx;

    // The looping hint animation shown until the mini-game has been won twice; faded out by the base.
    void addHint(const std::string& symbol, double px, double py, DisplayObject* layer = nullptr);

    Sound* sndYes;
    Sound* sndNo;

private:
    void removeHint();
};
