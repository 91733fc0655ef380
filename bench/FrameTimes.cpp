// The wall time of every logic frame over long sessions of random taps, activations and restarts
// included: the worst frames are what a player feels. Prints one line per session and one for all.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "game/run/GameState.h"
#include "game/run/Sequencer.h"

namespace {

// A press and release every 6 to 50 frames, at a random cell, from the seed alone.
class Taps {
public:
    // The xorshift in next() can never leave a zero state; the + 1 keeps seed 0 off it.
    explicit Taps(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    // Counts down once per call, so it must be asked exactly once per frame. The first call is due
    // at once, as wait_ starts at 1; after that a draw of 0 to 44 puts the next tap 6 to 50 calls
    // on.
    bool due() {
        if (--wait_ > 0) return false;
        wait_ = 6 + int(next() % 45);
        return true;
    }
    // The centre of one of 9 columns 40 units wide: 20, 60, up to 340; y() does the same with 16
    // rows, up to 620.
    double x() { return double(next() % 9) * 40 + 20; }
    double y() { return double(next() % 16) * 40 + 20; }

private:
    uint64_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return s_;
    }
    uint64_t s_;
    int wait_ = 1;
};

struct Figures {
    double median, p99, max, framesPerSecond;
};

// Takes its own copy to sort, so the caller's frame order survives. The list must not be empty.
Figures summarise(std::vector<double> us) {
    std::sort(us.begin(), us.end());
    double total = 0;
    for (double t : us) total += t;
    // The value at rank q, without interpolation: of 20000 sorted times, the median is us[10000].
    // The min() keeps q = 1 inside the list.
    const auto at = [&](double q) { return us[std::min(us.size() - 1, size_t(q * double(us.size())))]; };
    // Times are in microseconds, so a mean of 250 gives 4000 frames per second.
    return {at(0.5), at(0.99), us.back(), 1e6 * double(us.size()) / total};
}

void print(const char* what, const Figures& f) {
    std::printf("%s: median_us=%.3f p99_us=%.3f max_us=%.3f frames_per_second=%.0f\n", what, f.median, f.p99, f.max,
                f.framesPerSecond);
}

}  // namespace

int main(int argc, char** argv) {
    const int sessions = argc > 1 ? std::atoi(argv[1]) : 5;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 20000;
    std::vector<double> all;
    for (int s = 1; s <= sessions; ++s) {
        BenchGame game;
        Taps taps{uint64_t(s)};
        std::vector<double> us;
        us.reserve(size_t(frames));
        int worstFrame = 0;
        std::string worstState;
        for (int f = 0; f < frames; ++f) {
            if (taps.due()) {
                // Drawn in two separate steps, x first: as arguments of one call their order would
                // be unspecified, and a seed could give other taps elsewhere.
                const double x = taps.x(), y = taps.y();
                game.tap(x, y);
            }
            const auto start = std::chrono::steady_clock::now();
            game.step();
            us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            // With >= the first frame compares equal to itself and so sets worstState; later ties
            // go to the later frame. The name is read after the step, so a frame that switches
            // screens is put down to the new one.
            if (us.back() >= us[size_t(worstFrame)]) {
                worstFrame = f;
                worstState = game.manager().activeState()->className;
            }
        }
        char name[96];
        std::snprintf(name, sizeof name, "session %d (worst: frame %d, %s)", s, worstFrame + 1, worstState.c_str());
        print(name, summarise(us));
        // Pools the raw times, since the percentiles of all frames cannot be had from those of
        // each session.
        all.insert(all.end(), us.begin(), us.end());
    }
    print("all", summarise(all));
}
