#pragma once
#include <array>
#include <vector>

#include "engine/Color4V.h"
#include "engine/FrameTimer.h"
#include "game/minigames/common/RowGroups.h"
#include "game/run/HeroState.h"

class Sound;

// CrossRoad: every tap hops the creature one row forward; the landscape of grass and roads slides down
// under it. Landing on a car or being run over loses; the 23rd hop fills the bar and wins.
class HeroStateCrossRoad : public HeroState {
public:
    static constexpr int STATE_HOP = 2;
    static constexpr int HERO_ROW = 12;
    static constexpr double HOP_GAIN = 0.045;
    static constexpr double waitDelay = 1;
    static inline const Color4V ROAD{0.3, 0.3, 0.3};
    static inline const Color4V GRASS{0.1, 0.8, 0.1};

    // One grid row: grass, or a road with one car on it.
    struct Line {
        int idY = 0;
        bool road = false;
        double speed = 0;  // screen units per frame, positive to the right
        double x = 0;      // the car's front
        int idX = 0;       // the front's column
        int tail = 0;      // the car's length in cells
        Color4V color;

        int firstColumn() const { return speed > 0 ? idX - tail + 1 : idX; }
        int lastColumn() const { return speed > 0 ? idX : idX + tail - 1; }
        bool covers(int column) const { return road && column >= firstColumn() && column <= lastColumn(); }
        void drive();
    };

    HeroStateCrossRoad();
    void activate() override;
    void deactivate() override;
    void update() override;

    // Roads in a row between the groups of three grass lines.
    static int roadsInGroup(int level) { return 1 + level; }

    std::vector<Line> cars;  // bottom row first
    RowGroups rowGroups;
    int currentLineIndex = 1;
    const std::array<Color4V, 11> arrColor{
        Color4V(1, 1, 0),    Color4V(0.98, 0.5, 0),    Color4V(0, 0.6, 1),   Color4V(0.64, 0, 0.98),
        Color4V(1, 0.16, 0.74), Color4V(0, 1, 0.97),   Color4V(0.65, 0, 0),  Color4V(0, 0.6, 0.6),
        Color4V(1, 0.34, 0.25), Color4V(0.65, 0.1, 0), Color4V(0.73, 0, 0.55)};

private:
    void startHopping();
    void play();
    bool hop();  // false when the hop ended the game
    void initCars();
    void addLine(int row, bool withCar);
    void roadAdd();
    void roadMove();
    void roadDelete();
    void roadDraw(bool instant = true);
    bool roadCheckCollision() const;

    FrameTimer waitTime_{waitDelay};
    Sound* sndJump;
};
