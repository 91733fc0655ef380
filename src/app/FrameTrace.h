#pragma once
#include <string>
#include <vector>

class Grid;
class Game;

// One JSON object describing the game after a frame: the active state, the run's values, the creature,
// the bar, every cell's colour, the visible labels and what happened during the frame.
class FrameTrace {
public:
    static std::string line(const Game& game, int frame, const std::vector<std::string>& events);
    static void appendLine(std::string& out, const Game& game, int frame, const std::vector<std::string>& events);
    static std::string cellRow(const Grid& grid, int row);  // "rrggbb,..." for the nine cells of a row
    static std::string quote(const std::string& text);
    static std::string number(double value);
};
