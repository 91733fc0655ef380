// One frame drawn by the software renderer, beside a bare loop that draws the very same quads straight with
// SDL (same textures, same tints): the ratio of the two is the renderer's own overhead. A plain copy of
// the frame's bytes gives the scale: no drawing of that frame can be cheaper.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "BenchGame.h"
#include "game/minigames/FruitNinja/FruitNinjaGame.h"
#include "game/run/Sequencer.h"
#include "platform/HostServices.h"
#include "platform/Renderer.h"
#include "platform/SoftwareCanvas.h"

namespace {

enum Scene { kMenu, kFruitNinja };

// The menu with its title, arrow and labels; or FruitNinja a few seconds into a round, fruit in the air.
void show(BenchGame& game, int scene) {
    if (scene == kMenu) {
        game.step(120);
        return;
    }
    Sequencer& sequencer = game.manager();
    for (int index : sequencer.pool())
        if (dynamic_cast<FruitNinjaGame*>(sequencer.state(index))) sequencer.activateAt(index);
    game.step(31);
    game.tap(180, 320);
    game.step(150);
}

void renderFrame(benchmark::State& state, bool bare) {
    const int width = int(state.range(0)), height = width * 16 / 9;
    BenchGame game;
    show(game, int(state.range(1)));
    SoftwareCanvas canvas(width, height);
    canvas.renderer().setCapture(true);
    canvas.render(*game.host->services().stage);
    canvas.renderer().setCapture(false);  // keeps what it caught
    state.counters["quads"] = canvas.renderer().quadsDrawn();
    for (auto _ : state) {
        if (bare)
            canvas.renderer().replayCaptured();
        else
            canvas.renderer().render(*game.host->services().stage, width, height);
        benchmark::ClobberMemory();
    }
}

void BM_RenderSoftware(benchmark::State& state) { renderFrame(state, false); }
void BM_RenderBareSdl(benchmark::State& state) { renderFrame(state, true); }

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
BENCHMARK(BM_CopyFrameBytes)->Arg(360)->Arg(1080)->Unit(benchmark::kMicrosecond);

}  // namespace
