#pragma once
#include <array>
#include <vector>

#include "engine/Color.h"
#include "engine/FrameTimer.h"
#include "game/minigames/common/DropColumns.h"
#include "game/minigames/common/LaneGame.h"

// The first frame of play only hands the board over to the cars; they drive from the next.
enum class CarsPhase { Start = 1, Drive = 2 };

// Cars: three-cell cars drive down the columns into the creature's row, one new car every three steps.
// Taps on the left or right half of the bottom move the creature a column; a car on its cell loses and
// fifteen seconds survived win.
class CarsGame : public LaneGame<CarsPhase> {
public:
    using Phase = CarsPhase;

    struct Car {
        int idX;  // column
        int idY;  // the row of its top cell
        double colorR, colorG, colorB;
    };

    static constexpr int CREATURE_ROW = 12;
    static constexpr double delayRun = 15;

    explicit CarsGame(GameContext& context);

    static double delayUpdateAt(int level) { return 0.14 - 0.08 * level / 7; }
    int getTile(int column, int row) const;

    std::vector<Car> tiles;  // oldest first
    FrameTimer timerUpdate;
    DropColumns drops;

private:
    void newField() override;
    void clearField() override;
    void runFrame() override;
    void startDriving();
    void drive();
    void stepCars();
    void addTile();
    void deleteTiles();
    void updateTiles();

    const std::array<Color, 12>& arrColor;
};
