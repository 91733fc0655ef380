// One frame drawn by the software renderer, beside a bare loop that draws the very same quads straight with
// SDL (same textures, same tints): the ratio of the two is the renderer's own overhead.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "platform/HostServices.h"
#include "platform/Renderer.h"
#include "platform/SoftwareCanvas.h"

namespace {

void renderFrame(benchmark::State& state, bool bare) {
    const int width = int(state.range(0)), height = width * 16 / 9;
    BenchGame game;
    game.step(120);  // the menu with its title, arrow and labels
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
BENCHMARK(BM_RenderSoftware)->Arg(360)->Arg(1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderBareSdl)->Arg(360)->Arg(1080)->Unit(benchmark::kMicrosecond);

}  // namespace
