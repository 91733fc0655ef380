#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/KeyValueStore.h"
#include "Run.h"

namespace fs = std::filesystem;

namespace {
const std::string zubo = ZUBO_BINARY;
}  // namespace

// An output that is the same file as the input, the settings, their lock or another output is refused
// before anything runs, however it is named, and every file stays as it was.
TEST(RunOutputs, AnOutputThatWouldOverwriteAnotherFileIsRefused) {
    Folder d;
    const std::string in = d.path + "/in.txt", store = d.path + "/store", settings = store + "/Zubo_config";
    const std::string recording = "40 down 260 580\n41 up 260 580\n";
    const std::string coins = KeyValueStore::serialise({{"gamePoints", "900"}});
    struct Case {
        std::string args, said;
    };
    const Case cases[] = {
        {"--input " + in + " --trace " + in, "would overwrite the input file"},
        {"--input " + in + " --frame-times " + d.path + "/link-to-input", "would overwrite the input file"},
        {"--input " + in + " --screenshot 5:" + d.path + "/./in.txt", "would overwrite the input file"},
        {"--frames 5 --trace " + settings, "would overwrite the settings file"},
        {"--frames 5 --frame-times " + d.path + "/linked-settings", "would overwrite the settings file"},
        {"--frames 5 --screenshot 5:" + settings, "would overwrite the settings file"},
        {"--frames 5 --trace " + store + "/Zubo_config.lock", "would overwrite the settings folder's lock"},
        {"--frames 5 --trace " + d.path + "/out --frame-times " + d.path + "/sub/../out", "would overwrite the frame times"},
        {"--frames 5 --trace " + d.path + "/out --screenshot 5:" + d.path + "/out", "would overwrite the trace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        fs::remove_all(d.path);
        fs::create_directories(store);
        fs::create_directory(d.path + "/sub");
        std::ofstream(in) << recording;
        std::ofstream(settings) << coins;
        std::ofstream(store + "/Zubo_config.lock") << "1\n";
        fs::create_hard_link(in, d.path + "/link-to-input");
        fs::create_hard_link(settings, d.path + "/linked-settings");
        const RunResult r = run(zubo + " --headless --store " + store + " " + c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(countLines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(readFile(in), recording);
        EXPECT_EQ(readFile(settings), coins);
        EXPECT_EQ(readFile(store + "/Zubo_config.lock"), "1\n");
        EXPECT_FALSE(fs::exists(d.path + "/out"));
    }
    // Devices and pipes are no one's file: two outputs may share one.
    EXPECT_EQ(run(zubo + " --headless --frames 5 --store " + store + " --trace /dev/null --frame-times /dev/null").status, 0);
}

// An output is checked as the player may use it: one they may not write is refused before anything runs,
// the settings folder untouched, and one they may write but not read is written. Run as an unprivileged
// user when run as root (as CI runs), since root may write any file.
TEST(RunOutputs, AnOutputIsCheckedForTheRightToWriteIt) {
    Folder d;
    const std::string store = d.path + "/store", readOnly = d.path + "/read-only", writeOnly = d.path + "/write-only";
    std::ofstream(readOnly) << "kept\n";
    std::ofstream{writeOnly};
    fs::permissions(readOnly, fs::perms::owner_read);
    fs::permissions(writeOnly, fs::perms::owner_write);
    const RunResult refused = run(asUnprivileged(d.path, zubo + " --headless --frames 5 --store " + store + " --trace " + readOnly));
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("cannot write the trace \"" + readOnly + "\""), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(store)) << "nothing ran";
    EXPECT_EQ(readFile(readOnly), "kept\n");

    const RunResult written = run(asUnprivileged(d.path, zubo + " --headless --frames 5 --store " + store + " --trace " + writeOnly));
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_GT(fs::file_size(writeOnly), 0u);
}

// An output named with no folder is in the current directory, and is written there like any other.
TEST(RunOutputs, AnOutputNamedWithoutAFolderIsWrittenInTheCurrentDirectory) {
    Folder d;
    const std::string here = "cd " + d.path + " && ";
    const RunResult r = run(here + zubo + " --headless --frames 5 --store " + d.path +
                            "/store --trace trace.json --frame-times times.txt --screenshot 5:shot.png");
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> names = {"trace.json", "times.txt", "shot.png"};
    // A recording is made in a window only, under a virtual display; the leak checker would count the
    // display libraries' allocations kept until exit against us.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") == 0) {
        const RunResult window = run(here + "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 480x800x24' " + zubo +
                                     " --frames 5 --store " + d.path + "/store --record recording.txt");
        EXPECT_EQ(window.status, 0) << window.err;
        names.push_back("recording.txt");
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(d.path + "/" + name));
        EXPECT_GT(fs::file_size(d.path + "/" + name), 0u);
    }
}
