/*
 * Counts the frames due against a counter deadline, which due() moves forward and
 * secondsToNextFrame() only reads.
 */
#include "platform/FrameClock.h"

#include <SDL.h>

#include <utility>

FrameClock::FrameClock() : FrameClock(SDL_GetPerformanceFrequency(), [] { return uint64_t(SDL_GetPerformanceCounter()); }) {}

FrameClock::FrameClock(uint64_t frequency, Counter counter)
    : counter_(std::move(counter)), frequency_(frequency), period_(frequency_ / 60), next_(counter_()) {}

int FrameClock::due() {
    const uint64_t now = counter_();
    if (now < next_) return 0;
    // The frame at next_ itself counts, hence + 1: with period_ 100, next_ 1000 and now 1250,
    // three frames are due and next_ becomes 1300.
    uint64_t frames = (now - next_) / period_ + 1;
    if (frames > MAX_CATCH_UP) {
        frames = MAX_CATCH_UP;
        next_ = now + period_;  // drop the older lag
    } else {
        next_ += frames * period_;
    }
    return int(frames);
}

double FrameClock::secondsToNextFrame() const {
    const uint64_t now = counter_();
    return now >= next_ ? 0.0 : double(next_ - now) / double(frequency_);
}
