#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Run.h"

// Every frame's time, in order, as whole microseconds: from a headless run and from a window's.
TEST(FrameTimes, OneLinePerFrameInOrderWithItsMicroseconds) {
    const std::string dir = tempFolder();
    const std::string times = dir + "/times.txt";
    for (const std::string& how : {std::string("--headless --frames 40"),
                                   std::string("--frames 40 --seed 3")}) {
        // A window's display libraries keep allocations for the process's lifetime, which the leak checker
        // would count against us.
        const std::string display = how.rfind("--headless", 0) == 0 ? "" : "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a ";
        const RunResult r = run(display + ZUBO_BINARY + std::string(" ") + how + " --store " + dir + " --frame-times " + times);
        ASSERT_EQ(r.status, 0) << r.err;
        std::istringstream in(readFile(times));
        int frame = 0, expected = 1;
        long us = 0;
        while (in >> frame >> us) {
            EXPECT_EQ(frame, expected++) << how;
            EXPECT_GE(us, 0) << how;
        }
        EXPECT_EQ(expected, 41) << how;
    }
}

TEST(FrameTimes, AnUnwritableFileIsRefusedBeforeAnyFrame) {
    const RunResult r = run(std::string(ZUBO_BINARY) + " --headless --frames 5 --frame-times /nonexistent/dir/times.txt");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot write the frame times"), std::string::npos) << r.err;
}
