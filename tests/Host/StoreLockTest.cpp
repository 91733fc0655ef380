/*
 * Checks that a settings folder admits one store at a time, even when its files are deleted or
 * something else already sits under the lock's name. A second store is opened beside a live first
 * one, and the refusal it throws is taken as the answer.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "platform/KeyValueStore.h"
#include "Run.h"

namespace fs = std::filesystem;

namespace {
// Returns the refusal's text, or an empty string when the second store did open, in which case it
// is closed again before the return.
std::string inUseBy(const std::string& folder) {
    try {
        KeyValueStore second(folder, "Zubo_config");
    } catch (const FolderLock::InUse& e) {
        return e.what();
    }
    return "";
}
}  // namespace

// Starting over by deleting the folder's files must not let a second game in beside the first.
TEST(StoreLock, DeletingTheFolderFilesKeepsItLocked) {
    Folder d;
    KeyValueStore first(d.path, "Zubo_config");
    first.set("gamePoints", "20");
    first.flush();
    // This takes the lock file away as well while the first store is still open. The refusal must
    // come all the same, though it can no longer name a pid.
    for (const auto& entry : fs::directory_iterator(d.path)) fs::remove(entry.path());
    EXPECT_EQ(inUseBy(d.path), "the settings in " + d.path + " are in use by another zubo (pid unknown)");
}

// Whatever is planted under the lock's name is left as it is; the game still runs and keeps its settings.
TEST(StoreLock, APlantedLockNameIsNeverWrittenThrough) {
    struct Case {
        const char* name;
        std::function<void(const std::string& lock, const std::string& victim)> plant;
    };
    const Case cases[] = {
        {"a hard link", [](const std::string& lock, const std::string& victim) { fs::create_hard_link(victim, lock); }},
        {"a symlink", [](const std::string& lock, const std::string& victim) { fs::create_symlink(victim, lock); }},
        {"a folder", [](const std::string& lock, const std::string&) { fs::create_directories(lock + "/inside"); }},
        {"a FIFO", [](const std::string& lock, const std::string&) { mkfifo(lock.c_str(), 0644); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder d;
        const std::string folder = d.path + "/store", lock = folder + "/Zubo_config.lock", victim = d.path + "/victim";
        fs::create_directory(folder);
        std::ofstream(victim) << "keep me\n";
        c.plant(lock, victim);
        testing::internal::CaptureStderr();
        {
            // Nothing is flushed here: closing the store at the end of the block makes sure the
            // points are written, so the file is read after it.
            KeyValueStore store(folder, "Zubo_config");
            EXPECT_TRUE(store.isPersistent());
            store.set("gamePoints", "30");
            EXPECT_NE(inUseBy(folder), "");  // still one game at a time
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(readFile(victim), "keep me\n");
        std::map<std::string, std::string> values;
        EXPECT_TRUE(KeyValueStore::parse(readFile(folder + "/Zubo_config"), values));
        EXPECT_EQ(values["gamePoints"], "30");
    }
}
