#pragma once
#include "platform/TextField.h"

// The game font at the two sizes every label uses.
struct TextStyles {
    TextFormat normal;  // 31 points: captions, instructions, markers
    TextFormat large;   // 46 points: coin totals and prices
};
