#pragma once
#include <array>
#include <vector>

#include "engine/Color.h"
#include "engine/FrameTimer.h"
#include "game/minigames/MiniGame.h"

class Label;
class Sound;

// UpDown: the creature runs along a two-lane corridor whose floor scrolls left; coloured cells come in from
// the right and every tap switches lanes. Touching a cell loses; surviving 15 seconds wins.
class UpDownGame : public MiniGame {
public:
    struct Block {
        int idX;  // 9 is just right of the grid
        int idY;  // a lane: row 7 or 8
        Color color;
    };

    static constexpr int LANE_TOP = 7;
    static constexpr int LANE_BOTTOM = 8;
    static constexpr int CREATURE_X = 1;
    static constexpr double delayRun = 15;

    explicit UpDownGame(GameContext& context);
    void onActivate(Report cause) override;
    void onDeactivate() override;

    static double delayMoveFor(int level) { return 0.29 - 0.1 * level / 7; }

    std::vector<Block> arrBlocks;
    int holeCounter = 0;
    int moveCounter = 0;
    double timerRun = 0;
    FrameTimer timeMove;
    Label* lblDir = nullptr;
    bool isDirHide = false;

private:
    void waiting() override;
    void onStart() override;
    void play() override;
    // One step of play; false once the game has ended.
    bool step();
    bool switchLane();
    bool scrollStep();
    bool checkCollision() const;
    void addBlock();
    void drawCollision();
    void addSign();
    void placeSign();

    const std::array<Color, 12>& arrColor;
    Sound* sndBtnLeft;
};
