#pragma once
#include <algorithm>
#include <array>

#include "engine/Color.h"
#include "engine/FrameTimer.h"
#include "game/core/GridSize.h"
#include "game/minigames/common/TileField.h"
#include "game/minigames/MiniGame.h"

class Sound;

// Start is the pause before the clock runs; Pick takes presses (and shows the removed cells); Fall drops
// the tiles a row per step until the field is full again.
enum class Match2Phase { Start = 1, Pick = 2, Fall = 3 };

// Match2: a field of coloured tiles above a green floor. Tapping a tile removes its same-coloured group;
// the tiles above fall and new ones drop in. The creature, one yellow tile, wins when it lands on the floor;
// the bar in row 0 is the clock.
class Match2Game : public PhasedMiniGame<Match2Phase> {
public:
    using Phase = Match2Phase;
    static constexpr int FIELD_START_Y = 3;
    static constexpr int FLOOR_Y = kGridRows - 1;
    static constexpr int FIELD_WIDTH = kGridColumns;
    static constexpr int FIELD_HEIGHT = FLOOR_Y - FIELD_START_Y;
    static constexpr int ZUBO_TILE = 0;
    static constexpr double delayFall = 0.07;
    static constexpr double delayRemoveAnim = 0.21;

    using Field = TileField<FIELD_WIDTH, FIELD_HEIGHT>;
    static constexpr int EMPTY = Field::EMPTY;

    explicit Match2Game(GameContext& context);
    void onActivate(Report cause) override;

    static unsigned tileTypesAt(int level) { return unsigned(std::min(6, 3 + level)); }
    static double clockPerFrame(int level) { return 0.0001 + 0.00003 * level; }

    Field tileArray{};
    unsigned tileTypes = 4;
    bool isFallDown = false;
    bool isHappyFace = false;

private:
    void onStart() override;
    void play() override;
    void updatePick();
    void updateFall();
    void onCreate();
    void addBlock();
    int randomTile() const;
    void pickTile();
    void fallDown();
    void showMovedDown(int row, int column);  // the tile that went from row to row + 1
    void fallFromTop();
    void paintTile(int row, int column, int type);

    std::array<Color, 6> arrColor;
    FrameTimer timerRemoveAnim{delayRemoveAnim};
    FrameTimer timerFall{delayFall};
    FrameTimer timerPrepare{1};
    Sound* sndDeleteBlock;
};
