/*
 * Runs the key-value store, alone and under a whole game, on real temporary folders and checks
 * what is left on disk, in memory and on stderr. A store reads its file when constructed, takes
 * changes through set and writes them by a flush or at the latest when it closes, so many tests
 * give it a block of its own and read the file afterwards. A folder takes one store at a time, so
 * an earlier store must be closed before the next opens. Capturing stderr starts before the
 * construction, which may already report something.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>

#include "engine/StoredSettings.h"
#include "game/core/GameContext.h"
#include "GameHarness.h"
#include "platform/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {
// Owns a fresh folder and deletes it with everything inside. mkdtemp fills in the X's in place, so
// it needs the string's own writable buffer. Declare it before the store or game that uses the
// folder: destruction runs backwards, and those may still write while closing.
struct TempDir {
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "zubo-store-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(path); }
    std::string path;
};
}  // namespace

TEST(Store, StoredZeroIsZeroAndAbsentKeysGiveTheDefault) {
    GameHarness game;
    EXPECT_EQ(game.ctx().settings.get(Stored::Coins), 0);
    EXPECT_EQ(game.ctx().settings.get(Stored::Music), 1);
    // The default is 1, so a stored 0 taken for a missing value would show up as 1 after the
    // restart.
    game.ctx().settings.set(Stored::Music, 0);
    game.restart();
    EXPECT_EQ(game.ctx().settings.get(Stored::Music), 0);
    EXPECT_EQ(game.stored("musicVolume"), "0");
}

TEST(Store, TheLastWriteSurvivesARestart) {
    GameHarness game;
    game.ctx().settings.set(Stored::Coins, 50);
    game.ctx().settings.set(Stored::Coins, 85);
    game.restart();
    EXPECT_EQ(game.ctx().settings.get(Stored::Coins), 85);
    EXPECT_TRUE(game.store().get("hint_HeroStateMenu") == std::nullopt);  // read, never written
}

TEST(Store, ACorruptFileIsKeptAsideAndTheGameStartsFromDefaults) {
    TempDir dir;
    const std::string text = "gamePoints=12\nthis is not a setting\n";
    std::ofstream(dir.path + "/Zubo_config") << text;
    GameHarness::Options options;
    options.storeDir = dir.path;
    testing::internal::CaptureStderr();
    GameHarness game(options);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Zubo_config.corrupt"), std::string::npos);
    std::ifstream kept(dir.path + "/Zubo_config.corrupt");
    std::string keptText((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(keptText, text);
    game.step();
    EXPECT_EQ(game.activeName(), "HeroStateMenu");
    EXPECT_EQ(game.ctx().settings.get(Stored::Coins), 0);
}

TEST(Store, TextAfterTheEndLineMakesTheFileDamagedAndKeptAside) {
    const std::string good = KeyValueStore::serialise({{"gamePoints", "280"}});
    // Serialised text closes with an end line and nothing may follow it, not even a blank line or
    // a second end line. The gamePoints=999 case could otherwise override the saved 280.
    for (const char* after : {"stray text\n", "\n", "gamePoints=999\n", "# end\n", "no newline"}) {
        SCOPED_TRACE(after);
        TempDir dir;
        const std::string text = good + after;
        std::ofstream(dir.path + "/Zubo_config") << text;
        testing::internal::CaptureStderr();
        KeyValueStore store(dir.path, "Zubo_config");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.get("gamePoints"), std::nullopt);  // nothing of it is trusted
        EXPECT_TRUE(store.values().empty());
        EXPECT_NE(err.find("Zubo_config.corrupt"), std::string::npos);
        EXPECT_FALSE(fs::exists(dir.path + "/Zubo_config"));
        std::ifstream kept(dir.path + "/Zubo_config.corrupt");
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), text);
    }
}

TEST(Store, ParseRejectsTruncatedAndMalformedText) {
    std::map<std::string, std::string> out;
    const std::string good = KeyValueStore::serialise({{"gamePoints", "280"}, {"soundVolume", "1"}});
    EXPECT_TRUE(KeyValueStore::parse(good, out));
    EXPECT_EQ(out["gamePoints"], "280");
    // Every proper prefix is tried, from the empty text up to the one lacking just the last
    // newline, so a file cut short at any byte is recognised.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        std::map<std::string, std::string> partial;
        EXPECT_FALSE(KeyValueStore::parse(good.substr(0, cut), partial)) << "cut at " << cut;
    }
    EXPECT_FALSE(KeyValueStore::parse("# Zubo settings\nbad key=1\n# end\n", out));
}

TEST(Store, AnUnwritableFolderKeepsValuesForTheRunAndSaysSoOnce) {
    TempDir dir;
    std::ofstream(dir.path + "/file") << "a file where the folder should be";  // unwritable, even for root
    testing::internal::CaptureStderr();
    KeyValueStore store(dir.path + "/file", "Zubo_config");
    store.set("gamePoints", "5");
    store.set("gamePoints", "6");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.get("gamePoints"), "6");
    EXPECT_FALSE(store.isPersistent());
    // find and rfind agree when the words occur once, but also when they do not occur at all; the
    // next check rules that out.
    EXPECT_EQ(err.find("will not be kept"), err.rfind("will not be kept"));
    EXPECT_NE(err.find("will not be kept"), std::string::npos);
}

TEST(Store, AKillDuringABurstOfWritesLeavesOldOrNewValues) {
    TempDir dir;
    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves its loop. SIGKILL runs no destructor, so the file is left just as
        // the writes so far made it.
        if (child == 0) {
            KeyValueStore store(dir.path, "Zubo_config");
            for (int i = 1;; ++i) {
                if (i % 1000 == 0) store.flush();  // the writer gets a turn at each step of the kill's delay
                store.set("gamePoints", std::to_string(i));
                store.set("soundVolume", std::to_string(i % 2));
                store.commit();
            }
        }
        // The delay grows from 2 ms to 15.3 ms over the rounds, so the kill lands at different
        // moments of the writing.
        usleep(2000 + round * 700);
        kill(child, SIGKILL);
        // Waiting for the child's end comes before reading, so nothing can still be writing to the
        // folder, and the next round finds it unused.
        waitpid(child, nullptr, 0);
        std::ifstream in(dir.path + "/Zubo_config");
        if (!in) continue;  // killed before the first write landed
        std::string text((std::istreambuf_iterator<char>(in)), {});
        std::map<std::string, std::string> values;
        ASSERT_TRUE(KeyValueStore::parse(text, values)) << text;
        ASSERT_TRUE(values.count("gamePoints"));
        EXPECT_GT(std::stoi(values["gamePoints"]), 0);
        // With the file gone, the next round cannot pass on what this one left.
        fs::remove(dir.path + "/Zubo_config");
    }
}

namespace {
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The parse result is dropped; a missing file reads as empty text, and the callers notice a lost
// key through at() or count().
std::map<std::string, std::string> readStore(const std::string& path) {
    std::map<std::string, std::string> values;
    KeyValueStore::parse(readText(path), values);
    return values;
}
}  // namespace

TEST(Store, AStoredValueOutOfItsRangeTakesTheDefaultAndTheFileIsKept) {
    struct Case {
        const char* key;
        const char* stored;
        bool damaged;
    };
    // The points end at the largest int: 2147483647 is kept and 2147483648 is damage, as are -50,
    // 12.5 and 1e308. The other keys have narrower ranges: 8 is already too high for
    // sprZuboFaceID, and 2 for zuboFacesAvailable_3.
    for (const Case c : {Case{"gamePoints", "1e308", true}, Case{"gamePoints", "2147483648", true}, Case{"gamePoints", "-50", true},
                         Case{"gamePoints", "12.5", true}, Case{"gamePoints", "2147483647", false}, Case{"sprZuboFaceID", "1e300", true},
                         Case{"sprZuboFaceID", "8", true}, Case{"musicVolume", "1e300", true}, Case{"musicVolume", "0", false},
                         Case{"hint_HeroStateSleep", "-1", true}, Case{"zuboFacesAvailable_3", "2", true}}) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        TempDir dir;
        const std::string text = KeyValueStore::serialise({{c.key, c.stored}, {"soundVolume", "0"}});
        std::ofstream(dir.path + "/Zubo_config") << text;
        GameHarness::Options options;
        options.storeDir = dir.path;
        testing::internal::CaptureStderr();
        {
            GameHarness game(options);
            game.step();
            EXPECT_EQ(game.stored(c.key) == c.stored, !c.damaged);  // dropped, or rewritten by its reader
            // One case has points that can be read back, 2147483647; the others store bad points
            // or another key, so the coins take their default 0.
            EXPECT_EQ(game.ctx().run.coins, c.key == std::string("gamePoints") && !c.damaged ? 2147483647 : 0);
            EXPECT_EQ(game.ctx().run.faceSet, 0);
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find(std::string("bad value for ") + c.key) != std::string::npos, c.damaged) << err;
        EXPECT_EQ(fs::exists(dir.path + "/Zubo_config.corrupt"), c.damaged);
        if (c.damaged) {
            // The copy holds the whole original text, while the live file goes on with the good
            // keys; a malformed file, by contrast, loses all of them.
            EXPECT_EQ(readText(dir.path + "/Zubo_config.corrupt"), text);
        }
        const auto kept = readStore(dir.path + "/Zubo_config");
        EXPECT_EQ(kept.at("soundVolume"), "0");  // the other keys stay as they were
        // A damaged key may be gone or rewritten with its default; both are right as long as the
        // bad text is not back.
        if (c.damaged && kept.count(c.key)) {
            EXPECT_NE(kept.at(c.key), c.stored);
        }
    }
}

// The newest copies are the ones kept last, whatever times the damaged files had of their own.
TEST(Store, DamagedFilesAreKeptSideBySideKeepingTheNewest) {
    // With 1 each later file looks a second newer than the one before, with -3600 about an hour
    // older. Choosing copies by the files' own times would pass the first round and fail the
    // second.
    for (const int ownTimeStep : {1, -3600}) {
        SCOPED_TRACE(ownTimeStep);
        TempDir dir;
        // Two files more than the limit are set aside, so damaged 0 and damaged 1 have to go.
        for (int i = 0; i < KeyValueStore::kKeptCopies + 2; ++i) {
            std::ofstream(dir.path + "/Zubo_config") << "damaged " << i << "\n";
            fs::last_write_time(dir.path + "/Zubo_config", fs::file_time_type::clock::now() + std::chrono::seconds(i * ownTimeStep));
            testing::internal::CaptureStderr();
            KeyValueStore store(dir.path, "Zubo_config");
            testing::internal::GetCapturedStderr();
        }
        std::set<std::string> kept;
        for (const auto& entry : fs::directory_iterator(dir.path))
            if (entry.path().filename().string().rfind("Zubo_config.corrupt", 0) == 0) kept.insert(readText(entry.path()));
        std::set<std::string> newest;
        for (int i = 2; i < KeyValueStore::kKeptCopies + 2; ++i) newest.insert("damaged " + std::to_string(i) + "\n");
        EXPECT_EQ(kept, newest);
    }
}

TEST(Store, WhatIsNotARegularFileIsLeftWhereItIsAndNothingIsSaved) {
    for (const char* kind : {"fifo", "folder"}) {
        SCOPED_TRACE(kind);
        TempDir dir;
        const std::string file = dir.path + "/Zubo_config";
        if (kind == std::string("fifo")) ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
        else fs::create_directory(file);
        testing::internal::CaptureStderr();
        {
            KeyValueStore store(dir.path, "Zubo_config");  // a FIFO with no writer must not block here
            store.set("gamePoints", "5");
            store.flush();
            EXPECT_FALSE(store.isPersistent());
            EXPECT_EQ(store.get("gamePoints"), "5");
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
        EXPECT_EQ(err.find("will not be kept"), err.rfind("will not be kept"));
        // Checked after the store has closed, since its last attempt to save must not replace the
        // FIFO or folder either.
        EXPECT_EQ(kind == std::string("fifo") ? fs::is_fifo(file) : fs::is_directory(file), true);
        EXPECT_FALSE(fs::exists(file + ".corrupt"));
    }
}

TEST(Store, AnUnreadableFileIsNotDamage) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    TempDir dir;
    const std::string file = dir.path + "/Zubo_config", text = KeyValueStore::serialise({{"gamePoints", "900"}});
    std::ofstream(file) << text;
    fs::permissions(file, fs::perms::none);
    testing::internal::CaptureStderr();
    {
        KeyValueStore store(dir.path, "Zubo_config");
        store.set("gamePoints", "0");
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Permission denied"), std::string::npos) << err;
    // Reading has to be allowed again, or readText would return empty text.
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(readText(file), text);
    EXPECT_FALSE(fs::exists(file + ".corrupt"));
}

TEST(Store, ASymlinkedFileIsWrittenThroughAndAPlantedTemporaryLinkIsNotFollowed) {
    TempDir dir;
    fs::create_directory(dir.path + "/dotfiles");
    fs::create_directory(dir.path + "/settings");
    const std::string target = dir.path + "/dotfiles/zubo", link = dir.path + "/settings/Zubo_config";
    std::ofstream(target) << KeyValueStore::serialise({{"gamePoints", "40"}});
    fs::create_symlink(target, link);
    std::ofstream(dir.path + "/victim") << "keep me";
    // The link sits under the temporary name beside the target. A write that followed it would
    // overwrite the victim.
    fs::create_symlink(dir.path + "/victim", target + ".tmp");
    {
        KeyValueStore store(dir.path + "/settings", "Zubo_config");
        EXPECT_EQ(store.get("gamePoints"), "40");
        store.set("gamePoints", "45");
    }
    // Renaming a new file onto the link's own path would turn it into a regular file and leave the
    // target at 40.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readStore(target).at("gamePoints"), "45");
    EXPECT_EQ(readText(dir.path + "/victim"), "keep me");
    // symlink_status looks at the link itself; a plain exists would follow a leftover link and
    // report on the victim.
    EXPECT_FALSE(fs::exists(fs::symlink_status(target + ".tmp")));
}

TEST(Store, ASecondStoreOnAFolderInUseIsRefusedUntilTheFirstCloses) {
    TempDir dir;
    auto first = std::make_unique<KeyValueStore>(dir.path, "Zubo_config");
    first->set("gamePoints", "20");
    try {
        KeyValueStore second(dir.path, "Zubo_config");
        ADD_FAILURE() << "two stores on one folder";
    } catch (const FolderLock::InUse& e) {
        // Both stores live in this process, so the pid is its own: the lock also holds between two
        // stores of one process.
        EXPECT_EQ(std::string(e.what()), "the settings in " + dir.path + " are in use by another zubo (pid " + std::to_string(getpid()) + ")");
    }
    // Closing the first store both writes the 20, which was never flushed, and frees the folder.
    first.reset();
    KeyValueStore again(dir.path, "Zubo_config");
    EXPECT_EQ(again.get("gamePoints"), "20");
}

TEST(Store, NoFolderMeansNothingIsWrittenAnywhere) {
    TempDir dir;
    const fs::path was = fs::current_path();
    // A file written to a relative path would now land in the temporary folder, where the last
    // check would find it.
    fs::current_path(dir.path);
    testing::internal::CaptureStderr();
    {
        KeyValueStore store("", "Zubo_config");
        store.set("gamePoints", "5");
        EXPECT_FALSE(store.isPersistent());
    }
    const std::string err = testing::internal::GetCapturedStderr();
    // The working folder belongs to the whole process, and this one is removed when the test ends.
    fs::current_path(was);
    EXPECT_NE(err.find("no usable data folder"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(dir.path));
}

TEST(Store, TheFileKeepsItsModeAcrossReplacements) {
    // Saving puts a new file in place of the old, which must take over its mode. Two modes are
    // tried because one fixed mode could match by chance.
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
        TempDir dir;
        const std::string file = dir.path + "/Zubo_config";
        std::ofstream(file) << KeyValueStore::serialise({{"gamePoints", "1"}});
        fs::permissions(file, mode);
        {
            KeyValueStore store(dir.path, "Zubo_config");
            store.set("gamePoints", "2");
        }
        EXPECT_EQ(readStore(file).at("gamePoints"), "2");
        EXPECT_EQ(fs::status(file).permissions(), mode);
    }
}

// A planted folder under the temporary name makes every write fail, even for root, until it is removed.
TEST(Store, AFailedWriteIsSaidOnceAndTriedAgainUntilNothingIsLost) {
    TempDir dir;
    // The folder has something in it, so a plain remove of the temporary name fails too.
    const std::string file = dir.path + "/Zubo_config", blocker = file + ".tmp/inside";
    const auto said = [](const std::string& err, const char* what) {
        size_t n = 0;
        for (size_t at = err.find(what); at != std::string::npos; at = err.find(what, at + 1)) ++n;
        return n;
    };
    testing::internal::CaptureStderr();
    {
        KeyValueStore store(dir.path, "Zubo_config");
        fs::create_directories(blocker);
        for (int coins = 1; coins <= 3; ++coins) {
            store.set("gamePoints", std::to_string(coins));
            store.flush();
            EXPECT_FALSE(store.isPersistent());
        }
        fs::remove_all(file + ".tmp");
        store.set("gamePoints", "4");  // the next change writes everything
        store.flush();
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(readStore(file).at("gamePoints"), "4");
        fs::create_directories(blocker);
        store.set("gamePoints", "5");
        store.flush();
        fs::remove_all(file + ".tmp");  // writing works again, with no change left to make
    }
    const std::string err = testing::internal::GetCapturedStderr();
    // Coins 1 to 3 fail in one outage and 5 in another, giving two complaints; the writes of 4
    // and, at closing, of 5 give the two recoveries.
    EXPECT_EQ(said(err, "cannot write the settings file"), 2u) << err;  // once for each time it stopped working
    EXPECT_EQ(said(err, "is written again"), 2u) << err;
    EXPECT_EQ(readStore(file).at("gamePoints"), "5");  // tried again on the way out
}

TEST(Store, AFileEditedWithCarriageReturnsOrAByteOrderMarkIsTheSameSettings) {
    const std::map<std::string, std::string> values{{"gamePoints", "280"}, {"soundVolume", "0"}};
    const std::string lf = KeyValueStore::serialise(values);
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& text : {crlf, "\xEF\xBB\xBF" + lf, "\xEF\xBB\xBF" + crlf}) {
        std::map<std::string, std::string> read;
        EXPECT_TRUE(KeyValueStore::parse(text, read)) << text;
        EXPECT_EQ(read, values);
    }
    std::map<std::string, std::string> read;
    // The two characters cut off are the carriage return and newline of the end line.
    EXPECT_FALSE(KeyValueStore::parse("\xEF\xBB\xBF" + crlf.substr(0, crlf.size() - 2), read));  // still cut short
    // The tolerance covers line ends and the mark, not extra lines: an empty first line is
    // refused.
    EXPECT_FALSE(KeyValueStore::parse("\r\n" + lf, read));
}

// A damaged file behind a symlink is kept aside beside its target, and the link stays the player's link.
TEST(Store, ADamagedFileBehindASymlinkIsKeptBesideItsTargetAndTheLinkStays) {
    TempDir dir;
    fs::create_directory(dir.path + "/dotfiles");
    fs::create_directory(dir.path + "/settings");
    const std::string target = dir.path + "/dotfiles/zubo", link = dir.path + "/settings/Zubo_config";
    std::ofstream(target) << "damaged\n";
    fs::create_symlink(target, link);
    testing::internal::CaptureStderr();
    {
        KeyValueStore store(dir.path + "/settings", "Zubo_config");
        EXPECT_TRUE(store.values().empty());
        // Saving this has to create the target anew, since the damaged one was moved away.
        store.set("gamePoints", "45");
    }
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readText(target + ".corrupt"), "damaged\n");
    EXPECT_EQ(readStore(link).at("gamePoints"), "45");
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path + "/settings/Zubo_config.corrupt")));
}
