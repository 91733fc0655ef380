/*
 * Flood-fills inward from the four borders with an explicit stack, so a large picture cannot
 * exhaust the call stack.
 */
#include "platform/OutsideRegion.h"

std::vector<uint8_t> OutsideRegion::of(int width, int height, const std::function<bool(int x, int y)>& open) {
    std::vector<uint8_t> outside(size_t(width) * height, 0);
    std::vector<int> todo;
    auto reach = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height || outside[size_t(y) * width + x] || !open(x, y)) return;
        outside[size_t(y) * width + x] = 1;
        // Marked before it is pushed, so a pixel enters the stack at most once; at width 5, (2, 1)
        // is stored as 7.
        todo.push_back(y * width + x);
    };
    for (int x = 0; x < width; ++x) reach(x, 0), reach(x, height - 1);
    for (int y = 0; y < height; ++y) reach(0, y), reach(width - 1, y);
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        const int x = i % width, y = i / width;
        reach(x + 1, y), reach(x - 1, y), reach(x, y + 1), reach(x, y - 1);
    }
    return outside;
}
