#pragma once

// The grid that every picture is painted on: 9 columns of 16 cells, each 40 logical units square.
constexpr int kGridColumns = 9;
constexpr int kGridRows = 16;
constexpr int kCellSize = 40;
