#pragma once

// Every screen and mini-game by name. The value is its place in the sequencer's table, and the run planner
// draws the mini-games in this order, so a new one goes at the end.
enum class StateId {
    Menu,
    Settings,
    Coins,
    Done,
    Sleep,
    Tetris,
    CrossRoad,
    RememberTheOrder,
    Thimbles,
    UpDown,
    FindZubo,
    CrossRiver,
    Memory,
    Maze,
    Flappy,
    Match2,
    JumpToTop,
    FruitNinja,
    WhiteTile,
    TheLine,
    Cars,
    AvoidFallingPixels,
    RockBand,
};

constexpr int indexOf(StateId id) { return static_cast<int>(id); }
