/*
 * Centres the logical screen at the smaller ratio: a 720 x 1600 output gives scale 2, offsetX 0,
 * offsetY 160.
 */
#include "platform/Letterbox.h"

#include <algorithm>

Letterbox Letterbox::fit(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight) {
    Letterbox box;
    box.scale = std::min(double(outputWidth) / logicalWidth, double(outputHeight) / logicalHeight);
    box.offsetX = (outputWidth - logicalWidth * box.scale) / 2.0;
    box.offsetY = (outputHeight - logicalHeight * box.scale) / 2.0;
    return box;
}
