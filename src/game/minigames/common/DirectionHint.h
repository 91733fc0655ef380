#pragma once

class Gui;
class Label;
struct GameContext;

// The "<          >" label that stands either side of the creature in the lane games until the first move.
class DirectionHint {
public:
    static Label* add(GameContext& ctx, double px, double py);  // shown, still transparent
    static void place(Label* hint, double px, double py);
    static void fadeIn(Label* hint);   // one frame's step
    static void fadeOut(Label* hint);  // one frame's step
    static void remove(Gui& gui, Label*& hint);
};
