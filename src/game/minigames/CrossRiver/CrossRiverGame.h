#pragma once
#include "engine/Color.h"
#include "game/minigames/common/RowCrossing.h"

// One grid row: grass, or water with one log on it.
struct CrossRiverLine {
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

// CrossRiver: the creature hops over grass and water; it must land on grass or on one of the sliding logs,
// which carry it along. The bar drains steadily and gains with every hop: full wins, empty loses.
class CrossRiverGame : public RowCrossing<CrossRiverLine> {
public:
    using Line = CrossRiverLine;
    static inline const Color WATER{0, 0.5, 0.9};
    static inline const Color WATER_ODD{0.05, 0.55, 0.95};

    explicit CrossRiverGame(GameContext& context);

    static double drainPerFrame(int level) { return 0.00011 + 0.00005 * level; }

    int moveIndex = 0;

private:
    void addLine(int row, bool withLog) override;
    void moveLines() override;
    void drawField(bool instant) override;
    bool isSafe() const override;  // on grass or on a log
    void onSafeFrame() override;
    void onHop() override { ++moveIndex; }
    void onNewField() override { moveIndex = 0; }
    DisplayObject* hintLayer() const override { return &ctx.layers.gui; }
};
