#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Run.h"

namespace fs = std::filesystem;

namespace {
const std::string zubo = ZUBO_BINARY;


}  // namespace

// A replay needs no frame count: it runs a second (60 frames) past its last event, and a screenshot
// asked for after that is refused before anything runs.
TEST(Replay, WithoutFramesRunsSixtyFramesPastTheLastEvent) {
    Folder d;
    std::ofstream(d.path + "/in.txt") << "# seed 4\n40 down 180 320\n41 up 180 320\n# a comment after the last event\n";
    std::ofstream(d.path + "/none.txt") << "# seed 4\n";
    struct Case {
        const char* input;
        int frames;
    };
    for (const Case c : {Case{"in.txt", 101}, Case{"none.txt", 60}}) {
        SCOPED_TRACE(c.input);
        const auto r = run(zubo + " --headless --store " + d.path + "/s --input " + d.path + "/" + c.input + " --trace " + d.path + "/t.jsonl");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(countLines(readFile(d.path + "/t.jsonl")), c.frames);
    }
    const auto late = run(zubo + " --headless --store " + d.path + "/s --input " + d.path + "/in.txt --screenshot 102:" + d.path + "/s.png");
    EXPECT_EQ(late.status, 2);
    EXPECT_EQ(countLines(late.err), 1) << late.err;
    EXPECT_NE(late.err.find("after the last frame 101"), std::string::npos) << late.err;
    EXPECT_FALSE(fs::exists(d.path + "/s.png"));
}

// A binary that finds no assets names every folder it searched, in one line.
TEST(Assets, AMissingAssetNamesEveryFolderSearched) {
    Folder d;
    fs::create_directories(d.path + "/bin");
    fs::copy_file(zubo, d.path + "/bin/zubo");
    const auto r = run("env -u ZUBO_ASSETS " + d.path + "/bin/zubo --headless --frames 3 --store " + d.path + "/s");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(countLines(r.err), 1) << r.err;
    for (const std::string& folder : {d.path + "/bin/assets (not there)", d.path + "/share/zubo/assets (not there)"})
        EXPECT_NE(r.err.find(folder), std::string::npos) << r.err;
}

// Without a display the game says how to play on a virtual one, and how to run without a window.
TEST(NoDisplay, TheMessageNamesBothWaysOn) {
    Folder d;
    const auto r = run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + zubo + " --frames 3 --store " + d.path + "/s");
    EXPECT_EQ(r.status, 2);
    const std::string last = r.err.substr(r.err.rfind("zubo: "));
    EXPECT_EQ(countLines(last), 1) << r.err;
    for (const char* way : {"no display available", "xvfb-run scripts/play", "xvfb-run zubo", "zubo --headless --frames N"})
        EXPECT_NE(last.find(way), std::string::npos) << way << " in " << r.err;
}
