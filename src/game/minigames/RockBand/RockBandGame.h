#pragma once
#include <array>
#include <vector>

#include "engine/Color.h"
#include "engine/FrameTimer.h"
#include "game/minigames/MiniGame.h"

class Sound;

// RockBand: notes fall down three lanes toward the hit line in row 11; the three buttons at the bottom move
// the creature into a lane, where it stays. A note that arrives in another lane loses; hits fill the bar and
// a full bar wins.
class RockBandGame : public MiniGame {
public:
    struct Sample {
        int idX;  // the lane's column
        int idY;  // the row, from 0 when made
        Color color4V;
    };

    static constexpr int HIT_ROW = 11;
    static constexpr int BUTTONS_TOP = 13;

    explicit RockBandGame(GameContext& context);
    void onActivate(Report cause) override;
    void onDeactivate() override;

    static double delaySampleAt(int level) { return 0.48 - 0.014 * level; }
    static double newSampleChanceAt(int level) { return 0.4 - 0.05 * level; }
    static double barPerHit(int level) { return 0.08 - 0.006 * level; }

    std::vector<Sample> arr;  // oldest first
    FrameTimer timerSample;
    double newSampleChance = 0;
    std::array<int, 3> laneSpace{};  // cool-downs of the left, middle and right lanes
    int currIDX = 4;

private:
    void onStart() override;
    void play() override;
    void shakeText();
    void pressButtons();
    void stepSamples();
    void paintGlow(const Sample& sample);
    void addSample();
    void checkSample(size_t index);
    void deleteSample(size_t index);
    void buttonsSetColor();
    void initButtons();

    std::array<Sound*, 3> sounds{};
};
