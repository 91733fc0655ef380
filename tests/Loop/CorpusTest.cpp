// Recorded sessions replayed against the traces they gave when they were recorded. A change that is not
// meant to alter play must leave every one of them identical; the corpus visits every screen and every
// mini-game. After a change that is meant to alter play, ZUBO_CORPUS_WRITE=1 records the corpus anew.
// ZUBO_CORPUS_TRACES=DIR also writes each session's whole trace to DIR/NAME.jsonl, so the traces of two
// builds can be compared line by line (tests/corpus/compare-traces).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/run/GameState.h"
#include "game/run/Sequencer.h"
#include "GameHarness.h"
#include "platform/KeyValueStore.h"
#include "Run.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBlock = 1000;  // frames per recorded hash, so a difference is placed within a block

// The players' dice: independent of the game's own random source, so a session's input never changes.
class Dice {
public:
    explicit Dice(uint64_t seed) : s_(seed) {}
    double roll() { return double(next() >> 11) * 0x1.0p-53; }
    int below(int n) { return int(roll() * n); }

private:
    uint64_t next() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t s_;
};

enum class Style { Random, Cells, Rhythm };

struct Session {
    const char* name;
    Style style;
    uint64_t seed;
    int frames;
    bool mobile = false;
    int coins = 0;  // in the store before the game starts
};

const Session kSessions[] = {
    {"random-1", Style::Random, 1, 12000},         {"random-2", Style::Random, 2, 12000},
    {"random-3", Style::Random, 3, 10000, true},   {"random-4", Style::Random, 4, 10000, false, 2000},
    {"random-5", Style::Random, 5, 15000},         {"random-6", Style::Random, 6, 10000, true, 500},
    {"cells-11", Style::Cells, 11, 12000},         {"cells-12", Style::Cells, 12, 12000, false, 3000},
    {"cells-13", Style::Cells, 13, 10000, true},   {"cells-14", Style::Cells, 14, 15000},
    {"cells-15", Style::Cells, 15, 10000, false, 900}, {"cells-16", Style::Cells, 16, 12000},
    {"cells-17", Style::Cells, 17, 10000, true, 5000}, {"cells-18", Style::Cells, 18, 12000},
    {"rhythm-21", Style::Rhythm, 21, 12000},       {"rhythm-22", Style::Rhythm, 22, 12000},
    {"rhythm-23", Style::Rhythm, 23, 15000, true}, {"rhythm-24", Style::Rhythm, 24, 10000},
    {"rhythm-25", Style::Rhythm, 25, 12000, false, 1200}, {"rhythm-26", Style::Rhythm, 26, 20000},
    {"rhythm-27", Style::Rhythm, 27, 10000},       {"rhythm-28", Style::Rhythm, 28, 12000, true},
    {"rhythm-29", Style::Rhythm, 29, 12000},       {"rhythm-30", Style::Rhythm, 30, 10000, false, 100},
};

void PrintTo(const Session& s, std::ostream* out) { *out << s.name; }

// Feeds one frame's input to the game. Random: the soak's player, fingers also beyond the screen's edges.
// Cells: taps and short holds on cell centres. Rhythm: a steady beat on one cell that now and then
// moves, the way a player works through a run.
class Player {
public:
    Player(GameHarness& game, const Session& s) : game_(game), style_(s.style), dice_(s.seed * 7919 + 17) {}

    void act(int frame) {
        if (holding_) return hold();
        switch (style_) {
            case Style::Random: return random();
            case Style::Cells: return cells();
            case Style::Rhythm: return rhythm(frame);
        }
    }

private:
    void hold() {
        if (--holdFrames_ <= 0) {
            game_.release(x_, y_);
            holding_ = false;
        } else if (drags_) {
            x_ += dice_.roll() * 24 - 12;
            y_ += dice_.roll() * 24 - 12;
            game_.move(x_, y_);
        }
    }
    void press(double x, double y, int frames, bool drags) {
        x_ = x, y_ = y;
        game_.press(x, y);
        if (frames == 0) {
            game_.release(x, y);
            return;
        }
        holding_ = true;
        holdFrames_ = frames;
        drags_ = drags;
    }
    void focus() {
        away_ ? game_.activate() : game_.deactivate();
        away_ = !away_;
    }
    void random() {
        const double r = dice_.roll();
        const double x = -40 + dice_.roll() * 440, y = -40 + dice_.roll() * 720;
        if (r < 0.06) press(x, y, 0, false);
        else if (r < 0.08) press(x, y, 1 + dice_.below(90), dice_.roll() < 0.5);
        else if (r < 0.0815) focus();
    }
    void cells() {
        if (--wait_ > 0) return;
        wait_ = 8 + dice_.below(40);
        const double x = dice_.below(9) * 40 + 20, y = dice_.below(16) * 40 + 20;
        const double r = dice_.roll();
        if (r < 0.8) press(x, y, 0, false);
        else if (r < 0.97) press(x, y, 2 + dice_.below(30), r < 0.9);
        else focus();
    }
    void rhythm(int frame) {
        if (frame % 600 == 1) {
            period_ = 12 + dice_.below(30);
            cellX_ = dice_.below(9), cellY_ = dice_.below(16);
        }
        if (frame % period_ != 0) return;
        if (dice_.roll() < 0.25) cellX_ = dice_.below(9), cellY_ = dice_.below(16);
        press(cellX_ * 40 + 20, cellY_ * 40 + 20, dice_.roll() < 0.1 ? 1 + dice_.below(10) : 0, false);
    }

