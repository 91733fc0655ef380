#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/Game.h"
#include "game/run/Sequencer.h"
#include "GameHarness.h"

// The asset list is built from the table's rows, and the command checks it before the first frame: a
// sound a state loads but its row does not name would be found missing only when it plays.
TEST(StateTable, EverySoundTheStatesLoadIsInTheAssetList) {
    GameHarness game;
    for (int index = 0; index < game.manager().stateCount(); ++index) {
        game.activateState(index);  // the music is loaded as a state opens
        game.step(40);
    }
    const std::vector<std::string>& listed = Game::assetSymbols();
    const std::vector<std::string> loaded = game.audio().loaded();
    EXPECT_GT(loaded.size(), 30u);
    for (const std::string& name : loaded) EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
}
