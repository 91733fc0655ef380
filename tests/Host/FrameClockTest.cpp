#include <gtest/gtest.h>

#include <cstdint>

#include "platform/FrameClock.h"

namespace {
constexpr uint64_t kFrequency = 6000;  // ticks per second: 100 a frame
constexpr uint64_t kPeriod = kFrequency / 60;

// A clock on a counter the test moves, started at an arbitrary instant; its first frame has run.
struct Clock {
    uint64_t now = 123456;
    FrameClock clock{kFrequency, [this] { return now; }};
    Clock() { EXPECT_EQ(clock.due(), 1); }

    // The frames due over `ticks`, asked every few ticks the way a busy loop would.
    int dueOver(uint64_t ticks) {
        int frames = 0;
        for (const uint64_t end = now + ticks; now < end;) {
            now += 7;
            if (now > end) now = end;
            frames += clock.due();
        }
        return frames;
    }
};
}  // namespace

TEST(FrameClock, RunsSixtyFramesASecondWhateverTheLoopsPace) {
    Clock c;
    EXPECT_EQ(c.clock.due(), 0);  // nothing more at the same instant
    EXPECT_EQ(c.dueOver(kFrequency), 60);
    EXPECT_EQ(c.dueOver(10 * kFrequency), 600);
}

TEST(FrameClock, AStallCatchesUpAtMostFourFramesAndDropsTheRest) {
    struct Stall {
        uint64_t ticks;  // since the last frame was due
        int due;
        uint64_t toNext;  // ticks from the catch-up to the next frame
    };
    const Stall stalls[] = {
        {3 * kPeriod, 3, kPeriod},
        {3 * kPeriod + 50, 3, 50},  // caught up in full: the beat is kept
        {4 * kPeriod, FrameClock::MAX_CATCH_UP, kPeriod},
        {5 * kPeriod, FrameClock::MAX_CATCH_UP, kPeriod},  // the first stall past the cap
        {10 * kPeriod, FrameClock::MAX_CATCH_UP, kPeriod},
        {10 * kPeriod + 50, FrameClock::MAX_CATCH_UP, kPeriod},  // lag dropped: a new beat from now
        {600 * kPeriod, FrameClock::MAX_CATCH_UP, kPeriod},
    };
    for (const Stall& s : stalls) {
        SCOPED_TRACE(s.ticks);
        Clock c;
        c.now += s.ticks;
        EXPECT_EQ(c.clock.due(), s.due);
        EXPECT_EQ(c.clock.due(), 0);  // no fast-forward afterwards
        EXPECT_DOUBLE_EQ(c.clock.secondsToNextFrame(), double(s.toNext) / kFrequency);
        c.now += s.toNext - 1;
        EXPECT_EQ(c.clock.due(), 0);
        c.now += 1;
        EXPECT_EQ(c.clock.due(), 1);
        EXPECT_EQ(c.dueOver(kFrequency), 60);
    }
}
