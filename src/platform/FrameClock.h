#pragma once
#include <cstdint>

// A fixed 60 Hz step against the performance counter: how many game frames are due now. At most four
// catch-up frames run at once; older lag is dropped, so a stall never fast-forwards the game.
class FrameClock {
public:
    static constexpr int MAX_CATCH_UP = 4;

    FrameClock();
    int due();
    double secondsToNextFrame() const;

private:
    uint64_t frequency_;
    uint64_t period_;  // counter ticks per frame
    uint64_t next_;
};
