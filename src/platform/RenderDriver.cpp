#include "platform/RenderDriver.h"

#include <SDL.h>

#ifdef __linux__
#include <dirent.h>
#include <unistd.h>

#include <cstring>
#endif

void RenderDriver::preferSoftwareWithoutGraphicsCard() {
    if (graphicsCardPresent()) return;
    // Normal priority: SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION set by the user override these.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // else the window's surface is drawn through GL again
}

bool RenderDriver::graphicsCardPresent(const std::string& devices) {
#ifdef __linux__
    const auto usable = [](const std::string& path) { return access(path.c_str(), R_OK | W_OK) == 0; };
    if (usable(devices + "/nvidiactl")) return true;
    DIR* dri = opendir((devices + "/dri").c_str());
    if (!dri) return false;
    bool found = false;
    while (const dirent* entry = readdir(dri))
        if (std::strncmp(entry->d_name, "renderD", 7) == 0 && usable(devices + "/dri/" + entry->d_name)) found = true;
    closedir(dri);
    return found;
#else
    (void)devices;
    return true;  // elsewhere the system's GL or Direct3D is the card's
#endif
}
