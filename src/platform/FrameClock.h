#pragma once
#include <cstdint>
#include <functional>

// A fixed 60 Hz step against a counter: how many game frames are due now. At most four catch-up frames
// run at once; older lag is dropped, so a stall never fast-forwards the game. The counter is SDL's
// performance counter unless one is given, so tests can drive time.
class FrameClock {
public:
    static constexpr int MAX_CATCH_UP = 4;
    using Counter = std::function<uint64_t()>;

    FrameClock();
    FrameClock(uint64_t frequency, Counter counter);  // counter ticks per second, and the counter
    int due();
    double secondsToNextFrame() const;

private:
    Counter counter_;
    uint64_t frequency_;
    uint64_t period_;  // counter ticks per frame
    uint64_t next_;
};
