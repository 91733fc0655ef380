#pragma once
#include <array>

// The values of a run and what is kept between runs, in one place with one owner, the game's root. The
// stored ones (coins, the worn and the owned faces) are written to the settings store as they change.
struct RunState {
    static constexpr int kFaceSets = 8;

    int level = 1;           // one more than the mini-games won in this run: 8 after the seventh
    int progressPoints = 0;  // 10 a win
    int coins = 0;           // the total, kept between runs
    int faceSet = 0;         // the one the creature wears
    std::array<bool, kFaceSets> ownedFaces{};  // set 0 is free
    int activations = 0;     // of mini-games, the settings screen and the shop, for the interstitials
};
