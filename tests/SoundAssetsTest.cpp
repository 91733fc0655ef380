// Checks the rendered game sounds (tools/sfx + assets/sfx/sounds.sfx):
// every sound exists as ZUBO_ASSET_DIR "/sfx/NAME.wav", is mono 16-bit
// 22050 Hz PCM, lasts as long as its kind should, peaks at a sane level
// without clipping, has a loudness close to its peers, and music loops join
// their end to their start without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/Game.h"

#ifndef ZUBO_ASSET_DIR
#error "compile with -DZUBO_ASSET_DIR=\"path/to/assets\""
#endif

namespace {

enum class Kind {
    Blip,    // short effect: 0.05 .. 0.5 s
    Effect,  // longer effect: 0.05 .. 1.5 s
    Jingle,  // win / lose result: 0.3 .. 2.0 s
    Loop,    // music loop: 8 .. 16 s, seamless
};

struct SoundCase {
    std::string name;
    Kind kind;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

// Effects are blips unless they are named here.
Kind kindOf(const std::string& name) {
    if (name.rfind("sfx_loop", 0) == 0 || name.rfind("snd_music", 0) == 0) return Kind::Loop;
    if (name == "sfx_win" || name == "sfx_lose") return Kind::Jingle;
    if (name == "sfx_action4" || name == "sfx_action8") return Kind::Effect;
    return Kind::Blip;
}

// Every sound the game names, from its table of states.
std::vector<SoundCase> sounds() {
    std::vector<SoundCase> all;
    for (const std::string& name : Game::assetSymbols())
        if (name.rfind("sfx_", 0) == 0 || name.rfind("snd_", 0) == 0) all.push_back({name, kindOf(name)});
    return all;
}
const std::vector<SoundCase> kSounds = sounds();

constexpr int kRate = 22050;

struct Limits {
    double minSeconds, maxSeconds;
    double minLoudDb, maxLoudDb;  // loops: RMS of all; effects: loudest 50 ms
};

Limits limitsOf(Kind k) {
    switch (k) {
        case Kind::Blip: return {0.05, 0.5, -17.0, -9.0};
        case Kind::Effect: return {0.05, 1.5, -17.0, -9.0};
        case Kind::Jingle: return {0.3, 2.0, -17.0, -9.0};
        case Kind::Loop: return {8.0, 16.0, -21.0, -15.0};
    }
    return {};
}

std::string pathOf(const std::string& name) { return std::string(ZUBO_ASSET_DIR) + "/sfx/" + name + ".wav"; }

struct Wav {
    int channels = 0, rate = 0, bits = 0, format = 0;
    std::vector<int16_t> samples;
    double seconds() const { return double(samples.size()) / rate; }
};

uint32_t le(const std::vector<unsigned char>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + size_t(i)];
    return v;
}

// A minimal RIFF/WAVE reader: walks the chunks, takes "fmt " and "data".
std::optional<Wav> readWav(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) { error = "cannot open " + path; return std::nullopt; }
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    Wav w;
    bool haveFmt = false, haveData = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
        const size_t size = le(b, at + 4, 4);
        const size_t body = at + 8;
        if (body + size > b.size()) { error = "chunk '" + id + "' runs past the end"; return std::nullopt; }
        if (id == "fmt " && size >= 16) {
            w.format = int(le(b, body, 2));
            w.channels = int(le(b, body + 2, 2));
            w.rate = int(le(b, body + 4, 4));
            w.bits = int(le(b, body + 14, 2));
            haveFmt = true;
        } else if (id == "data") {
            for (size_t i = 0; i + 1 < size; i += 2)
                w.samples.push_back(int16_t(uint16_t(le(b, body + i, 2))));
            haveData = true;
        }
        at = body + size + (size & 1);
    }
    if (!haveFmt || !haveData) { error = "missing fmt or data chunk"; return std::nullopt; }
    return w;
}

double dbfs(double linear) { return 20.0 * std::log10(std::max(linear, 1e-9)); }

double rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(std::max<size_t>(1, to - from))) / 32768.0;
}

double loudnessDb(const std::vector<int16_t>& s, bool wholeRms) {
    if (wholeRms) return dbfs(rms(s, 0, s.size()));
    const size_t window = std::min(s.size(), size_t(kRate / 20)), hop = kRate / 200;
    double best = 0;
    for (size_t at = 0; at + window <= s.size(); at += hop) best = std::max(best, rms(s, at, at + window));
    return dbfs(best);
}

class SoundAsset : public ::testing::TestWithParam<SoundCase> {
protected:
    void SetUp() override {
        std::string error;
        wav_ = readWav(pathOf(GetParam().name), error);
        ASSERT_TRUE(wav_) << GetParam().name << ": " << error;
        ASSERT_FALSE(wav_->samples.empty()) << GetParam().name << " has no samples";
    }
    const std::vector<int16_t>& samples() const { return wav_->samples; }
    bool isLoop() const { return GetParam().kind == Kind::Loop; }

