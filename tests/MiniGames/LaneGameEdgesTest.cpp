#include <gtest/gtest.h>

#include <functional>

#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/GridSize.h"
#include "game/minigames/AvoidFallingPixels/AvoidFallingPixelsGame.h"
#include "game/minigames/Cars/CarsGame.h"
#include "game/minigames/TheLine/TheLineGame.h"
#include "GameHarness.h"

// In every lane game the buttons walk the creature to either edge of the grid and no further: it stays on
// a cell of the grid whatever is pressed, and a press at the edge keeps it there.
TEST(LaneGameEdges, TheButtonsNeverStepTheCreatureOffTheGrid) {
    struct Case {
        const char* name;
        std::function<MiniGame*(GameHarness&)> start;
    };
    const Case cases[] = {
        {"Cars", [](GameHarness& g) -> MiniGame* { return g.startMiniGame<CarsGame>(); }},
        {"AvoidFallingPixels", [](GameHarness& g) -> MiniGame* { return g.startMiniGame<AvoidFallingPixelsGame>(); }},
        {"TheLine", [](GameHarness& g) -> MiniGame* { return g.startMiniGame<TheLineGame>(); }},
    };
    for (const Case& c : cases) {
        for (const double side : {300.0, 60.0}) {  // the right button, the left one
            SCOPED_TRACE(std::string(c.name) + (side > 180 ? " right" : " left"));
            GameHarness game;
            MiniGame* lane = c.start(game);
            ASSERT_NE(lane, nullptr);
            const int edge = side > 180 ? kGridColumns - 1 : 0;
            const auto over = [&] { return lane->stateValue() == DefsGame::GAME_CLOSING; };
            int presses = 0;
            for (; presses < kGridColumns + 3 && !over(); ++presses) {
                game.tap(side, 600);
                const Creature& creature = game.creature();
                ASSERT_GE(creature.currentX, 0);
                ASSERT_LT(creature.currentX, kGridColumns);
                ASSERT_GE(creature.currentY, 0);
                ASSERT_LT(creature.currentY, kGridRows);
            }
            if (!over()) {
                EXPECT_EQ(game.creature().currentX, edge) << "after " << presses << " presses";
            }
        }
    }
}
