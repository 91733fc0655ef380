/*
 * Scales the host's random draws to whole numbers, with 0 as the draw when host or source is
 * absent. For n = 3, a draw of 0.5 rounds to 2 and floors to 1.
 */
#include "engine/EngineContext.h"

#include <cmath>

#include "platform/HostServices.h"
#include "platform/RandomSource.h"

double EngineContext::random() const { return host && host->random ? host->random->next() : 0.0; }

int EngineContext::randomRound(double n) const { return int(std::floor(random() * n + 0.5)); }

int EngineContext::randomFloor(double n) const { return int(std::floor(random() * n)); }
