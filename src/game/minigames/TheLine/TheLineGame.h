#pragma once
#include <array>

#include "game/minigames/common/LaneGame.h"

// TheLine: a winding path scrolls down through red walls, faster and faster; the player steps the
// creature left or right with the two buttons below and must stay on the path for 15 seconds.
class TheLineGame : public LaneGame<> {
public:
    static constexpr int FIELD_START_Y = 1;
    static constexpr int FIELD_WIDTH = kGridColumns;
    static constexpr int FIELD_HEIGHT = 12;
    static constexpr int CREATURE_Y = FIELD_START_Y + FIELD_HEIGHT - 1;
    static constexpr double delayRun = 15;

    explicit TheLineGame(GameContext& context);

    static double maxSpeed(int level) { return 1.15 + 0.3 * level; }

    std::array<std::array<int, FIELD_WIDTH>, FIELD_HEIGHT> tileArray{};  // [field row][column], 1 = wall
    int activeCellX = 4;
    double speed = 0;
    double topSpeed = 0;  // the level's maxSpeed
    double dist = 0;

private:
    void newField() override;
    void runFrame() override;
    bool blocked(int column) const override { return checkCell(column); }
    bool scroll();  // true when the scrolled wall reached the creature

    void onCreate();
    void moveCells();
    void createNewLine();
    bool checkCell(int column) const;
    void paintFieldCell(int column, int fieldRow, bool instant);
};
