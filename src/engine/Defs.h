#pragma once
#include <cstdint>

// The engine's constants: the logical screen, the frame's length and the GUI's groups.
class Defs {
public:
    static constexpr const char* gameVersion = "v0.0.1";

    static constexpr double scrHeight = 640;  // the logical screen, whatever the window's size
    static constexpr double scrHalfWidth = 180;
    static constexpr double mobileScreenScaleFactor = 1;  // pictures are drawn in logical units

    static constexpr double timeStep = 1.0 / 60.0;
    static constexpr double animationTimeStep = 1.0 / 40.0;

    static constexpr uint32_t GS_NONE = 0;
    static constexpr uint32_t GS_MENU = 1;
    static constexpr uint32_t GS_GAME = 2;
    static constexpr uint32_t GS_ALWAYS_SHOW = 0xFFFFFFFF;
};