    std::optional<Wav> wav_;
};

TEST_P(SoundAsset, IsMono16BitPcmAt22050Hz) {
    EXPECT_EQ(wav_->format, 1);
    EXPECT_EQ(wav_->channels, 1);
    EXPECT_EQ(wav_->bits, 16);
    EXPECT_EQ(wav_->rate, kRate);
}

TEST_P(SoundAsset, LastsAsLongAsItsKind) {
    const Limits lim = limitsOf(GetParam().kind);
    EXPECT_GE(wav_->seconds(), lim.minSeconds);
    EXPECT_LE(wav_->seconds(), lim.maxSeconds + 1e-3);
}

TEST_P(SoundAsset, PeaksSanelyWithoutClipping) {
    int peak = 0;
    size_t atFullScale = 0;
    for (int16_t s : samples()) {
        peak = std::max(peak, std::abs(int(s)));
        if (s >= 32767 || s <= -32767) ++atFullScale;
    }
    EXPECT_EQ(atFullScale, 0u) << "clipped samples";
    const double peakDb = dbfs(peak / 32768.0);
    EXPECT_GE(peakDb, -12.0);
    EXPECT_LE(peakDb, -0.5);
}

TEST_P(SoundAsset, IsAsLoudAsItsPeers) {
    const Limits lim = limitsOf(GetParam().kind);
    const double loud = loudnessDb(samples(), isLoop());
    EXPECT_GE(loud, lim.minLoudDb);
    EXPECT_LE(loud, lim.maxLoudDb);
}

TEST_P(SoundAsset, JoinsOrFadesWithoutAClick) {
    const auto& s = samples();
    // Every sound starts at (near) zero, so starting it never clicks:
    // within 1% of full scale, or 2% for a loop (which begins mid-music).
    EXPECT_LE(std::abs(int(s.front())), isLoop() ? 655 : 328) << "starts with a jump";
    if (!isLoop()) {
        EXPECT_LE(std::abs(int(s.back())), 328) << "ends with a jump";
        return;
    }
    // A loop: the step from its last sample to its first is no bigger than
    // the steps between neighbouring samples usually are, in the whole loop
    // and right around the seam (5 ms either side).
    const size_t n = s.size();
    auto step = [&](size_t i) { return std::abs(int(s[(i + 1) % n]) - int(s[i % n])); };
    std::vector<int> steps;
    steps.reserve(n);
    for (size_t i = 0; i + 1 < n; ++i) steps.push_back(step(i));
    std::sort(steps.begin(), steps.end());
    const int typical = steps[steps.size() * 99 / 100];
    int local = 0;
    const size_t around = kRate / 200;
    for (size_t k = 1; k <= around; ++k) local = std::max({local, step(n - 1 - k), step(k - 1)});
    const int seam = step(n - 1);
    EXPECT_LE(seam, typical) << "seam step " << seam << " vs 99th percentile step " << typical;
    EXPECT_LE(seam, local) << "seam step " << seam << " vs largest step around it " << local;
    // And the loudness carries on over the seam: no drop-out or burst.
    const size_t w = kRate / 10;
    const double endDb = dbfs(rms(s, s.size() - w, s.size())), startDb = dbfs(rms(s, 0, w));
    EXPECT_GT(std::min(endDb, startDb), -45.0) << "silence at the seam";
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundAsset, ::testing::ValuesIn(kSounds),
                         [](const ::testing::TestParamInfo<SoundCase>& param) {
                             return param.param.name;
                         });

TEST(SoundAssets, AreAllDifferent) {
    std::map<std::vector<int16_t>, std::string> seen;
    for (const SoundCase& c : kSounds) {
        std::string error;
        const auto w = readWav(pathOf(c.name), error);
        ASSERT_TRUE(w) << c.name << ": " << error;
        const auto [it, fresh] = seen.emplace(w->samples, c.name);
        EXPECT_TRUE(fresh) << c.name << " is identical to " << it->second;
    }
}

TEST(SoundAssets, MusicSitsBelowEffects) {
    double loops = 0, effects = 0;
    int nLoops = 0, nEffects = 0;
    for (const SoundCase& c : kSounds) {
        std::string error;
        const auto w = readWav(pathOf(c.name), error);
        ASSERT_TRUE(w) << c.name << ": " << error;
        // Compare like with like: each sound's loudest 50 ms.
        const double l = loudnessDb(w->samples, false);
        if (c.kind == Kind::Loop) { loops += l; ++nLoops; }
        else { effects += l; ++nEffects; }
    }
    EXPECT_LT(loops / nLoops, effects / nEffects);
}

}  // namespace
