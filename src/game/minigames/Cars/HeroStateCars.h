#pragma once
#include <array>
#include <vector>

#include "engine/Color4V.h"
#include "engine/FrameTimer.h"
#include "game/run/HeroState.h"

class Label;
class Sound;

// Cars: three-cell cars drive down the columns into the creature's row, one new car every three steps.
// Taps on the left or right half of the bottom move the creature a column; a car on its cell loses and
// fifteen seconds survived win.
class HeroStateCars : public HeroState {
public:
    struct Car {
        int idX;  // column
        int idY;  // the row of its top cell
        double colorR, colorG, colorB;
    };

    static constexpr int HERO_ROW = 12;
    static constexpr int STATE_DRIVE = 2;
    static constexpr double delayRun = 15;
    static constexpr double DIR_Y = 497;

    HeroStateCars();
    void activate() override;
    void deactivate() override;
    void update() override;

    static double delayUpdateAt(int level) { return 0.14 - 0.08 * level / 7; }
    int getTile(int column, int row) const;

    std::vector<Car> tiles;  // oldest first
    FrameTimer timerUpdate;
    int counterUpdate = 3;
    int lastIDX = -1;
    double timerRun = 0;
    Label* lblDir = nullptr;
    bool isDirHide = false;

private:
    void startDriving();
    void drive();
    void stepCars();
    void move();
    void addTile();
    void deleteTiles();
    void updateTiles();

    const std::array<Color4V, 12>& arrColor;
    static constexpr std::array<int, 9> arrTwo{0, 1, 2, 3, 4, 5, 6, 7, 8};
    Sound* sndBtnLeft;
};
