#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Run.h"

namespace fs = std::filesystem;

// A session played in a real window (under a virtual display) and recorded replays headless, frame for
// frame, to the very same trace: from the settings the window started with, which the recording carries,
// and without touching them.
TEST(RecordReplay, AWindowSessionReplaysHeadlessToTheSameTrace) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string d = tempFolder();
    const std::string zubo = ZUBO_BINARY;
    // The window's own events (the pointer entering, focus), a visit to the settings left by Escape and a
    // tap on the play arrow, fed through the recording like a player's.
    std::ofstream(d + "/taps.txt") << "40 down 300 580\n41 up 300 580\n130 key escape\n200 down 180 320\n201 up 180 320\n";
    // A player with coins and the music off: the replay must start from them, not from a fresh store.
    const std::string settings = "# Zubo settings\ngamePoints=37\nmusicVolume=0\n# end\n";
    fs::create_directory(d + "/s1");
    std::ofstream(d + "/s1/Zubo_config") << settings;
    // The display and message-bus libraries behind a window keep allocations until the process ends, which
    // the leak checker would count against us.
    const auto window = run("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 480x800x24' " + zubo + " --frames 260 --seed 5 --store " + d +
                            "/s1 --input " + d + "/taps.txt --record " + d + "/rec.txt --trace " + d + "/window.jsonl");
    ASSERT_EQ(window.status, 0) << window.err;
    const std::string recording = readFile(d + "/rec.txt");
    EXPECT_EQ(recording.rfind("# seed 5\n# version 1\n# store gamePoints=37\n# store musicVolume=0\n", 0), 0u) << recording;
    EXPECT_NE(recording.find("40 down 300 580"), std::string::npos);
    EXPECT_NE(recording.find("130 key escape"), std::string::npos);
    const auto replay = run("HOME=" + d + " XDG_DATA_HOME=" + d + "/data " + zubo + " --headless --frames 260 --input " + d +
                            "/rec.txt --trace " + d + "/replay.jsonl");
    ASSERT_EQ(replay.status, 0) << replay.err;
    const std::string a = readFile(d + "/window.jsonl"), b = readFile(d + "/replay.jsonl");
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a.find("\"coins\":37"), std::string::npos);
    EXPECT_FALSE(fs::exists(d + "/data"));  // the player's own store is left alone
    fs::remove_all(d);
}
