#pragma once
#include <array>
#include <memory>
#include <vector>

#include "game/minigames/MiniGame.h"

class Sound;
class SoundChannel;

// Start: the maze is laid out in the first frame of play; Move: the creature follows the pointer.
enum class MazePhase { Start = 1, Move = 2 };

// Maze: a random maze appears after the tap; the creature slides along its corridors toward the pointer
// held in its row or column. Reaching the coin at the end of the longest way wins; a red wall, or the bar
// draining in about 17 seconds, loses.
class MazeGame : public PhasedMiniGame<MazePhase> {
public:
    using Phase = MazePhase;
    static constexpr int MAZE_WIDTH = 11;
    static constexpr int MAZE_HEIGHT = 15;
    static constexpr int memFieldStartX = -1;  // maze cell (mx, my) is grid cell (mx - 1, my + 1)
    static constexpr int memFieldStartY = 1;
    static constexpr int PASSAGE = 0;
    static constexpr int WALL = 1;
    static constexpr int DANGER = 10;
    static constexpr int COIN = 101;

    struct Cell {
        int x;
        int y;
        bool operator==(const Cell&) const = default;
    };
    using Way = std::vector<Cell>;

    explicit MazeGame(GameContext& context);
    ~MazeGame() override;
    void onActivate(Report cause) override;
    void onDeactivate() override;
    void setStartParams();

    double dangerCoeff = 0.9;  // a wall turns red when a draw exceeds it
    int creatureX = 0;
    int creatureY = 2;
    std::array<std::array<int, MAZE_HEIGHT>, MAZE_WIDTH> maze{};  // [column][row]
    bool isSndStepStop = true;

private:
    void onStart() override;
    void play() override;
    void mazeSetPlayer(int mx, int my);
    void mazeGenerate();
    void mazeInit();
    void mazeCreate();
    void mazeAddDanger();
    void mazeAddExit();
    void mazeDraw();
    enum class Heading { North, South, West, East };
    Way mazeFindLongestWay(Cell from) const;
    Way mazeFindLongestWay(Cell c, Heading heading) const;
    static Cell next(Cell c, Heading heading);
    int randInt(int a, int b) const;
    void soundStepEnd();

    bool isOpen(Cell c) const;
    int& at(Cell c) { return maze[size_t(c.x)][size_t(c.y)]; }
    int at(Cell c) const { return maze[size_t(c.x)][size_t(c.y)]; }
    static bool inMaze(Cell c) { return c.x >= 0 && c.y >= 0 && c.x < MAZE_WIDTH && c.y < MAZE_HEIGHT; }
    static Cell toMaze(int gridX, int gridY) { return {gridX - memFieldStartX, gridY - memFieldStartY}; }

    void moveTowardPointer();
    bool isWayOpen(int cx, int cy) const;
    void drawTrail(int cx, int cy);
    void playStep();

    Cell start_{1, 1};
    std::vector<int> moves_;  // carving stack of mx + MAZE_WIDTH * my
    Sound* sndStep;
    std::shared_ptr<SoundChannel> channelSndStep;
};
