// The sounds the browser makes from their recipes, a step at a time, against the build's WAV files.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/SoundMaker.h"

namespace {

const std::string kRecipes = std::string(ZUBO_SOURCE_DIR) + "/assets/sfx";

// The samples of a WAV file as zubo_sfx writes it: a 44-byte header, then mono 16-bit samples.
std::vector<int16_t> wavSamples(const std::string& name) {
    std::ifstream in(std::string(ZUBO_ASSET_DIR) + "/sfx/" + name + ".wav", std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    // A file that cannot be opened reads as no bytes and ends as an empty list, which the caller
    // turns into a failure.
    if (bytes.size() < 44) return {};
    std::vector<int16_t> samples((bytes.size() - 44) / 2);
    // The low byte comes first. Going through uint8_t keeps a byte above 127 from being
    // sign-extended over the other one; the last cast brings the sign back, so FF FF is 65535 and
    // then -1.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(uint8_t(bytes[44 + 2 * i]) | (uint8_t(bytes[45 + 2 * i]) << 8));
    return samples;
}

// Steps the maker until it has nothing left, collecting what it finished, in order.
std::vector<SoundMaker::Made> drain(SoundMaker& maker, std::vector<SoundMaker::Made> made = {}) {
    // A step that finishes no sound returns nothing, so the loop ends on busy() and not on the
    // first empty step.
    while (maker.busy())
        if (auto m = maker.step()) made.push_back(std::move(*m));
    return made;
}

TEST(SoundMaker, StepByStepMakesEverySoundAsItsFile) {
    SoundMaker maker(kRecipes);
    const std::vector<std::string> names = {"snd_musicMenu1", "sfx_yes", "sfx_loop3", "sfx_win", "sfx_ThimblesMove"};
    for (const std::string& name : names) maker.want(name);
    maker.want("sfx_yes");  // asked twice, made once
    const std::vector<SoundMaker::Made> made = drain(maker);
    // The counts must match before the loop indexes both lists together, which also checks that
    // the sounds come out in the order they were wanted.
    ASSERT_EQ(made.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(made[i].name, names[i]);
        const std::vector<int16_t> file = wavSamples(names[i]);
        ASSERT_FALSE(file.empty()) << names[i];
        EXPECT_TRUE(made[i].samples == file) << names[i] << ": " << made[i].samples.size() << " samples made, "
                                             << file.size() << " in the file";
    }
}

TEST(SoundMaker, AHurriedSoundOvertakesOneHalfMadeWhichThenEndsTheSame) {
    SoundMaker maker(kRecipes);
    maker.want("snd_musicMenu1");
    maker.want("sfx_no");
    // Twenty steps leave the music begun but unfinished, so hurry has to set aside work in
    // progress without losing it.
    for (int i = 0; i < 20; ++i) ASSERT_FALSE(maker.step()) << "the music has far more than 20 notes";
    maker.hurry("sfx_no");
    const std::vector<SoundMaker::Made> made = drain(maker);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].name, "sfx_no");
    EXPECT_EQ(made[1].name, "snd_musicMenu1");
    // make builds the whole sound in one call, which is the reference for the one interrupted on
    // its way.
    EXPECT_TRUE(made[1].samples == maker.make("snd_musicMenu1").samples);
    EXPECT_FALSE(maker.step());
}

TEST(SoundMaker, ABadRecipeOrAnUnknownSoundIsRefusedByName) {
    const auto folder = std::filesystem::temp_directory_path() / "zubo-sound-maker-test";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "bad.sfx") << "sound beep\nvoice square freq=loud\n";
    try {
        SoundMaker bad(folder.string());
        ADD_FAILURE() << "a malformed recipe was read";
    } catch (const std::runtime_error& e) {
        // The bad value freq=loud stands on the second line of the recipe, hence the 2 after the
        // file name.
        EXPECT_NE(std::string(e.what()).find("bad.sfx:2"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(folder);

    SoundMaker maker(kRecipes);
    EXPECT_FALSE(maker.has("sfx_nothing"));
    EXPECT_THROW(maker.want("sfx_nothing"), std::runtime_error);
    // A refused request must leave nothing queued.
    EXPECT_FALSE(maker.busy());
}

}  // namespace
