#pragma once
#include <array>
#include <vector>

#include "engine/FrameTimer.h"
#include "game/minigames/common/DropColumns.h"
#include "game/minigames/common/LaneGame.h"

class Sound;

// AvoidFallingPixels: red pixels rain down random columns and pile up as white stacks; the creature
// stands on top of its column's stack and steps left or right with the two buttons. A pixel reaching
// the creature loses; twenty seconds survived win.
class AvoidFallingPixelsGame : public LaneGame<> {
public:
    static constexpr int FLOOR_ROW = 12;
    static constexpr int TOP_STACK_ROW = 3;  // a column solid up to here gets no more pixels
    static constexpr double delayRun = 20;

    struct ActiveTile {
        int idX;
        int idY;
    };

    explicit AvoidFallingPixelsGame(GameContext& context);

    bool isSolid(int x, int y) const;

    std::array<std::array<int, FLOOR_ROW + 1>, kGridColumns> tiles{};  // [column][row]: 1 = landed pixel or floor
    std::vector<ActiveTile> activeTiles;
    FrameTimer timerUpdate;
    DropColumns drops;  // its last column is kept from one game to the next

private:
    void newField() override;
    void clearField() override;
    void runFrame() override;
    void settle() override;  // onto the stack of the new column
    bool pixelStep();  // true when a pixel reached the creature
    void addActiveTile();
    bool updateActiveTiles();  // true when a pixel reached the creature
    void drawActiveTiles();
    void addSolidTile(int x, int y, bool withSound);
    void deleteActiveTile(size_t index);
    void initTiles();

    std::array<Sound*, 3> sndFallingBlocks{};
};
