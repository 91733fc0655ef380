#pragma once
#include "engine/FrameTimer.h"
#include "game/minigames/MiniGame.h"

class Sound;

// FindZubo: the creature hides, invisible, on one cell. Every wrong tap costs a share of the bar and sends
// out square rings of light; a ring passing over the creature makes it glimmer, brighter the nearer the tap.
class FindZuboGame : public MiniGame {
public:
    static constexpr int RIPPLE_IDLE = 5;  // rings 1 to 4 run, then the ripple rests here

    explicit FindZuboGame(GameContext& context);
    void onActivate(Report cause) override;

    static double decCoeffFor(int level) { return -1.0 / (12 - level); }

    int hideIDX = 0;
    int hideIDY = 0;
    int touchIDX = 0;
    int touchIDY = 0;
    double distToCreatureX = 100;
    double distToCreatureY = 100;
    int counterTouch = RIPPLE_IDLE;
    FrameTimer timerTouch{0.1};
    FrameTimer timerRandom{0.1};
    double decCoeff = 0;

private:
    void play() override;
    // False once the game has ended.
    bool probe(int cellX, int cellY);
    void drawRing(int ring);
    void flicker();

    Sound* sndFindZubo;
};
