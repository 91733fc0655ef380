// The yardstick for an idle game window: the menu's own quads, captured from the game after its opening
// fade, presented 60 times a second in a bare SDL window of the game's size, with the renderer the game
// would choose and an audio device playing silence (as the game's mixer does), for the given seconds.
// Only SDL calls run in the loop: what the game's process uses beyond this is the game's own. The quads
// are the window's, its backdrop kept; with "plain" after the seconds, every picture drawn as it comes,
// as the window did before it kept one. With "--frame-times FILE", each frame's drawing and present is
// written as the game writes its own.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Yardstick.h"
#include "BenchGame.h"
#include "platform/FrameClock.h"
#include "platform/RenderDriver.h"
#include "platform/Renderer.h"

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    bool plain = false;
    FILE* times = nullptr;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "plain") == 0) plain = true;
        if (std::strcmp(argv[i], "--frame-times") == 0 && i + 1 < argc && !(times = std::fopen(argv[++i], "w"))) {
            std::fprintf(stderr, "idle window: cannot write \"%s\"\n", argv[i]);
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "idle window: %s\n", SDL_GetError());
        return 2;
    }
    const SDL_AudioDeviceID audio = openSilentAudio();
    SDL_Window* window = openGameSizedWindow("idle", SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    RenderDriver::preferSoftwareWithoutGraphicsCard();
    SDL_Renderer* target =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!target) {
        std::fprintf(stderr, "idle window: %s\n", SDL_GetError());
        return 2;
    }
    {
        BenchGame game;
        game.step(120);  // the menu, its fade-in over
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(target, &w, &h);
        Renderer renderer(target);
        renderer.setBackdropCache(!plain);
        renderer.render(*game.host->services().stage, w, h);  // a backdrop is kept once it has held a frame
        renderer.setCapture(true);
        renderer.render(*game.host->services().stage, w, h);
        renderer.setCapture(false);
        std::printf("%d quads filling %.0f pixels of a %d x %d window\n", renderer.quadsDrawn(), renderer.capturedArea(), w, h);
        FrameClock clock;
        int frame = 0;
        const Uint64 end = SDL_GetPerformanceCounter() + Uint64(seconds * double(SDL_GetPerformanceFrequency()));
        while (SDL_GetPerformanceCounter() < end) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            if (clock.due() > 0) {
                const Uint64 start = SDL_GetPerformanceCounter();
                renderer.replayCaptured();
                SDL_RenderPresent(target);
                const double us = 1e6 * double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
                if (times) std::fprintf(times, "%d %.0f\n", ++frame, us);
            }
            SDL_Delay(Uint32(clock.secondsToNextFrame() * 1000));
        }
    }
    if (times) std::fclose(times);
    SDL_DestroyRenderer(target);
    SDL_DestroyWindow(window);
    if (audio) SDL_CloseAudioDevice(audio);
    SDL_Quit();
    return 0;
}
