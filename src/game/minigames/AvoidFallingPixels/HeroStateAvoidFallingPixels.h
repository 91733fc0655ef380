#pragma once
#include <array>
#include <vector>

#include "engine/FrameTimer.h"
#include "game/run/HeroState.h"

class Label;
class Sound;

// AvoidFallingPixels: red pixels rain down random columns and pile up as white stacks; the creature
// stands on top of its column's stack and steps left or right with the two buttons. A pixel reaching
// the creature loses; twenty seconds survived win.
class HeroStateAvoidFallingPixels : public HeroState {
public:
    static constexpr int FLOOR_ROW = 12;
    static constexpr int TOP_STACK_ROW = 3;  // a column solid up to here gets no more pixels
    static constexpr double delayRun = 20;
    static constexpr std::array<int, 9> arrTwo{0, 1, 2, 3, 4, 5, 6, 7, 8};

    struct ActiveTile {
        int idX;
        int idY;
    };

    HeroStateAvoidFallingPixels();
    void activate() override;
    void deactivate() override;
    void update() override;

    bool isSolid(int x, int y) const;

    std::array<std::array<int, FLOOR_ROW + 1>, 9> tiles{};  // [column][row]: 1 = landed pixel or floor
    std::vector<ActiveTile> activeTiles;
    FrameTimer timerUpdate;
    int counterUpdate = 3;
    int lastIDX = -1;
    double timerRun = 0;
    Label* lblDir = nullptr;
    bool isDirHide = false;

private:
    void play();
    bool pixelStep();  // true when a pixel reached the creature
    void moveByPress();
    void addActiveTile();
    bool updateActiveTiles();  // true when a pixel reached the creature
    void drawActiveTiles();
    void addSolidTile(int x, int y, bool withSound);
    void deleteActiveTile(size_t index);
    void moveHero();
    void initTiles();

    Sound* sndBtnLeft;
    std::array<Sound*, 3> sndFallingBlocks{};
};