    GameHarness& game_;
    Style style_;
    Dice dice_;
    bool holding_ = false, drags_ = false, away_ = false;
    int holdFrames_ = 0, wait_ = 0, period_ = 20, cellX_ = 4, cellY_ = 8;
    double x_ = 0, y_ = 0;
};

uint64_t fnv1a(uint64_t h, const std::string& text) {
    for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ull;
    return (h ^ '\n') * 0x100000001B3ull;
}

std::string hex(uint64_t v) {
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// What a session leaves: a hash per block of frames and the names of the states it visited.
struct Record {
    std::vector<std::string> blocks;
    std::set<std::string> states;

    std::string text() const {
        std::string out;
        for (size_t i = 0; i < blocks.size(); ++i) out += "block " + std::to_string(i + 1) + " " + blocks[i] + "\n";
        for (const std::string& s : states) out += "state " + s + "\n";
        return out;
    }
    static Record parse(const std::string& text) {
        Record r;
        std::istringstream in(text);
        std::string kind, a, b;
        while (in >> kind) {
            if (kind == "block" && in >> a >> b) r.blocks.push_back(b);
            else if (kind == "state" && in >> a) r.states.insert(a);
        }
        return r;
    }
};

std::string statesValue(const std::string& trace) {
    const size_t at = trace.find("\"state\":\"");
    if (at == std::string::npos) return "";
    const size_t from = at + 9;
    return trace.substr(from, trace.find('"', from) - from);
}

Record play(const Session& s) {
    const std::string store = tempFolder();
    if (s.coins) KeyValueStore(store, "Zubo_config").set("gamePoints", std::to_string(s.coins));
    GameHarness::Options options;
    options.seed = s.seed;
    options.mobile = s.mobile;
    options.storeDir = store;
    Record record;
    std::ofstream traces;
    if (const char* dir = std::getenv("ZUBO_CORPUS_TRACES"); dir && *dir)
        traces.open(fs::path(dir) / (std::string(s.name) + ".jsonl"), std::ios::binary);
    {
        GameHarness game(options);
        Player player(game, s);
        uint64_t hash = 0xCBF29CE484222325ull;
        for (int frame = 1; frame <= s.frames; ++frame) {
            player.act(frame);
            game.step();
            const std::string line = game.trace();
            hash = fnv1a(hash, line);
            if (traces.is_open()) traces << line << '\n';
            record.states.insert(statesValue(line));
            game.forgetEvents();
            game.audio().forgetCalls();
            if (frame % kBlock == 0 || frame == s.frames) {
                record.blocks.push_back(hex(hash));
                hash = 0xCBF29CE484222325ull;
            }
        }
    }
    std::error_code ec;
    fs::remove_all(store, ec);
    return record;
}

fs::path recordPath(const Session& s) { return fs::path(ZUBO_SOURCE_DIR) / "tests/corpus" / (std::string(s.name) + ".txt"); }

class Corpus : public testing::TestWithParam<Session> {};

TEST_P(Corpus, ReplaysToTheRecordedTrace) {
    const Session& s = GetParam();
    const Record now = play(s);
    if (const char* w = std::getenv("ZUBO_CORPUS_WRITE"); w && *w == '1') {
        std::ofstream(recordPath(s), std::ios::binary) << now.text();
        GTEST_SKIP() << "recorded " << recordPath(s);
    }
    const Record then = Record::parse(readFile(recordPath(s).string()));
    ASSERT_EQ(then.blocks.size(), now.blocks.size()) << "no record of this session: " << recordPath(s);
    for (size_t i = 0; i < now.blocks.size(); ++i)
        ASSERT_EQ(then.blocks[i], now.blocks[i]) << s.name << ": the trace differs within frames " << i * kBlock + 1
                                                 << ".." << std::min<size_t>((i + 1) * kBlock, size_t(s.frames));
    EXPECT_EQ(then.states, now.states);
}

INSTANTIATE_TEST_SUITE_P(Sessions, Corpus, testing::ValuesIn(kSessions),
                         [](const testing::TestParamInfo<Session>& param) {
                             std::string name = param.param.name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// The sessions' records together visit every screen and every mini-game (each session test checks that
// its record is what it plays now).
TEST(CorpusRecords, VisitEveryScreenAndMiniGame) {
    std::set<std::string> seen;
    int frames = 0;
    for (const Session& s : kSessions) {
        const Record r = Record::parse(readFile(recordPath(s).string()));
        seen.insert(r.states.begin(), r.states.end());
        frames += s.frames;
    }
    GameHarness game;
    std::set<std::string> all;
    for (int i = 0; i < game.manager().stateCount(); ++i) all.insert(game.manager().state(i)->className);
    for (const std::string& name : all) EXPECT_TRUE(seen.count(name)) << name << " is never visited";
    EXPECT_GE(frames, 200000);
}

}  // namespace
