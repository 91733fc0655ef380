#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Audio.h"

namespace fs = std::filesystem;

namespace {
std::string littleEndian(uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i, value >>= 8) out += char(value & 0xff);
    return out;
}

// An Ogg page: its header (with no checksum, which the length does not need), segment table and body.
std::string page(uint64_t granule, const std::string& body) {
    std::string out("OggS\0\2", 6);
    out += littleEndian(granule, 8);
    out += littleEndian(7, 4) + littleEndian(0, 4) + littleEndian(0, 4);  // serial number, sequence, checksum
    out += '\1';
    out += char(body.size());
    out += body;
    return out;
}

std::string identification(uint32_t rate) {
    std::string out("\1vorbis", 7);
    out += littleEndian(0, 4);  // version
    out += '\1';               // channels
    out += littleEndian(rate, 4);
    out.append(14, '\0');
    return out;
}

std::string written(const std::string& name, const std::string& bytes) {
    const fs::path path = fs::temp_directory_path() / ("zubo-ogg-" + std::to_string(::getpid()) + "-" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}
}  // namespace

// The length is the last page's sample count at the identification header's rate; anything else is no
// Ogg Vorbis file.
TEST(OggLength, IsTheLastPagesSamplesAtTheStreamsRate) {
    const std::string first = page(0, identification(22050));
    const struct {
        const char* name;
        std::string bytes;
        double seconds;
    } cases[] = {
        {"two seconds", first + page(0, "comments") + page(44100, "audio"), 2.0},
        {"one page", first, 0.0},
        {"not ogg", "RIFF" + std::string(60, '\0'), -1.0},
        {"not vorbis", page(0, std::string("\1opus\0\0", 7) + std::string(23, '\0')) + page(48000, "audio"), -1.0},
        {"cut short", first.substr(0, 40), -1.0},
        {"no rate", page(0, identification(0)) + page(1000, "audio"), -1.0},
        {"empty", "", -1.0},
    };
    for (const auto& c : cases) {
        const std::string path = written("case.ogg", c.bytes);
        EXPECT_DOUBLE_EQ(Audio::oggSeconds(path), c.seconds) << c.name;
        fs::remove(path);
    }
    EXPECT_DOUBLE_EQ(Audio::oggSeconds("/nonexistent/zubo.ogg"), -1.0);
}

// A game sound packed as the page's are is as long as the sound it was made from.
TEST(OggLength, OfAPackedGameSoundIsItsLength) {
    const std::string wav = std::string(ZUBO_ASSET_DIR) + "/sfx/snd_musicMenu1.wav";
    const std::string ogg = written("music.ogg", "");
    if (std::system(("sox '" + wav + "' '" + ogg + "' 2>/dev/null").c_str()) != 0) {
        fs::remove(ogg);
        GTEST_SKIP() << "sox cannot pack the sound here";
    }
    EXPECT_NEAR(Audio::oggSeconds(ogg), Audio::wavSeconds(wav), 1e-4);
    fs::remove(ogg);
}
