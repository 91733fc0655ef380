// The logic cost of one game frame (everything but drawing) on each screen and in play of each mini-game.
#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "BenchGame.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/run/Sequencer.h"

namespace {

// Heap allocations per frame while the benchmark ran (steady state should need none).
struct AllocationsPerFrame {
    explicit AllocationsPerFrame(benchmark::State& s) : state(s), start(allocationCount()) {}
    ~AllocationsPerFrame() {
        if (state.iterations() > 0)
            state.counters["allocs/frame"] = double(allocationCount() - start - excluded) / double(state.iterations());
    }
    // Work done outside the timed frames (restarting a mini-game) does not count.
    template <typename F>
    void exclude(F&& work) {
        const uint64_t before = allocationCount();
        work();
        excluded += allocationCount() - before;
    }
    benchmark::State& state;
    uint64_t start;
    uint64_t excluded = 0;
};

void BM_FrameMenu(benchmark::State& state) {
    BenchGame game;
    game.step(60);
    AllocationsPerFrame count(state);
    for (auto _ : state) game.step();
}
BENCHMARK(BM_FrameMenu);

void BM_FrameResultScreen(benchmark::State& state) {
    BenchGame game;
    game.manager().activate(ScreenId::Result);
    int frames = 0;
    AllocationsPerFrame count(state);
    for (auto _ : state) {
        game.step();
        if (++frames % 150 == 0) game.manager().activate(ScreenId::Result);  // keep drawing the tick
    }
}
BENCHMARK(BM_FrameResultScreen);

void BM_FrameShop(benchmark::State& state) {
    BenchGame game;
    if (!game.manager().state(ScreenId::Shop)) {
        state.SkipWithError("no shop");
        return;
    }
    game.manager().activate(ScreenId::Shop);
    game.step(40);
    int frames = 0;
    AllocationsPerFrame count(state);
    for (auto _ : state) {
        if (++frames % 30 == 0) game.tap(frames % 60 ? 340 : 20, 337);  // page back and forth
        game.step();
    }
}
BENCHMARK(BM_FrameShop);

// A mini-game really playing: started by a tap, fed a tap or a drag every few frames, restarted when it ends.
void BM_FrameMiniGame(benchmark::State& state) {
    const int index = int(state.range(0));
    BenchGame game;
    GameState* mini = game.manager().state(index);
    if (!mini) {
        state.SkipWithError("not in the pool");
        return;
    }
    state.SetLabel(mini->className);
    auto start = [&] {
        game.manager().activateAt(index);
        game.step(31);
        game.tap(180, 320);
        game.step();
    };
    start();
    int frames = 0;
    AllocationsPerFrame count(state);
    for (auto _ : state) {
        ++frames;
        if (frames % 7 == 0) game.tap(20 + 40 * (frames / 7 % 9), 500 + 40 * (frames / 7 % 3));
        game.step();
        if (game.manager().activeState() != mini || mini->state == DefsGame::GAME_CLOSING) {
            state.PauseTiming();
            count.exclude(start);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FrameMiniGame)->DenseRange(4, 22);

void BM_HeadlessFrames(benchmark::State& state) {
    BenchGame game;
    for (auto _ : state) game.step(1000);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_HeadlessFrames)->Unit(benchmark::kMillisecond);

}  // namespace
