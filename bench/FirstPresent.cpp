// Preloaded into a program under measurement: writes the CLOCK_MONOTONIC time, in seconds, at which its
// first SDL_RenderPresent returned to the file that ZUBO_FIRST_PRESENT_FILE names.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static bool noted = false;
    real(renderer);
    if (noted) return;
    noted = true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (const char* path = std::getenv("ZUBO_FIRST_PRESENT_FILE")) {
        if (std::FILE* out = std::fopen(path, "w")) {
            std::fprintf(out, "%.6f\n", double(now.tv_sec) + double(now.tv_nsec) / 1e9);
            std::fclose(out);
        }
    }
}
