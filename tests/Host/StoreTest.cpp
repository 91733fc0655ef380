#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Config.h"
#include "game/core/GameContext.h"
#include "GameHarness.h"
#include "platform/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {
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
    EXPECT_EQ(game.ctx().config->getConfig("gamePoints", 0), 0);
    EXPECT_EQ(game.ctx().config->getConfig("musicVolume", 1), 1);
    game.ctx().config->setConfig("musicVolume", 0);
    game.restart();
    EXPECT_EQ(game.ctx().config->getConfig("musicVolume", 1), 0);
    EXPECT_EQ(game.stored("musicVolume"), "0");
}

TEST(Store, TheLastWriteSurvivesARestart) {
    GameHarness game;
    game.ctx().config->setConfig("gamePoints", 50);
    game.ctx().config->setConfig("gamePoints", 85);
    game.restart();
    EXPECT_EQ(game.ctx().config->getConfig("gamePoints", 0), 85);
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
    EXPECT_EQ(game.ctx().config->getConfig("gamePoints", 0), 0);
}

TEST(Store, TextAfterTheEndLineMakesTheFileDamagedAndKeptAside) {
    const std::string good = KeyValueStore::serialise({{"gamePoints", "280"}});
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
    EXPECT_EQ(err.find("will not be kept"), err.rfind("will not be kept"));
    EXPECT_NE(err.find("will not be kept"), std::string::npos);
}

TEST(Store, AKillDuringABurstOfWritesLeavesOldOrNewValues) {
    TempDir dir;
    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KeyValueStore store(dir.path, "Zubo_config");
            for (int i = 1;; ++i) {
                store.set("gamePoints", std::to_string(i));
                store.set("soundVolume", std::to_string(i % 2));
            }
        }
        usleep(2000 + round * 700);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::ifstream in(dir.path + "/Zubo_config");
        if (!in) continue;  // killed before the first write landed
        std::string text((std::istreambuf_iterator<char>(in)), {});
        std::map<std::string, std::string> values;
        ASSERT_TRUE(KeyValueStore::parse(text, values)) << text;
        ASSERT_TRUE(values.count("gamePoints"));
        EXPECT_GT(std::stoi(values["gamePoints"]), 0);
        fs::remove(dir.path + "/Zubo_config");
    }
}
