#pragma once
#include <array>
#include <memory>

class HeroState;

// Builds the sequencer's table: the screens and the mini-games in their fixed order. An entry is empty
// while its class is not part of the game.
class GameStates {
public:
    static void create(std::array<std::unique_ptr<HeroState>, 23>& table);
};
