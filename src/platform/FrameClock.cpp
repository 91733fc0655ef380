#include "platform/FrameClock.h"

#include <SDL.h>

FrameClock::FrameClock()
    : frequency_(SDL_GetPerformanceFrequency()), period_(frequency_ / 60), next_(SDL_GetPerformanceCounter()) {}

int FrameClock::due() {
    const uint64_t now = SDL_GetPerformanceCounter();
    if (now < next_) return 0;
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
    const uint64_t now = SDL_GetPerformanceCounter();
    return now >= next_ ? 0.0 : double(next_ - now) / double(frequency_);
}
