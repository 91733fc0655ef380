// Two games in one process, each with its own context: played in turns, frame by frame, each gives
// exactly the trace it gives alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "GameHarness.h"

namespace {

constexpr int kFrames = 4000;

// Taps on cell centres at an uneven beat, from the frame number alone, so both runs get the same input.
void act(GameHarness& game, uint64_t seed, int frame) {
    uint64_t z = seed * 0x9E3779B97F4A7C15ull + uint64_t(frame);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    if (z % 17 != 0) return;
    const double x = double((z >> 8) % 9) * 40 + 20, y = double((z >> 16) % 16) * 40 + 20;
    game.press(x, y);
    game.release(x, y);
}

GameHarness::Options seeded(uint64_t seed) {
    GameHarness::Options o;
    o.seed = seed;
    return o;
}

struct Player {
    explicit Player(uint64_t s) : seed(s), game(seeded(s)) {}
    void frame(int f) {
        act(game, seed, f);
        game.step();
        trace.push_back(game.trace());
        states.insert(game.activeName());
    }
    uint64_t seed;
    GameHarness game;
    std::vector<std::string> trace;
    std::set<std::string> states;
};

std::vector<std::string> solo(uint64_t seed) {
    Player run(seed);
    for (int f = 1; f <= kFrames; ++f) run.frame(f);
    return run.trace;
}

TEST(TwoGames, PlayedInTurnsEachGivesItsSoloTrace) {
    const std::vector<std::string> aloneA = solo(7), aloneB = solo(11);
    Player a(7), b(11);
    for (int f = 1; f <= kFrames; ++f) {
        a.frame(f);
        b.frame(f);
    }
    ASSERT_EQ(a.trace.size(), aloneA.size());
    ASSERT_EQ(b.trace.size(), aloneB.size());
    for (int f = 0; f < kFrames; ++f) {
        ASSERT_EQ(a.trace[size_t(f)], aloneA[size_t(f)]) << "game A, frame " << f + 1;
        ASSERT_EQ(b.trace[size_t(f)], aloneB[size_t(f)]) << "game B, frame " << f + 1;
    }
    EXPECT_NE(aloneA, aloneB);  // two different games, not one game twice
    EXPECT_GT(a.states.size(), 2u);
    EXPECT_GT(b.states.size(), 2u);
    std::cout << "two games of " << kFrames << " frames in turns: " << a.states.size() << " and " << b.states.size()
              << " states visited, every trace line equal to its solo run\n";
}

}  // namespace
