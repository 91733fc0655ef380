#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "game/minigames/FruitNinja/FruitNinjaFruit.h"
#include "game/minigames/MiniGame.h"

// Start: the frame of the starting tap; Play: volleys fly from the next frame on.
enum class FruitNinjaPhase { Start = 1, Play = 2 };

// FruitNinja: volleys of pixels are thrown up from below; sliding the held pointer over them catches
// them and fills the bar. Each volley also throws the creature, which must not be touched, and every
// pixel that falls out uncaught costs a third of the bar.
class FruitNinjaGame : public PhasedMiniGame<FruitNinjaPhase> {
public:
    using Phase = FruitNinjaPhase;
    static constexpr double delayAddFruits = 3.3;

    explicit FruitNinjaGame(GameContext& context);
    void onActivate(Report cause) override;
    void onDeactivate() override;
    void setStartParams();

    // The bar one caught pixel adds at a level.
    static double catchValue(int level);
    // How many objects a volley throws at a level for a count draw of 0..3.
    static int volleySize(int level, int draw);

    std::vector<std::unique_ptr<FruitNinjaFruit>> arrFruits;
    std::vector<std::unique_ptr<FruitNinjaFruit>> spareFruits_;  // a past round's, as good as new
    double timerAddFruits = delayAddFruits;
    const std::array<Color, 12>& arrColor;

private:
    void onStart() override;
    void play() override;
    void throwVolley();
    void throwFruit(FruitNinjaFruit& fruit);
    void clearFruits();
    bool moveFruits();   // true when the game ended
    bool touchFruits();  // true when the game ended
    bool anyActive() const;

    std::array<Sound*, 4> sounds_{};
};
