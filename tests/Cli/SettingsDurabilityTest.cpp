#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/KeyValueStore.h"
#include "Run.h"

namespace fs = std::filesystem;

namespace {
const std::string zubo = ZUBO_BINARY;
bool haveStrace() { return run("command -v strace >/dev/null").status == 0; }

// To the settings screen, then the sound switched `times` times, one switch every 10 frames.
std::string switches(int times) {
    std::string s = "40 down 260 580\n41 up 260 580\n";
    for (int i = 0; i < times; ++i) {
        const int f = 120 + 10 * i;
        s += std::to_string(f) + " down 180 380\n" + std::to_string(f + 1) + " up 180 380\n";
    }
    return s;
}

// The game's system calls on the settings, as strace lists them (the leak checker cannot run under it).
std::vector<std::string> tracedCalls(const std::string& dir, const std::string& calls, const std::string& gameArgs) {
    const std::string log = dir + "/calls.log";
    const auto r = run("ASAN_OPTIONS=detect_leaks=0 strace -f -qq -y -o " + log + " -e trace=" + calls + " " + zubo + " " + gameArgs);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines;
    std::istringstream in(readFile(log));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
}  // namespace

// Each settings write reaches the disk before it replaces the file, and the folder after it: a crash
// leaves the old or the new settings, never an empty file.
TEST(SettingsDurability, EachWriteIsSyncedBeforeItsRenameAndTheFolderAfter) {
    if (!haveStrace()) GTEST_SKIP() << "strace is not installed";
    Folder d;
    std::ofstream(d.path + "/in.txt") << switches(3);
    const auto calls = tracedCalls(d.path, "openat,fsync,fdatasync,rename,renameat,renameat2",
                                   "--headless --frames 200 --store " + d.path + "/store --input " + d.path + "/in.txt");
    // With -y strace names each descriptor's file: "fsync(5</dir/Zubo_config.tmp>)".
    bool tempSynced = false, renamedAwaitingFolderSync = false;
    int renames = 0, foldersSynced = 0;
    for (const std::string& line : calls) {
        if (line.find("Zubo_config.tmp\", O_WRONLY") != std::string::npos) tempSynced = false;
        if (line.find("sync(") != std::string::npos && line.find("Zubo_config.tmp>") != std::string::npos) tempSynced = true;
        if (line.find("sync(") != std::string::npos && line.find("<" + d.path + "/store>") != std::string::npos && renamedAwaitingFolderSync) {
            ++foldersSynced;
            renamedAwaitingFolderSync = false;
        }
        if (line.find("rename") != std::string::npos && line.find("/Zubo_config.tmp\", ") != std::string::npos) {
            EXPECT_TRUE(tempSynced) << "renamed before it was synced: " << line;
            ++renames;
            renamedAwaitingFolderSync = true;
        }
    }
    EXPECT_GE(renames, 1);
    EXPECT_EQ(foldersSynced, renames);
}

// Switching the sound two thousand times in a few seconds writes the file a few dozen times, not two thousand.
TEST(SettingsDurability, ABurstOfChangesIsWrittenAsFewReplacements) {
    if (!haveStrace()) GTEST_SKIP() << "strace is not installed";
    Folder d;
    constexpr int kSwitches = 2000;
    std::ofstream(d.path + "/in.txt") << switches(kSwitches);
    const auto calls = tracedCalls(d.path, "rename,renameat,renameat2",
                                   "--headless --store " + d.path + "/store --input " + d.path + "/in.txt");
    const auto renames = std::count_if(calls.begin(), calls.end(), [](const std::string& l) { return l.find("Zubo_config.tmp") != std::string::npos; });
    EXPECT_GE(renames, 1);
    EXPECT_LT(renames, kSwitches / 20);
    std::map<std::string, std::string> values;
    ASSERT_TRUE(KeyValueStore::parse(readFile(d.path + "/store/Zubo_config"), values));
    EXPECT_EQ(values["soundVolume"], "1");  // an even number of switches: as it started
}

// A file the game cannot read (its permissions, a failing disk) is not damage: it is said once, left as it
// is, and nothing is written over it.
TEST(SettingsDurability, AFileThatCannotBeReadIsLeftAsItIs) {
    const std::string coins = KeyValueStore::serialise({{"gamePoints", "900"}});
    struct Case {
        const char* name;
        std::function<std::string(const std::string& store, const std::string& args)> command;
        const char* said;
    };
    const Case cases[] = {
        {"no permission to read",
         [](const std::string& store, const std::string& args) {
             fs::permissions(store + "/Zubo_config", fs::perms::none);
             return asUnprivileged(fs::path(store).parent_path(), zubo + args);
         },
         "Permission denied"},
        {"a read that fails after the open",
         [](const std::string& store, const std::string& args) {
             return "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -o /dev/null -P " + store + "/Zubo_config -e trace=read -e inject=read:error=EIO " +
                    zubo + args;
         },
         "Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) != "no permission to read" && !haveStrace()) continue;
        Folder d;
        const std::string store = d.path + "/store";
        fs::create_directory(store);
        std::ofstream(store + "/Zubo_config") << coins;
        std::ofstream(d.path + "/in.txt") << switches(1);
        const auto r = run(c.command(store, " --headless --frames 200 --store " + store + " --input " + d.path + "/in.txt"));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(countLines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find("cannot read the settings file"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        fs::permissions(store + "/Zubo_config", fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(readFile(store + "/Zubo_config"), coins);
        EXPECT_FALSE(fs::exists(store + "/Zubo_config.corrupt"));
    }
}

// A folder the player may not write in keeps the game playing; the failure is said once however many changes follow.
TEST(SettingsDurability, AFolderThatCannotBeWrittenIsSaidOnce) {
    Folder d;
    const std::string store = d.path + "/store", coins = KeyValueStore::serialise({{"gamePoints", "900"}});
    fs::create_directory(store);
    std::ofstream(store + "/Zubo_config") << coins;
    std::ofstream(d.path + "/in.txt") << switches(5);
    const std::string command = asUnprivileged(d.path, zubo + " --headless --frames 200 --store " + store + " --input " + d.path + "/in.txt");
    fs::permissions(store, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::others_read |
                               fs::perms::group_exec | fs::perms::others_exec);
    const auto r = run(command);
    fs::permissions(store, fs::perms::owner_all);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(countLines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("cannot write the settings file"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Permission denied"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(store + "/Zubo_config"), coins);
}
