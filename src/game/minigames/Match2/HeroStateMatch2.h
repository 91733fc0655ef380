#pragma once
#include <algorithm>
#include <array>

#include "engine/Color4V.h"
#include "engine/FrameTimer.h"
#include "game/run/HeroState.h"

class Sound;

// Match2: a field of coloured tiles above a green floor. Tapping a tile removes its same-coloured group;
// the tiles above fall and new ones drop in. The creature, one yellow tile, wins when it lands on the floor;
// the bar in row 0 is the clock.
class HeroStateMatch2 : public HeroState {
public:
    static constexpr int FIELD_WIDTH = 9;
    static constexpr int FIELD_HEIGHT = 12;
    static constexpr int FIELD_START_Y = 3;
    static constexpr int EMPTY = -1;
    static constexpr int ZUBO_TILE = 0;
    static constexpr int STATE_PICK = 2;
    static constexpr int STATE_FALL = 3;
    static constexpr double delayFall = 0.07;
    static constexpr double delayRemoveAnim = 0.21;

    using Field = std::array<std::array<int, FIELD_WIDTH>, FIELD_HEIGHT>;  // [field row][column]

    HeroStateMatch2();
    void activate() override;
    void update() override;

    static unsigned tileTypesAt(int level) { return unsigned(std::min(6, 3 + level)); }
    static double clockPerFrame(int level) { return 0.0001 + 0.00003 * level; }

    Field tileArray{};
    unsigned tileTypes = 4;
    bool isFallDown = false;
    bool isHappyFace = false;

private:
    void updatePick();
    void updateFall();
    void onCreate();
    void addBlock();
    int randomTile() const;
    void pickTile();
    void createArrCopy();
    int findSameColor(int row, int column, int type);
    void floodFill(int row, int column, int type);
    void removeTile(int row, int column);
    void fallDown();
    void moveTileDown(int row, int column);
    void fallFromTop();
    int holesBelow(int row, int column) const;
    void paintTile(int row, int column, int type);
    void paintEmpty(int row, int column);

    static double checker(int x, int y) { return (x + y) % 2 == 0 ? 0 : 0.04; }

    Field arrToFind{};
    std::array<Color4V, 6> arrColor;
    FrameTimer timerRemoveAnim{delayRemoveAnim};
    FrameTimer timerFall{delayFall};
    FrameTimer timerPrepare{1};
    Sound* sndDeleteBlock;
};
