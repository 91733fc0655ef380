#pragma once
#include <array>

#include "game/core/GridSize.h"
#include "game/minigames/MiniGame.h"

class Sound;

// Flappy: each tap lifts the creature in column 2 against gravity; walls with a five-row gap scroll in
// from the right. Every wall passed fills part of the bar; touching a wall or the red rows 1 and 15 loses.
class FlappyGame : public MiniGame {
public:
    static constexpr int COLUMN = 2;
    static constexpr double flappyGravity = 1;
    static constexpr double flappyPower = -20;
    static constexpr double MAX_FALL_SPEED = 4;

    explicit FlappyGame(GameContext& context);
    void onActivate(Report cause) override;
    void setStartParams();

    double flappyY = 300;
    double flappySpeedY = 0;
    int creatureY = 7;
    int flappyLastIDY = 7;
    std::array<std::array<int, kGridRows>, kGridColumns> maze{};  // [column][row]: 1 = wall
    int moveCoeff = 0;
    double delayMazeMove = 0;
    double timerMazeMove = 0;
    double delayMazeNewWall = 0;
    double timerMazeNewWall = 0;

private:
    void onStart() override;
    void play() override;
    void scrollStep();
    void mazeInit();
    void mazeCreateWall();
    bool mazeMoveWalls();  // true when the bar became full
    int mazeCheckCollision(int x, int y) const;
    void mazeDraw(bool first);
    void lightRow(int row);

    Sound* sndJump;
    Sound* sndOk;
};
