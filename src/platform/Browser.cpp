#include "platform/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <utility>

namespace {
// The page lives as long as the process: these are kept for its lifetime.
std::function<void(uint64_t)> startGame;
std::function<std::string()> traceSource;
bool started = false;

void startWhenReady(void*) {
    if (started || !EM_ASM_INT(return Module.zuboStoreReady ? 1 : 0;)) return;
    const int seed = EM_ASM_INT({
        const m = /[?&]seed=([0-9]+)/.exec(location.search);
        return m ? parseInt(m[1], 10) : -1;
    });
    started = true;
    startGame(seed >= 0 ? uint64_t(seed) : uint64_t(emscripten_get_now()));  // takes over the page's frames
}
}  // namespace

void Browser::startWhenStoreLoaded(std::function<void(uint64_t seed)> start) {
    EM_ASM({
        FS.mkdir('/zubo-store');
        FS.mount(IDBFS, {}, '/zubo-store');
        FS.syncfs(true, function(err) {
            if (err) console.warn('settings could not be read: ' + err);
            Module.zuboStoreReady = 1;
        });
    });
    startGame = std::move(start);
    emscripten_set_main_loop_arg(startWhenReady, nullptr, 0, 0);
}

void Browser::setTraceSource(std::function<std::string()> source) { traceSource = std::move(source); }

extern "C" EMSCRIPTEN_KEEPALIVE const char* zubo_trace() {
    static std::string line;
    line = traceSource ? traceSource() : "";
    return line.c_str();
}
#else
// Nothing to do outside a browser: the desktop never calls these.
void Browser::startWhenStoreLoaded(std::function<void(uint64_t)>) {}
void Browser::setTraceSource(std::function<std::string()>) {}
#endif
