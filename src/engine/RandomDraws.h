#pragma once

class RandomSource;

// The game's random draws, from the host's seeded source, with the game's two ways of rounding.
class RandomDraws {
public:
    explicit RandomDraws(RandomSource* source) : source_(source) {}

    double random() const;            // uniform in [0, 1); 0 without a source
    int randomRound(double n) const;  // nearest whole number to random() * n, halves up: 0 and n half as likely
    int randomFloor(double n) const;  // whole part of random() * n: n equally likely values

private:
    RandomSource* source_;
};
