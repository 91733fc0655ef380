#pragma once

// The four screens, by their places at the head of the game's table of states; the mini-games follow
// them, in the order the run planner draws them.
enum class ScreenId { Menu, Settings, Shop, Result };

constexpr int indexOf(ScreenId id) { return static_cast<int>(id); }
constexpr int kFirstMiniGame = 4;
