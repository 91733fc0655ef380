// zubo_soak FRAMES [SEED]: the random player for as long as asked, printing peak memory as it goes.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "GameHarness.h"
#include "SoakPlayer.h"

// The figure is the process's high-water mark, so it can rise between reports but never fall.
// Linux gives it in kilobytes.
static long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::atol(argv[1]) : 0;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    // atol gives 0 for text that is no number, so a missing, malformed, zero or negative count
    // ends here.
    if (frames < 1) {
        std::fprintf(stderr, "usage: zubo_soak FRAMES [SEED]\n");
        return 2;
    }
    GameHarness game;
    SoakPlayer player(game, seed);
    const long chunk = 100000;
    for (long done = 0; done < frames && player.failure().empty();) {
        // With 250000 frames the chunks are 100000, 100000 and 50000, each small enough for the
        // int that play() takes.
        const long n = std::min(chunk, frames - done);
        player.play(int(n));
        done += n;
        std::printf("%ld frames, peak resident memory %.1f MB\n", done, peakKb() / 1024.0);
        std::fflush(stdout);
    }
    std::printf("states seen: %d of 23\n", player.statesSeen());
    if (!player.failure().empty()) {
        std::fprintf(stderr, "soak: %s\n", player.failure().c_str());
        return 1;
    }
    return 0;
}
