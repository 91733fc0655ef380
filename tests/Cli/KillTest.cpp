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
#include <sstream>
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

// The session's reference run: the seed it is played with, and every whole state of the store the game had
// at the end of a frame (what one frame changes is written together).
struct Reference {
    std::string dir, seed;
    double seconds = 0;
    std::vector<std::map<std::string, std::string>> states;

    std::vector<std::string> args(const std::string& store, const std::string& trace = "", const std::string& s = "") const {
        std::vector<std::string> a = {zubo, "--headless", "--frames", std::to_string(kFrames), "--seed", s.empty() ? seed : s,
                                      "--store", store, "--input", dir + "/session.txt"};
        if (!trace.empty()) a.insert(a.end(), {"--trace", trace});
        return a;
    }
    static void freshStore(const std::string& store) {
        fs::remove_all(store);
        fs::create_directories(store);
        std::ofstream(store + "/Zubo_config") << KeyValueStore::serialise({{"gamePoints", "1000"}});
    }
    bool had(const std::map<std::string, std::string>& values) const {
        return std::find(states.begin(), states.end(), values) != states.end();
    }
};

// Plays the whole session once, on the first seed that wins a Sleep, counts coins in, buys faces and flips
// both switches.
Reference reference() {
    Reference ref;
    ref.dir = tempFolder();
    std::ofstream(ref.dir + "/session.txt") << session();
    for (uint64_t s = 1; s < 300 && ref.seed.empty(); ++s) {
        if (!opensWithSleep(ref.dir, s)) continue;
        Reference::freshStore(ref.dir + "/ref");
        const auto began = std::chrono::steady_clock::now();
        int status = 0;
        waitpid(start(ref.args(ref.dir + "/ref", ref.dir + "/ref.jsonl", std::to_string(s))), &status, 0);
        ref.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (WEXITSTATUS(status) != 0) continue;
        std::map<std::string, std::string> state = {{"gamePoints", "1000"}};
        ref.states = {state};
        std::set<std::string> coins;
        std::istringstream trace(readFile(ref.dir + "/ref.jsonl"));
        const std::regex storeEvent("\"store ([A-Za-z0-9_]+)=([^\"]*)\"");
        for (std::string line; std::getline(trace, line);) {
            bool changed = false;
            for (auto it = std::sregex_iterator(line.begin(), line.end(), storeEvent); it != std::sregex_iterator(); ++it) {
                state[(*it)[1]] = (*it)[2];
                changed = true;
            }
            if (changed) ref.states.push_back(state);
            coins.insert(state["gamePoints"]);
        }
        if (coins.size() >= 4 && state.count("musicVolume") && state.count("soundVolume")) ref.seed = std::to_string(s);
    }
    return ref;
}

// Whether the kept file loads and holds one of the states the game had.
void expectAStateTheGameHad(const Reference& ref, const std::string& store, const std::string& what) {
    std::map<std::string, std::string> values;
    ASSERT_TRUE(KeyValueStore::parse(readFile(store + "/Zubo_config"), values)) << what;
    std::string text;
    for (const auto& [k, v] : values) text += k + "=" + v + " ";
    EXPECT_TRUE(ref.had(values)) << what << ": " << text;
}
}  // namespace

// Killed at 200 random instants, the game always leaves a store that loads and holds a state it had.
TEST(Kill, TheStoreSurvivesKillsAtAnyInstant) {
    const Reference ref = reference();
    ASSERT_FALSE(ref.seed.empty()) << "no seed plays the whole session";

    // Eight games at a time, each killed at its own random instant.
    std::mt19937 dice(7);
    std::uniform_real_distribution<double> when(0.0, ref.seconds * 1.1);
    int landed = 0;
    constexpr int kBatch = 8;
    for (int first = 0; first < 200; first += kBatch) {
        std::vector<std::pair<pid_t, double>> games;
        const auto began = std::chrono::steady_clock::now();
        for (int k = 0; k < kBatch; ++k) {
            const std::string store = ref.dir + "/kill" + std::to_string(k);
            Reference::freshStore(store);
            games.emplace_back(start(ref.args(store)), when(dice));
        }
        std::sort(games.begin(), games.end(), [](auto& a, auto& b) { return a.second < b.second; });
        for (auto [pid, at] : games) {
            std::this_thread::sleep_until(began + std::chrono::duration<double>(at));
            ::kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        for (int k = 0; k < kBatch; ++k) {
            const std::string store = ref.dir + "/kill" + std::to_string(k);
            expectAStateTheGameHad(ref, store, "kill " + std::to_string(first + k));
            landed += readFile(store + "/Zubo_config").find("sprZuboFaceID") != std::string::npos;
        }
    }
    EXPECT_GT(landed, 50);  // most kills came after the game had written something
    fs::remove_all(ref.dir);
}

// Killed at the n-th rename or sync of the settings file, for every n the session reaches: a purchase is never
// half kept (the price paid without the face), and the coins never go below a state the game had.
TEST(Kill, AKillAtEachStepOfAWriteKeepsAWholeState) {
    if (run("command -v strace >/dev/null").status != 0) GTEST_SKIP() << "strace is not installed";
    const Reference ref = reference();
    ASSERT_FALSE(ref.seed.empty()) << "no seed plays the whole session";
    int killed = 0;
    for (const std::string call : {"rename", "fsync"}) {
        for (int n = 1;; ++n) {
            ASSERT_LT(n, 200) << "far more " << call << " calls than the session's writes";
            const std::string store = ref.dir + "/" + call + std::to_string(n);
            Reference::freshStore(store);
            // The leak checker cannot run under a tracer.
            std::string command = "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -o /dev/null -e trace=" + call + " -e inject=" + call +
                                  ":signal=KILL:when=" + std::to_string(n);
            for (const std::string& a : ref.args(store)) command += " " + a;
            const auto r = run(command);
            expectAStateTheGameHad(ref, store, call + " " + std::to_string(n));
            if (r.status != 128 + SIGKILL) break;  // the session ended before its n-th call
            ++killed;
        }
    }
    EXPECT_GE(killed, 2);
    fs::remove_all(ref.dir);
}
