#pragma once
#include <array>
#include <vector>

#include "engine/Color.h"
#include "engine/FrameTimer.h"
#include "game/minigames/MiniGame.h"

class Sound;

// WhiteTile: a stream of 3 x 4 tiles slides down the three lanes; every tile must be tapped before it
// leaves at the bottom. A tap on a cell without a tile, or a tile leaving untapped, loses; twelve
// seconds win.
class WhiteTileGame : public MiniGame {
public:
    static constexpr int TILE_WIDTH = 3;
    static constexpr int TILE_HEIGHT = 4;
    static constexpr double delaySleep = 12;
    static constexpr std::array<int, 3> arrTwo{0, 3, 6};

    struct Tile {
        int id;
        int idX;    // left column of its lane
        int idY;    // row of its top
        int color;  // palette index, -1 while untapped
    };

    explicit WhiteTileGame(GameContext& context);
    void onActivate(Report cause) override;

    // The position in `tiles` of the first tile covering the cell, or -1.
    int getTile(int x, int y) const;

    std::vector<Tile> tiles;
    FrameTimer timerUpdate;
    int counterUpdate = 3;
    int counterID = 0;
    double timerSleep = 0;
    const std::array<Color, 12>& arrColor;

private:
    void onStart() override;
    void play() override;
    bool tileStep();  // true when it lost the game
    void tapAt(double px, double py);
    void addTile();
    void updateTiles();
    bool deleteTiles();  // true when it lost the game
    void paintTile(const Tile& tile);

    std::array<Sound*, 3> sndTouch{};
};
