#pragma once
#include <string>

// Which of SDL's renderers a desktop window draws with. Without a graphics card, SDL's GL renderer runs
// on a software rasteriser that loads a compiler at start and fills on every core; SDL's own software
// renderer draws the same picture as the game's screenshots on one thread, starts sooner and idles on a
// fraction of the processor.
class RenderDriver {
public:
    // Asks SDL for its software renderer when this machine has no graphics card the process can use. A
    // driver named in SDL's own environment variables still wins. Call before the renderer is made.
    static void preferSoftwareWithoutGraphicsCard();
    // A card shows as a device this process may open: a render node under dri/, or the control device of
    // a driver that has none. `devices` is the system's device folder.
    static bool graphicsCardPresent(const std::string& devices = "/dev");
};
