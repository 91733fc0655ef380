#include "platform/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <utility>

namespace {
// The page lives as long as the process: these are kept for its lifetime.
std::function<void()> startGame;
std::function<std::string()> traceSource;
std::function<void(bool)> foregroundListener;
}  // namespace

uint64_t Browser::seed() {
    const int seed = EM_ASM_INT({
        const m = /[?&]seed=([0-9]+)/.exec(location.search);
        return m ? parseInt(m[1], 10) : -1;
    });
    return seed >= 0 ? uint64_t(seed) : uint64_t(emscripten_get_now());
}

extern "C" EMSCRIPTEN_KEEPALIVE void zubo_store_loaded() {
    startGame();  // takes over the page's frames
    EM_ASM(if (Module.onGameStarted) Module.onGameStarted(););
}

void Browser::startWhenStoreLoaded(std::function<void()> start) {
    startGame = std::move(start);
    EM_ASM({
        // One sync at a time: IDBFS warns of (and may interleave) overlapping ones.
        let busy = false;
        let again = false;
        let loaded = false;
        const whenIdle = [];
        const sync = function(populate, done) {
            busy = true;
            FS.syncfs(populate, function(err) {
                busy = false;
                done(err);
                if (again) {
                    again = false;
                    persist();
                } else {
                    whenIdle.splice(0).forEach(function(f) { f(); });
                }
            });
        };
        // Never before the store has loaded: the empty folder would be copied over it.
        const persist = function() {
            if (!loaded) return;
            if (busy) again = true;
            else sync(false, function(err) { if (err) console.warn('settings not kept: ' + err); });
        };
        Module.zuboKeepStore = function() {
            if (!Module.zuboSealed) persist();
        };
        // For a page that hands the game to another tab: the last copy, then none. `done` is called once
        // it is written, or at once when the store never loaded here.
        Module.zuboSealStore = function(done) {
            Module.zuboSealed = true;
            if (!loaded) return done();
            whenIdle.push(done);
            persist();
        };
        const ready = function(err) {
            if (err) console.warn('settings could not be read: ' + err);
            loaded = true;
            Module.zuboStoreReady = 1;
            Module._zubo_store_loaded();
        };
        // What the page read of the store, written into the folder as a sync would; the database stays
        // open for the syncs that keep it. Paths come in order, each folder before what it holds.
        const takeIn = function(read) {
            IDBFS.dbs['/zubo-store'] = read.db;
            let failed = null;
            read.paths.forEach(function(path, i) {
                IDBFS.storeLocalEntry(path, read.entries[i], function(err) { failed = failed || err; });
            });
            ready(failed);
        };
        FS.mkdir('/zubo-store');
        FS.mount(IDBFS, {}, '/zubo-store');
        // The page reads the store once no other tab plays the game, or holds it back until then.
        Promise.resolve(Module.zuboStoreRead || Module.zuboHeld).then(function(read) {
            if (read && read.db.version === IDBFS.DB_VERSION) return takeIn(read);
            if (read) read.db.close();  // another layout: an open database would block its upgrade
            sync(true, ready);
        });
    });
}

void Browser::keepStore() {
    EM_ASM(if (Module.zuboKeepStore) Module.zuboKeepStore(););
}

void Browser::setTraceSource(std::function<std::string()> source) { traceSource = std::move(source); }

void Browser::setForegroundListener(std::function<void(bool)> listener) { foregroundListener = std::move(listener); }

extern "C" EMSCRIPTEN_KEEPALIVE const char* zubo_trace() {
    static std::string line;
    line = traceSource ? traceSource() : "";
    return line.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void zubo_foreground(int gained) {
    if (foregroundListener) foregroundListener(gained != 0);
}
#else
// Nothing to do outside a browser: the desktop never calls these.
uint64_t Browser::seed() { return 0; }
void Browser::startWhenStoreLoaded(std::function<void()>) {}
void Browser::keepStore() {}
void Browser::setTraceSource(std::function<std::string()>) {}
void Browser::setForegroundListener(std::function<void(bool)>) {}
#endif
