// One frame drawn by the software renderer, beside a bare loop that draws the very same quads straight with
// SDL (same textures, same tints). Both share the filling of the frame's pixels, which dwarfs the rest, so
// the renderer's own work (walking the tree, asking each node for its picture, placing and tinting the
// quads) is measured on its own as well: the same tree drawn into a 1 x 1 picture, where nothing is filled.
// A plain copy of the frame's bytes gives the scale: no drawing of that frame can be cheaper.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "BenchGame.h"
#include "platform/HostServices.h"
#include "platform/Renderer.h"
#include "platform/SoftwareCanvas.h"

namespace {

enum Scene { kMenu, kFruitNinja };

// The menu with its title, arrow and labels; or FruitNinja a few seconds into a round, fruit in the air.
void show(BenchGame& game, int scene) {
    if (scene == kMenu)
        game.step(120);
    else
        game.playFruitNinja();
}

enum class Drawing { Ours, Bare, OursUnfilled };

void renderFrame(benchmark::State& state, Drawing drawing) {
    const int width = int(state.range(0)), height = width * 16 / 9;
    BenchGame game;
    show(game, int(state.range(1)));
    DisplayObject& stage = *game.host->services().stage;
    SoftwareCanvas canvas(width, height);
    canvas.renderer().setCapture(true);
    canvas.render(stage);
    canvas.renderer().setCapture(false);  // keeps what it caught
    state.counters["quads"] = canvas.renderer().quadsDrawn();
    SoftwareCanvas unfilled(1, 1);
    unfilled.render(stage);  // its own textures made before timing, as the full frame's were
    for (auto _ : state) {
        switch (drawing) {
            case Drawing::Ours: canvas.renderer().render(stage, width, height); break;
            case Drawing::Bare: canvas.renderer().replayCaptured(); break;
            case Drawing::OursUnfilled: unfilled.renderer().render(stage, 1, 1); break;
        }
        benchmark::ClobberMemory();
    }
}

void BM_RenderSoftware(benchmark::State& state) { renderFrame(state, Drawing::Ours); }
void BM_RenderBareSdl(benchmark::State& state) { renderFrame(state, Drawing::Bare); }
void BM_RenderOwnWork(benchmark::State& state) { renderFrame(state, Drawing::OursUnfilled); }

void BM_CopyFrameBytes(benchmark::State& state) {
    const size_t bytes = size_t(state.range(0)) * size_t(state.range(0) * 16 / 9) * 4;
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int scene : {kMenu, kFruitNinja})
        for (int width : {360, 1080}) b->Args({width, scene});
}
BENCHMARK(BM_RenderSoftware)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderBareSdl)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderOwnWork)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyFrameBytes)->Arg(360)->Arg(1080)->Unit(benchmark::kMicrosecond);

}  // namespace
