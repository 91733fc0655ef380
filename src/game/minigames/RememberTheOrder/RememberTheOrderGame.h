#pragma once
#include <array>
#include <vector>

#include "engine/Color.h"
#include "game/core/GridSize.h"
#include "game/minigames/MiniGame.h"

class Sound;

// Start shows the row until the first frame of play hides it; Input takes the presses.
enum class RememberTheOrderPhase { Start = 1, Input = 2 };

// RememberTheOrder: a row of coloured cells shows while the instruction is typed and turns grey on the tap;
// the player repeats it from left to right with the three colour buttons at the bottom. One wrong colour
// loses.
class RememberTheOrderGame : public PhasedMiniGame<RememberTheOrderPhase> {
public:
    using Phase = RememberTheOrderPhase;
    static constexpr int ROW_Y = 7;
    static constexpr int BUTTONS_TOP = 13;

    explicit RememberTheOrderGame(GameContext& context);
    void onActivate(Report cause) override;

    // The row's length and first column at a level.
    static int rowLength(int level) { return level + 2; }
    static int rowStart(int level) { return int(kGridColumns / 2.0 - rowLength(level) / 2.0); }

    const std::array<Color, 3> arrColor{Color(1, 0.34, 0.25), Color(0.38, 0.75, 0), Color(0, 0.6, 1)};
    std::vector<int> arrColorInGame;
    int startIndex = 0;
    int currentIndex = 0;

private:
    void onStart() override;
    void play() override;
    void initButtons();
    void drawButtons(bool left, bool middle, bool right);
    void hideRow();
    void press(int cellX, int cellY);
    // Cells at odd places of the row are a shade darker, so neighbours of one colour stay apart.
    static Color shaded(const Color& color, int place);
    void paintRowCell(int place, const Color& color, bool instant);

    Sound* sndBtnLeft;
};
