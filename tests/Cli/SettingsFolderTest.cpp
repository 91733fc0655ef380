#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/KeyValueStore.h"
#include "Run.h"

namespace fs = std::filesystem;

namespace {
const std::string zubo = ZUBO_BINARY;


std::map<std::string, std::string> storeIn(const std::string& folder) {
    std::map<std::string, std::string> values;
    KeyValueStore::parse(readFile(folder + "/Zubo_config"), values);
    return values;
}
}  // namespace

// Hostile or careless settings folders, each through the command line: the game says what is wrong in one
// line, keeps playing, and loses or overwrites nothing.
TEST(SettingsFolder, EachBadFolderIsSaidOnceAndNothingIsLost) {
    struct Case {
        const char* name;
        std::function<void(const std::string& dir)> prepare;
        const char* mention;
        std::function<void(const std::string& dir)> check;
    };
    const std::string coins900 = KeyValueStore::serialise({{"gamePoints", "900"}});
    const Case cases[] = {
        {"a FIFO", [](const std::string& dir) { mkfifo((dir + "/Zubo_config").c_str(), 0644); }, "not a regular file",
         [](const std::string& dir) { EXPECT_TRUE(fs::is_fifo(dir + "/Zubo_config")); }},
        {"a folder", [](const std::string& dir) { fs::create_directory(dir + "/Zubo_config"); }, "not a regular file",
         [](const std::string& dir) { EXPECT_TRUE(fs::is_directory(dir + "/Zubo_config")); }},
        {"coins too big", [](const std::string& dir) { std::ofstream(dir + "/Zubo_config") << "# Zubo settings\ngamePoints=1e308\n# end\n"; },
         "bad value for gamePoints",
         [](const std::string& dir) {
             EXPECT_EQ(storeIn(dir).count("gamePoints"), 0u);
             EXPECT_NE(readFile(dir + "/Zubo_config.corrupt").find("1e308"), std::string::npos);
         }},
        {"a second damaged file", [](const std::string& dir) {
             std::ofstream(dir + "/Zubo_config.corrupt") << "the first";
             std::ofstream(dir + "/Zubo_config") << "the second";
         }, "Zubo_config.corrupt.1",
         [](const std::string& dir) {
             EXPECT_EQ(readFile(dir + "/Zubo_config.corrupt"), "the first");
             EXPECT_EQ(readFile(dir + "/Zubo_config.corrupt.1"), "the second");
         }},
        {"a symlinked file", [&](const std::string& dir) {
             std::ofstream(dir + "/kept") << coins900;
             fs::create_symlink(dir + "/kept", dir + "/Zubo_config");
         }, nullptr,
         [](const std::string& dir) {
             EXPECT_TRUE(fs::is_symlink(dir + "/Zubo_config"));
             EXPECT_EQ(storeIn(dir).at("gamePoints"), "900");
             EXPECT_EQ(storeIn(dir).at("soundVolume"), "0");  // the switch reached the link's target
         }},
        {"a planted temporary link", [&](const std::string& dir) {
             std::ofstream(dir + "/victim") << "keep me";
             fs::create_symlink(dir + "/victim", dir + "/Zubo_config.tmp");
         }, nullptr,
         [](const std::string& dir) {
             EXPECT_EQ(readFile(dir + "/victim"), "keep me");
             EXPECT_EQ(storeIn(dir).at("soundVolume"), "0");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder d;
        const std::string dir = d.path + "/store";
        fs::create_directory(dir);
        c.prepare(dir);
        // To the settings screen, and the sound switched off: something to store.
        std::ofstream(d.path + "/in.txt") << "40 down 260 580\n41 up 260 580\n120 down 180 380\n121 up 180 380\n";
        const auto r = run("timeout 20 " + zubo + " --headless --frames 200 --store " + dir + " --input " + d.path + "/in.txt");
        EXPECT_EQ(r.status, 0) << r.err;
        if (c.mention) {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            EXPECT_NE(r.err.find(c.mention), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.err, "");
        }
        c.check(dir);
    }
}

TEST(SettingsFolder, WithoutADataFolderNothingIsWrittenIntoTheCurrentOne) {
    Folder d;
    const auto r = run("cd " + d.path + " && env -u HOME -u XDG_DATA_HOME " + zubo + " --headless --frames 30");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("no usable data folder"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_empty(d.path));
}

// A second game on a folder in use stops at once; the first goes on and keeps what it stores.
TEST(SettingsFolder, TwoGamesOnOneFolder) {
    Folder d;
    const std::string dir = d.path + "/store";
    std::ofstream(d.path + "/in.txt") << "40 down 260 580\n41 up 260 580\n120 down 180 380\n121 up 180 380\n";
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        execl(zubo.c_str(), zubo.c_str(), "--headless", "--frames", "100000000", "--store", dir.c_str(), "--input",
              (d.path + "/in.txt").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Wait until the first game has stored the switch.
    for (int i = 0; i < 500 && storeIn(dir)["soundVolume"] != "0"; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The refused game leaves its outputs as they were: they are opened only once it may run.
    std::ofstream(d.path + "/trace") << "an earlier trace\n";
    std::ofstream(d.path + "/times") << "earlier times\n";
    const auto second = run(zubo + " --headless --frames 300 --store " + dir + " --trace " + d.path + "/trace --frame-times " +
                            d.path + "/times");
    EXPECT_EQ(second.status, 2);
    EXPECT_EQ(second.err, "zubo: the settings in " + dir + " are in use by another zubo (pid " + std::to_string(first) + ")\n");
    EXPECT_EQ(readFile(d.path + "/trace"), "an earlier trace\n");
    EXPECT_EQ(readFile(d.path + "/times"), "earlier times\n");
    EXPECT_EQ(storeIn(dir).at("soundVolume"), "0");  // the first game's, kept
    // Starting over by deleting the folder's files does not let a second game in beside the first.
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
    const auto third = run(zubo + " --headless --frames 300 --store " + dir);
    EXPECT_EQ(third.status, 2);
    EXPECT_NE(third.err.find("in use by another zubo"), std::string::npos) << third.err;
    EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0);  // still running
    ::kill(first, SIGTERM);
    int status = 0;
    waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "SIGTERM ends the game by its own way out";
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    EXPECT_EQ(run(zubo + " --headless --frames 5 --store " + dir).status, 0);  // the folder is free again
}
