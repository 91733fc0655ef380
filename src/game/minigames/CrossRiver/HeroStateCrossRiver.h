#pragma once
#include <vector>

#include "engine/Color4V.h"
#include "engine/FrameTimer.h"
#include "game/minigames/common/RowGroups.h"
#include "game/run/HeroState.h"

class Sound;

// CrossRiver: every tap hops the creature one row forward over grass and water; it must land on grass or
// on one of the sliding logs, which carry it along. The bar drains steadily and gains with every hop:
// full wins, empty loses.
class HeroStateCrossRiver : public HeroState {
public:
    static constexpr int STATE_HOP = 2;
    static constexpr int HERO_ROW = 12;
    static constexpr double HOP_GAIN = 0.045;
    static constexpr double waitDelay = 1;
    static inline const Color4V WATER{0, 0.5, 0.9};
    static inline const Color4V WATER_ODD{0.05, 0.55, 0.95};
    static inline const Color4V GRASS{0.1, 0.8, 0.1};

    // One grid row: grass, or water with one log on it.
    struct Line {
        int idY = 0;
        bool water = false;
        double speed = 0;  // screen units per frame, positive to the right
        double x = 0;      // the log's right end
        int idX = 0;       // the right end's column
        int tail = 0;      // the log's length in cells

        int firstColumn() const { return idX - tail + 1; }
        bool covers(int column) const { return water && column >= firstColumn() && column <= idX; }
        // Slides the log one frame and turns it at the edges; returns how many columns its cells moved.
        int slide();
    };

    HeroStateCrossRiver();
    void activate() override;
    void deactivate() override;
    void update() override;

    static int waterRowsInGroup(int level) { return 1 + level; }
    static double drainPerFrame(int level) { return 0.00011 + 0.00005 * level; }

    std::vector<Line> cars;  // bottom row first
    RowGroups rowGroups;
    int currentLineIndex = 1;
    int moveIndex = 0;

private:
    void startHopping();
    void play();
    bool hop();  // false when the hop ended the game
    void slideLogs();
    void initCars();
    void addLine(int row, bool withLog);
    void roadAdd();
    void roadMove();
    void roadDelete();
    void roadDraw(bool instant = true);
    bool roadCheckCollision() const;  // true while the creature stands on grass or on a log

    FrameTimer waitTime_{waitDelay};
    Sound* sndJump;
};
