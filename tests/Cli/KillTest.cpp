#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <thread>

#include "platform/KeyValueStore.h"
#include "Run.h"

namespace fs = std::filesystem;
extern char** environ;

namespace {
const std::string zubo = ZUBO_BINARY;
constexpr int kFrames = 2600;

// A session that wins a Sleep, plays on, finishes the run, buys and wears faces and flips both switches.
std::string session() {
    std::string s;
    auto tap = [&](int frame, int x, int y) {
        s += std::to_string(frame) + " down " + std::to_string(x) + " " + std::to_string(y) + "\n";
        s += std::to_string(frame + 1) + " up " + std::to_string(x) + " " + std::to_string(y) + "\n";
    };
    tap(40, 180, 320);   // play
    tap(112, 180, 320);  // start Sleep, then keep still for its five seconds
    // Play on with taps down the right edge, which also press Finish and never a button of the menu.
    for (int f = 640; f < 1760; f += 15) tap(f, 300 + f % 40, 40 + (f * 7) % 440);
    tap(1800, 60, 620);  // the coin button
    const int shop[][2] = {{180, 300}, {180, 380}, {340, 337}, {180, 300}, {180, 380}, {340, 337}, {180, 300}, {180, 380}};
    for (int i = 0; i < 8; ++i) tap(1850 + 30 * i, shop[i][0], shop[i][1]);
    tap(2120, 260, 60);   // GO BACK
    tap(2200, 260, 580);  // Settings
    for (int i = 0; i < 6; ++i) tap(2260 + 20 * i, 180, i % 2 ? 380 : 300);
    tap(2420, 80, 500);   // GO BACK
    return s;
}

// Whether a seed's run opens with Sleep, which the session wins by keeping still.
bool opensWithSleep(const std::string& dir, uint64_t seed) {
    std::ofstream(dir + "/tap.txt") << "40 down 180 320\n41 up 180 320\n";
    const std::string trace = dir + "/seed.jsonl";
    run(zubo + " --headless --frames 110 --seed " + std::to_string(seed) + " --store " + dir + "/seedstore --input " + dir +
        "/tap.txt --trace " + trace);
    const std::string text = readFile(trace);
    const size_t last = text.rfind("{\"frame\":110");
    return last != std::string::npos && text.find("\"state\":\"HeroStateSleep\"", last) != std::string::npos;
}

pid_t start(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}
}  // namespace

// Killed at 200 random instants, the game always leaves a store that loads and holds only values it wrote.
TEST(Kill, TheStoreSurvivesKillsAtAnyInstant) {
    const std::string dir = tempFolder();
    std::ofstream(dir + "/session.txt") << session();
    std::string seed;
    const std::string initial = KeyValueStore::serialise({{"gamePoints", "1000"}});
    auto freshStore = [&](const std::string& store) {
        fs::remove_all(store);
        fs::create_directories(store);
        std::ofstream(store + "/Zubo_config") << initial;
    };
    auto args = [&](const std::string& store, const std::string& trace, const std::string& s = "") {
        std::vector<std::string> a = {zubo, "--headless", "--frames", std::to_string(kFrames), "--seed", s.empty() ? seed : s,
                                      "--store", store, "--input", dir + "/session.txt"};
        if (!trace.empty()) a.insert(a.end(), {"--trace", trace});
        return a;
    };

    // The whole session once, on the first seed that wins a Sleep, counts coins in, buys faces and flips both
    // switches: every value the game writes, and how long a run takes.
    std::map<std::string, std::set<std::string>> written;
    double seconds = 0;
    for (uint64_t s = 1; s < 300 && seed.empty(); ++s) {
        if (!opensWithSleep(dir, s)) continue;
        freshStore(dir + "/ref");
        const auto began = std::chrono::steady_clock::now();
        int status = 0;
        waitpid(start(args(dir + "/ref", dir + "/ref.jsonl", std::to_string(s))), &status, 0);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        ASSERT_EQ(WEXITSTATUS(status), 0);
        written = {{"gamePoints", {"1000"}}};
        const std::string trace = readFile(dir + "/ref.jsonl");
        const std::regex storeEvent("\"store ([A-Za-z0-9_]+)=([^\"]*)\"");
        for (auto it = std::sregex_iterator(trace.begin(), trace.end(), storeEvent); it != std::sregex_iterator(); ++it)
            written[(*it)[1]].insert((*it)[2]);
        if (written["gamePoints"].size() >= 4 && written.count("musicVolume") && written.count("soundVolume")) seed = std::to_string(s);
    }
    ASSERT_FALSE(seed.empty()) << "no seed plays the whole session";

    // Eight games at a time, each killed at its own random instant.
    std::mt19937 dice(7);
    std::uniform_real_distribution<double> when(0.0, seconds * 1.1);
    int landed = 0;
    constexpr int kBatch = 8;
    for (int first = 0; first < 200; first += kBatch) {
        std::vector<std::pair<pid_t, double>> games;
        const auto began = std::chrono::steady_clock::now();
        for (int k = 0; k < kBatch; ++k) {
            const std::string store = dir + "/kill" + std::to_string(k);
            freshStore(store);
            games.emplace_back(start(args(store, "")), when(dice));
        }
        std::sort(games.begin(), games.end(), [](auto& a, auto& b) { return a.second < b.second; });
        for (auto [pid, at] : games) {
            std::this_thread::sleep_until(began + std::chrono::duration<double>(at));
            ::kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        for (int k = 0; k < kBatch; ++k) {
            std::map<std::string, std::string> values;
            const std::string file = dir + "/kill" + std::to_string(k) + "/Zubo_config";
            ASSERT_TRUE(KeyValueStore::parse(readFile(file), values)) << "kill " << first + k;
            for (const auto& [key, value] : values) {
                ASSERT_TRUE(written.count(key)) << key;
                EXPECT_TRUE(written[key].count(value)) << "kill " << first + k << ": " << key << "=" << value;
            }
            landed += values.size() > 1;
        }
    }
    EXPECT_GT(landed, 50);  // most kills came after the game had written something
    fs::remove_all(dir);
}
