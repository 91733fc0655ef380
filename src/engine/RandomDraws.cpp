/*
 * Scales draws from [0, 1) to whole numbers: for n = 3, a draw of 0.9 rounds to 3 but floors to 2.
 */
#include "engine/RandomDraws.h"

#include <cmath>

#include "platform/RandomSource.h"

double RandomDraws::random() const { return source_ ? source_->next() : 0.0; }

int RandomDraws::randomRound(double n) const { return int(std::floor(random() * n + 0.5)); }

int RandomDraws::randomFloor(double n) const { return int(std::floor(random() * n)); }
