// Recipe data (what to play) and the parser of the .sfx text format.
// The format itself is documented at the top of assets/sfx/sounds.sfx.
#pragma once

#include <istream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zubo::sfx {

enum class Wave { Square, Triangle, Saw, Sine, Noise };
enum class FilterMode { None, LowPass, HighPass, BandPass };

// Everything that shapes one note: oscillator, envelope, pitch and filter.
struct Patch {
    Wave wave = Wave::Square;
    double duty = 0.5;          // square: high fraction of the period
    std::optional<double> dutyTo;  // square: duty reached at the end of the note
    double freq = 440.0;        // Hz; for noise the LFSR clock rate
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.05;  // ADSR
    std::optional<double> len;  // gate time in seconds (otherwise from the grid / a+d)
    double from = 0.0, slide = 0.0, slideTime = 0.0;  // pitch offset from -> slide semitones
    double vib = 0.0, vibHz = 6.0, vibDelay = 0.0;    // vibrato depth in semitones
    std::vector<int> arp;       // semitone offsets cycled every arpTime seconds
    double arpTime = 0.05;
    double vol = 0.5;
    double transpose = 0.0;     // semitones
    FilterMode filter = FilterMode::None;
    double cut = 2000.0, q = 0.707;
    std::optional<double> cutTo;  // cutoff reached at the end of the note
    bool shortNoise = false;    // noise: 93-step "metallic" LFSR mode
};

// One note to render: a patch started at a time with a gate length.
struct NoteEvent {
    Patch patch;
    double start = 0.0;  // seconds
    double gate = 0.1;   // seconds until release
    double freq = 440.0; // Hz (before transpose)
    double gain = 1.0;   // extra volume factor (soft notes)
};

struct SoundRecipe {
    std::string name;
    int line = 0;
    double bpm = 120.0;
    double loopBeats = 0.0;       // > 0: a seamless music loop of this many beats
    std::optional<double> level;  // loudness target in dBFS
    double echo = 0.0, echoFeedback = 0.3, echoMix = 0.3;
    std::vector<NoteEvent> notes;

    bool isLoop() const { return loopBeats > 0.0; }
    double loopSeconds() const { return loopBeats * 60.0 / bpm; }
};

// A malformed recipe line: where, and what is wrong.
class RecipeError : public std::runtime_error {
public:
    RecipeError(const std::string& file, int line, const std::string& what)
        : std::runtime_error(format(file, line, what)) {}

private:
    static std::string format(const std::string& file, int line, const std::string& what) {
        std::string s = file;
        if (line > 0) s.append(":").append(std::to_string(line));
        return s.append(": ").append(what);
    }
};

class RecipeParser {
public:
    // Throws RecipeError on the first malformed line.
    std::vector<SoundRecipe> parse(std::istream& in, const std::string& fileName);
    std::vector<SoundRecipe> parseFile(const std::string& path);

    // "A4" -> 440 Hz; "C#5", "Bb3"; std::nullopt when not a note name.
    static std::optional<double> noteFrequency(const std::string& name);

private:
    struct Token { std::string text; int line; };
    struct PendingTrack {
        Patch patch;
        int div = 4;
        double gate = 0.85;
        int line = 0;
        std::vector<Token> tokens;
    };

    [[noreturn]] void fail(const std::string& what) const;
    [[noreturn]] void fail(int line, const std::string& what) const;
    void parseLine(const std::vector<std::string>& words);
    Patch basePatch(const std::string& name) const;
    // Applies key=value to a patch; false when the key is not a patch key.
    bool setPatchKey(Patch& p, const std::string& key, const std::string& value) const;
    double number(const std::string& key, const std::string& value) const;
    double frequency(const std::string& key, const std::string& value) const;
    std::pair<std::string, std::string> splitKeyValue(const std::string& word) const;
    void flushTrack();
    SoundRecipe& currentSound(const std::string& what);

    std::string file_;
    int line_ = 0;
    std::map<std::string, Patch> instruments_;
    std::vector<SoundRecipe> sounds_;
    std::optional<PendingTrack> track_;
};

}  // namespace zubo::sfx
