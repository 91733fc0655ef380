#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "platform/HeadlessHost.h"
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

// A frame a window draws is timed whole: its logic and then its drawing, on one line.
TEST(FrameTimes, AFrameDrawnInAWindowCountsItsLogicAndItsDrawing) {
    Folder store;
    HeadlessHost host(ZUBO_ASSET_DIR, store.path, 1);
    GameSession session(host.services());
    std::ostringstream times;
    session.setFrameTimes(&times);
    session.step();  // the first frame opens the menu: its logic takes some microseconds at least
    session.drawn(5000);
    std::istringstream in(times.str());
    int frame = 0;
    long us = 0;
    ASSERT_TRUE(in >> frame >> us) << times.str();
    EXPECT_EQ(frame, 1);
    EXPECT_GT(us, 5000) << "the drawing and the logic before it";
}
