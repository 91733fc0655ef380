// The yardstick for the game's start and memory: a bare SDL program that opens an audio device and plays
// silence, opens a window of the game's size with an accelerated, vsynced renderer, presents one 360 x 640 texture
// (uploaded from memory, as the game's first picture is) and exits; with a frame count, it presents that
// many frames of the same texture first. With "as-game" after it, the renderer is chosen as the game
// chooses its own (SDL's software renderer on a machine with no graphics card); else SDL's default.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Yardstick.h"
#include "platform/RenderDriver.h"

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    if (argc > 2 && std::strcmp(argv[2], "as-game") == 0) RenderDriver::preferSoftwareWithoutGraphicsCard();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 2;
    }
    const SDL_AudioDeviceID audio = openSilentAudio();
    SDL_Window* window = openGameSizedWindow("bare", SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 2;
    }
    std::vector<Uint32> pixels(360 * 640);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (i / 360 / 40 + i % 360 / 40) % 2 ? 0xFF202020u : 0xFF101010u;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 360, 640);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 360 * 4);
    for (int f = 0; f < frames; ++f) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    if (audio) SDL_CloseAudioDevice(audio);
    SDL_Quit();
    return 0;
}
