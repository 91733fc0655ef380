#pragma once
#include "platform/DisplayObject.h"

// The three display layers, drawn back to front: what lies behind, the grid and what moves on it, and the
// GUI's top layer with the overlay's TV frame.
struct Layers {
    DisplayObject background;
    DisplayObject objects;
    DisplayObject gui;
};
