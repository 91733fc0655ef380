// What the kept backdrop changes in a real window: for the menu, a mini-game in play and the result screen,
// the window's pixels drawn with it and without it (read back from the screen's renderer, a software GL
// one under a virtual display), with the quads each drew and the pixels they filled.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchGame.h"
#include "game/run/Sequencer.h"
#include "game/screens/ResultScreen.h"
#include "platform/HostServices.h"
#include "platform/Renderer.h"
#include "platform/WindowSize.h"

namespace {
struct Drawn {
    std::vector<uint8_t> pixels;
    int quads = 0;
    double filled = 0;  // pixels covered by the quads, each counted whole
};

Drawn draw(SDL_Renderer* target, DisplayObject& stage, bool kept) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(target, &w, &h);
    Renderer renderer(target);
    renderer.setBackdropCache(kept);
    renderer.render(stage, w, h);  // a kept backdrop is made once its layout has held for a frame
    renderer.setCapture(true);
    renderer.render(stage, w, h);
    renderer.setCapture(false);
    Drawn d;
    d.pixels.resize(size_t(w) * size_t(h) * 4);
    SDL_RenderReadPixels(target, nullptr, SDL_PIXELFORMAT_RGBA32, d.pixels.data(), w * 4);
    SDL_RenderPresent(target);
    d.quads = renderer.quadsDrawn();
    d.filled = renderer.capturedArea();
    return d;
}

void compare(const char* scene, SDL_Renderer* target, DisplayObject& stage) {
    const Drawn plain = draw(target, stage, false), kept = draw(target, stage, true);
    int largest = 0;
    size_t differing = 0;
    for (size_t i = 0; i < plain.pixels.size(); i += 4) {
        int d = 0;
        for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(int(plain.pixels[i + c]) - int(kept.pixels[i + c])));
        largest = std::max(largest, d);
        differing += d > 0;
    }
    std::printf("%-22s quads %3d -> %3d, pixels filled %8.0f -> %8.0f (%.2f x), largest difference %d (%zu pixels differ)\n",
                scene, plain.quads, kept.quads, plain.filled, kept.filled, kept.filled / plain.filled, largest, differing);
}
}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "backdrop window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Rect usable{0, 0, 405, 720};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 405, 720};
    const WindowSize size = WindowSize::fit(usable.w, usable.h);
    SDL_Window* window = SDL_CreateWindow("backdrop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                          size.height, SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* target = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!target) {
        std::fprintf(stderr, "backdrop window: %s\n", SDL_GetError());
        return 2;
    }
    {
        BenchGame game;
        DisplayObject& stage = *game.host->services().stage;
        game.step(120);
        compare("menu", target, stage);
        game.playFruitNinja();
        compare("a mini-game in play", target, stage);
        Sequencer& sequencer = game.manager();
        for (int i = 0; i < 3000 && !dynamic_cast<ResultScreen*>(sequencer.activeState()); ++i) game.step();
        game.step(90);
        compare(dynamic_cast<ResultScreen*>(sequencer.activeState()) ? "the result screen" : "(no result screen)", target,
                stage);
    }
    SDL_DestroyRenderer(target);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
