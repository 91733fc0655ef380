#pragma once
#include <cstdint>
#include <deque>
#include <vector>

// The game's one random generator: uniform doubles in [0, 1) with 53 random bits. Seedable; tests may
// script the next values, which are returned first.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 0);

    void seed(uint64_t seed);
    void script(const std::vector<double>& values);  // each must lie in [0, 1)
    double next();
    uint64_t draws() const { return draws_; }

private:
    uint64_t bits();
    uint64_t state_[4];
    std::deque<double> scripted_;
    uint64_t draws_ = 0;
};
