#pragma once
#include <vector>

#include "engine/FrameTimer.h"
#include "game/minigames/MiniGame.h"

// Start waits before a turn's cards show, Show shows them, Recall takes the taps, Pause follows a turn won.
enum class MemoryPhase { Start = 1, Show = 2, Recall = 3, Pause = 4 };

// Memory: a few cells of a framed field light up green for a while and go dark; the player taps them
// back in any order. A wrong cell loses; two turns found (the second with one more card) win.
class MemoryGame : public PhasedMiniGame<MemoryPhase> {
public:
    using Phase = MemoryPhase;
    static constexpr double delayMemCardsShow = 1;

    explicit MemoryGame(GameContext& context);
    void onActivate(Report cause) override;

    // How long a turn of `cards` cards stays shown.
    static double showDelay(int cards) { return 1.1 + 0.9 * cards; }
    // The card numbered `card` lies at this column and row of the current field.
    int cardX(int card) const { return memFieldStartX + card % memFieldSize; }
    int cardY(int card) const { return memFieldStartY + card / memFieldSize; }

    int memCardsCount = 2;
    int memFieldSize = 5;
    int memFieldStartX = 2;
    int memFieldStartY = 6;
    std::vector<int> memCards;  // in the order drawn
    std::vector<int> gotchaArr;
    int gotchaCards = 0;
    double delayMemCardsHide = showDelay(2);
    const double delayMemCardsRight = 1.5;

private:
    void onStart() override;
    void play() override;
    void setFieldSize(int size);
    void clearMemCards(double r = 0, double g = 0, double b = 0);
    void drawBorder();
    void drawCards();
    void waitToShow();
    void showCards();
    void recall(int cellX, int cellY);
    // The first unfound card within one column and one row of the cell, or -1.
    int findCardNear(int cellX, int cellY) const;
    bool isCardCell(int cellX, int cellY) const;
    bool isInField(int cellX, int cellY) const;
    void winTurn();
    void pause();

    FrameTimer timerMemCardsShow_{delayMemCardsShow};
    FrameTimer timerMemCardsHide_{delayMemCardsHide};
    FrameTimer timerMemCardsRight_{delayMemCardsRight};
};
