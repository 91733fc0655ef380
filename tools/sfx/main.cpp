// zubo_sfx RECIPE_FILE OUT_DIR
// Renders every sound of a .sfx recipe file to OUT_DIR/NAME.wav
// (mono, 16-bit PCM, 22050 Hz). Exit codes: 0 ok, 1 cannot write, 2 bad
// usage or a malformed recipe (one stderr line quoting file:line).
#include "platform/sfx/Recipe.h"
#include "platform/sfx/Synth.h"
#include "platform/sfx/WavWriter.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    using namespace zubo::sfx;
    bool quiet = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The quiet flag may stand anywhere among the arguments; whatever else is given counts as
        // a path, so an unknown option ends in the usage message unless exactly two arguments
        // remain.
        if (a == "-q" || a == "--quiet") quiet = true;
        else args.push_back(a);
    }
    if (args.size() != 2) {
        std::cerr << "usage: zubo_sfx [-q] RECIPE_FILE OUT_DIR\n";
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();

    std::vector<SoundRecipe> sounds;
    try {
        // The whole recipe file is parsed before the output folder is made, so a malformed recipe
        // leaves nothing behind.
        sounds = RecipeParser().parseFile(args[0]);
    } catch (const RecipeError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }

    std::error_code ec;
    // A folder that already exists is no error, so repeated runs can write to the same place.
    std::filesystem::create_directories(args[1], ec);
    if (ec) {
        std::cerr << "zubo_sfx: cannot create " << args[1] << ": " << ec.message() << "\n";
        return 1;
    }

    const Synth synth;
    const WavWriter writer{static_cast<int>(Synth::kSampleRate)};
    for (const auto& sound : sounds) {
        const Synth::Result r = synth.render(sound);
        const auto path = (std::filesystem::path(args[1]) / (sound.name + ".wav")).string();
        // The first failed write ends the run with 1; sounds written before it stay in the folder.
        if (!writer.write(path, r.samples)) {
            std::cerr << "zubo_sfx: cannot write " << path << "\n";
            return 1;
        }
        // Length is samples over rate: 11025 samples at 22050 Hz print as 0.500 s.
        if (!quiet)
            std::printf("%-18s %6.3f s  peak %6.1f dBFS  loudness %6.1f dBFS%s\n", sound.name.c_str(),
                        double(r.samples.size()) / Synth::kSampleRate, r.peakDb, r.loudnessDb,
                        sound.isLoop() ? "  (loop)" : "");
    }
    // The time covers parsing, rendering and writing, not just synthesis.
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (!quiet) std::printf("%zu sounds rendered in %.0f ms\n", sounds.size(), ms);
    return 0;
}
