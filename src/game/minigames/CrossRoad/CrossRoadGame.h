#pragma once
#include <array>

#include "engine/Color.h"
#include "game/minigames/common/RowCrossing.h"

// One grid row: grass, or a road with one car on it.
struct CrossRoadLine {
    int idY = 0;
    bool road = false;
    double speed = 0;  // screen units per frame, positive to the right
    double x = 0;      // the car's front
    int idX = 0;       // the front's column
    int tail = 0;      // the car's length in cells
    Color color;

    int firstColumn() const { return speed > 0 ? idX - tail + 1 : idX; }
    int lastColumn() const { return speed > 0 ? idX : idX + tail - 1; }
    bool covers(int column) const { return road && column >= firstColumn() && column <= lastColumn(); }
    void drive();
};

// CrossRoad: the creature hops over grass and roads. Landing on a car or being run over loses; the 23rd
// hop fills the bar and wins.
class CrossRoadGame : public RowCrossing<CrossRoadLine> {
public:
    using Line = CrossRoadLine;
    static inline const Color ROAD{0.3, 0.3, 0.3};

    explicit CrossRoadGame(GameContext& context);

    const std::array<Color, 11> arrColor{
        Color(1, 1, 0),    Color(0.98, 0.5, 0),    Color(0, 0.6, 1),   Color(0.64, 0, 0.98),
        Color(1, 0.16, 0.74), Color(0, 1, 0.97),   Color(0.65, 0, 0),  Color(0, 0.6, 0.6),
        Color(1, 0.34, 0.25), Color(0.65, 0.1, 0), Color(0.73, 0, 0.55)};

private:
    void addLine(int row, bool withCar) override;
    void moveLines() override;
    void drawField(bool instant) override;
    bool isSafe() const override;
};
