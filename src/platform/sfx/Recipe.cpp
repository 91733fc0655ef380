/*
 * Reads a line-based description of sounds into SoundRecipe values. parse splits the input into
 * words and hands them to parseLine, which keeps the instruments, the finished sounds and one open
 * track between lines. A track may continue over '|' lines, so flushTrack makes its notes only
 * when a line of another kind or the end of the input closes it. Instruments must come before
 * their use, and voices and tracks join the latest sound. Bad input ends the parse with a
 * RecipeError naming the file and line.
 */
#include "platform/sfx/Recipe.h"

#include <charconv>
#include <cstdlib>
#include <cmath>
#include <fstream>
#include <cctype>
#include <sstream>

namespace zubo::sfx {

namespace {

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) {
        // A '#' inside a word is kept, which lets C#4 through.
        if (w[0] == '#') break;  // a word starting with '#' begins a comment
        words.push_back(w);
    }
    return words;
}

std::optional<Wave> waveNamed(const std::string& s) {
    if (s == "square") return Wave::Square;
    if (s == "triangle") return Wave::Triangle;
    if (s == "saw") return Wave::Saw;
    if (s == "sine") return Wave::Sine;
    if (s == "noise") return Wave::Noise;
    return std::nullopt;
}

bool validName(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

}  // namespace

// Gives nothing rather than failing, because callers have their own next step: frequency goes on
// to read a plain number, and flushTrack reports a bad step.
std::optional<double> RecipeParser::noteFrequency(const std::string& name) {
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semi = base[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') { ++semi; ++i; }
    else if (name[i] == 'b') { --semi; ++i; }
    int octave = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data() + i, end, octave);
    // ptr must reach the end, so C4x is refused, and the range check refuses a negative octave,
    // which from_chars would accept.
    if (ec != std::errc() || ptr != end || i == name.size() || octave < 0 || octave > 9)
        return std::nullopt;
    // Semitones count from C: A4 is 12 * 5 + 9 = 69 and gives 440 Hz. A flat or sharp may cross
    // the octave: Cb4 is 59, the same as B3.
    const int midi = 12 * (octave + 1) + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void RecipeParser::fail(const std::string& what) const { fail(line_, what); }
// Takes the line as an argument because flushTrack runs when line_ has already moved past the
// track or step at fault.
void RecipeParser::fail(int line, const std::string& what) const {
    throw RecipeError(file_, line, what);
}

// Splits at the first '='. An empty value passes here and is left to the key's own check.
std::pair<std::string, std::string> RecipeParser::splitKeyValue(const std::string& word) const {
    const auto eq = word.find('=');
    if (eq == std::string::npos || eq == 0)
        fail("expected key=value, got '" + word + "' (track steps go after a '|')");
    return {word.substr(0, eq), word.substr(eq + 1)};
}

double RecipeParser::number(const std::string& key, const std::string& value) const {
    // strtod (the browser's library has no from_chars for doubles), held to a plain decimal number
    char* end = nullptr;
    const double v = std::strtod(value.c_str(), &end);
    // strtod also reads hex, inf and nan. The x test drops hex, isfinite drops the other two along
    // with overflow such as 1e999, and the end pointer refuses trailing letters, as in 3s.
    const bool plain = !value.empty() && value[0] != '+' && value.find_first_of("xX") == std::string::npos;
    if (!plain || end != value.c_str() + value.size() || !std::isfinite(v))
        fail("'" + key + "' needs a number, got '" + value + "'");
    return v;
}

// Note names are tried first, so A4 and 440 give the same value. The sign check is needed for
// numbers alone, since a note's frequency is positive by its formula.
double RecipeParser::frequency(const std::string& key, const std::string& value) const {
    if (auto f = noteFrequency(value)) return *f;
    const double f = number(key, value);
    if (f <= 0) fail("'" + key + "' must be positive");
    return f;
}

// Returns false for an unknown key, so the caller can name its line kind in the message; a known
// key with a bad value throws. Callers take their own keys, such as at, div and gate, before
// asking here.
bool RecipeParser::setPatchKey(Patch& p, const std::string& key, const std::string& v) const {
    auto num = [&] { return number(key, v); };
    auto nonNegative = [&] {
        const double x = num();
        if (x < 0) fail("'" + key + "' must not be negative");
        return x;
    };
    if (key == "wave") {
        auto w = waveNamed(v);
        if (!w) fail("unknown wave '" + v + "' (square, triangle, saw, sine, noise)");
        p.wave = *w;
    } else if (key == "duty" || key == "dutyto") {
        // Both keys share one range check; emplace makes dutyTo hold a value and gives a reference
        // for the assignment to fill.
        const double d = num();
        if (d <= 0 || d >= 1) fail("'" + key + "' must be between 0 and 1");
        (key == "duty" ? p.duty : p.dutyTo.emplace()) = d;
    } else if (key == "freq") p.freq = frequency(key, v);
    else if (key == "a") p.attack = nonNegative();
    else if (key == "d") p.decay = nonNegative();
    else if (key == "s") {
        p.sustain = num();
        if (p.sustain < 0 || p.sustain > 1) fail("'s' (sustain level) must be 0..1");
    } else if (key == "r") p.release = nonNegative();
    else if (key == "len") p.len = nonNegative();
    else if (key == "from") p.from = num();
    else if (key == "slide") p.slide = num();
    else if (key == "slidet") p.slideTime = nonNegative();
    else if (key == "vib") p.vib = num();
    else if (key == "vibhz") p.vibHz = nonNegative();
    else if (key == "vibdelay") p.vibDelay = nonNegative();
    else if (key == "arp") {
        // The list replaces an arp inherited from the instrument. "0,4,7" gives three entries,
        // rounded to whole numbers, and an empty part as in "0,,7" fails in number.
        p.arp.clear();
        std::istringstream in(v);
        for (std::string part; std::getline(in, part, ',');)
            p.arp.push_back(static_cast<int>(std::lround(number(key, part))));
    } else if (key == "arpt") {
        p.arpTime = num();
        if (p.arpTime <= 0) fail("'arpt' must be positive");
    } else if (key == "vol") p.vol = nonNegative();
    else if (key == "tr") p.transpose = num();
    else if (key == "filter") {
        if (v == "none") p.filter = FilterMode::None;
        else if (v == "lp") p.filter = FilterMode::LowPass;
        else if (v == "hp") p.filter = FilterMode::HighPass;
        else if (v == "bp") p.filter = FilterMode::BandPass;
        else fail("unknown filter '" + v + "' (none, lp, hp, bp)");
    } else if (key == "cut") p.cut = frequency(key, v);
    else if (key == "cutto") p.cutTo = frequency(key, v);
    else if (key == "q") {
        p.q = num();
        if (p.q < 0.3 || p.q > 20) fail("'q' must be 0.3..20");
    } else if (key == "short") p.shortNoise = num() != 0;
    else return false;
    return true;
}

// Returns a copy, so keys set on it later leave the instrument as it was. Instruments come first
// in the lookup but cannot hide a wave, since parseLine refuses a wave's name for them.
Patch RecipeParser::basePatch(const std::string& name) const {
    if (auto it = instruments_.find(name); it != instruments_.end()) return it->second;
    Patch p;
    auto w = waveNamed(name);
    if (!w) fail("unknown instrument or wave '" + name + "'");
    p.wave = *w;
    return p;
}

// The reference points into sounds_ and is good only until another sound is added.
SoundRecipe& RecipeParser::currentSound(const std::string& what) {
    if (sounds_.empty()) fail("'" + what + "' before any 'sound' line");
    return sounds_.back();
}

// Relies on sounds_ not being empty, which parseLine checks before it opens a track.
void RecipeParser::flushTrack() {
    if (!track_) return;
    PendingTrack t = std::move(*track_);
    // Moving the value out leaves the optional engaged; reset is what marks the track as closed.
    track_.reset();
    SoundRecipe& s = sounds_.back();
    if (t.tokens.empty()) fail(t.line, "track has no steps (add '| C4 . E4 ...')");

    std::vector<Token> steps = t.tokens;
    if (s.isLoop()) {  // the pattern repeats to fill the loop exactly
        // With beats=4 and div=4 the loop has 16 steps: a pattern of 8 is laid down twice, one of
        // 6 is refused. A total that is not whole, such as beats=2.5 with div=1, is refused too.
        const double total = s.loopBeats * t.div;
        const auto n = static_cast<size_t>(std::lround(total));
        if (std::abs(total - n) > 1e-9 || n % t.tokens.size() != 0)
            fail(t.line, "track of " + std::to_string(t.tokens.size()) +
                             " steps does not divide the loop of " + std::to_string(n) + " steps");
        while (steps.size() < n) steps.insert(steps.end(), t.tokens.begin(), t.tokens.end());
    }

    // Seconds per step: 120 bpm with div 4 gives 60 / 120 / 4 = 0.125.
    const double step = 60.0 / s.bpm / t.div;
    for (size_t i = 0; i < steps.size(); ++i) {
        std::string text = steps[i].text;
        const int line = steps[i].line;
        if (text == "." ) continue;
        if (text == "-") {
            // Looking one step back is enough, because a '-' there has passed this same test.
            if (i == 0 || (steps[i - 1].text == "." )) fail(line, "'-' holds nothing (no note before it)");
            continue;
        }
        NoteEvent n;
        n.patch = t.patch;
        // The quote stands last, after any arp suffix, so it comes off first: C4:047' is an
        // arpeggio at half gain.
        if (text.back() == '\'') { n.gain = 0.5; text.pop_back(); }
        if (auto colon = text.find(':'); colon != std::string::npos) {
            const std::string digits = text.substr(colon + 1);
            text = text.substr(0, colon);
            // Changes this note's copy of the patch and not the track's. A hex digit makes one
            // entry, so :047 gives 0, 4, 7 and :0c gives 0, 12.
            n.patch.arp.clear();
            for (char c : digits) {
                const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
                if (v < 0) fail(line, "arp suffix ':" + digits + "' wants hex digits like :047");
                n.patch.arp.push_back(v);
            }
        }
        if (text == "x") n.freq = t.patch.freq;
        else if (auto f = noteFrequency(text)) n.freq = *f;
        else fail(line, "bad step '" + steps[i].text + "' (note like C#4, 'x', '.', '-')");
        size_t held = 1;
        while (i + held < steps.size() && steps[i + held].text == "-") ++held;
        n.start = i * step;
        // A len on the patch overrides the steps held. Otherwise "C4 - -" at 0.125 s a step with
        // gate 0.5 lasts 3 * 0.125 * 0.5 = 0.1875 s.
        n.gate = t.patch.len ? *t.patch.len : held * step * t.gate;
        s.notes.push_back(n);
    }
}

// Needs at least one word, which parse ensures.
void RecipeParser::parseLine(const std::vector<std::string>& words) {
    const std::string& kind = words[0];
    if (kind == "|") {
        if (!track_) fail("'|' continuation line without a track before it");
        // Further bars in the line are skipped and take no time. Steps keep their own line number,
        // so an error points at the continuation line and not at the track's first.
        for (size_t i = 1; i < words.size(); ++i)
            if (words[i] != "|") track_->tokens.push_back({words[i], line_});
        return;
    }
    // Must come before the new line is acted on: a 'sound' line would otherwise put its own sound
    // last and receive the open track's notes.
    flushTrack();

    if (kind == "inst") {
        if (words.size() < 3) fail("usage: inst NAME BASE key=value...");
        if (!validName(words[1]) || waveNamed(words[1])) fail("bad instrument name '" + words[1] + "'");
        Patch p = basePatch(words[2]);
        for (size_t i = 3; i < words.size(); ++i) {
            auto [k, v] = splitKeyValue(words[i]);
            if (!setPatchKey(p, k, v)) fail("unknown key '" + k + "' for inst");
        }
        // A repeated name replaces the instrument for later lines; patches already copied from it
        // stay as they are. An instrument may even take its own earlier form as BASE.
        instruments_[words[1]] = p;
    } else if (kind == "sound") {
        if (words.size() < 2 || !validName(words[1])) fail("usage: sound NAME key=value...");
        for (const auto& s : sounds_)
            if (s.name == words[1]) fail("sound '" + words[1] + "' defined twice (first on line " +
                                         std::to_string(s.line) + ")");
        SoundRecipe s;
        s.name = words[1];
        s.line = line_;
        for (size_t i = 2; i < words.size(); ++i) {
            auto [k, v] = splitKeyValue(words[i]);
            if (k == "bpm") { s.bpm = number(k, v); if (s.bpm <= 0) fail("'bpm' must be positive"); }
            else if (k == "beats") { s.loopBeats = number(k, v); if (s.loopBeats <= 0) fail("'beats' must be positive"); }
            else if (k == "level") s.level = number(k, v);
            else if (k == "echo") s.echo = number(k, v);
            else if (k == "echofb") s.echoFeedback = number(k, v);
            else if (k == "echomix") s.echoMix = number(k, v);
            else fail("unknown key '" + k + "' for sound");
        }
        // Feedback is held below 1 so that repeats die away.
        if (s.echo < 0 || s.echoFeedback < 0 || s.echoFeedback >= 0.95)
            fail("echo wants echo>=0 seconds and 0<=echofb<0.95");
        sounds_.push_back(s);
    } else if (kind == "voice") {
        SoundRecipe& s = currentSound(kind);
        if (words.size() < 2) fail("usage: voice BASE key=value...");
        NoteEvent n;
        n.patch = basePatch(words[1]);
        for (size_t i = 2; i < words.size(); ++i) {
            auto [k, v] = splitKeyValue(words[i]);
            if (k == "at") { n.start = number(k, v); if (n.start < 0) fail("'at' must not be negative"); }
            else if (!setPatchKey(n.patch, k, v)) fail("unknown key '" + k + "' for voice");
        }
        // Read after the loop, so the keys may stand in any order. Without len the gate is attack
        // plus decay: a=0.01 d=0.2 gives 0.21 s.
        n.freq = n.patch.freq;
        n.gate = n.patch.len ? *n.patch.len : n.patch.attack + n.patch.decay;
        s.notes.push_back(n);
    } else if (kind == "track") {
        // Called for its check alone, so that a track without a sound fails on its own line.
        currentSound(kind);
        if (words.size() < 2) fail("usage: track BASE key=value... | steps...");
        PendingTrack t;
        t.line = line_;
        t.patch = basePatch(words[1]);
        size_t i = 2;
        for (; i < words.size() && words[i] != "|"; ++i) {
            auto [k, v] = splitKeyValue(words[i]);
            if (k == "div") {
                const double d = number(k, v);
                if (d < 1 || d > 16 || d != std::floor(d)) fail("'div' must be a whole number 1..16");
                t.div = static_cast<int>(d);
            } else if (k == "gate") {
                t.gate = number(k, v);
                if (t.gate <= 0 || t.gate > 1) fail("'gate' must be in (0, 1]");
            } else if (!setPatchKey(t.patch, k, v)) fail("unknown key '" + k + "' for track");
        }
        // A track line may end without steps and get them from '|' lines; flushTrack refuses a
        // track that is still empty.
        for (; i < words.size(); ++i)
            if (words[i] != "|") t.tokens.push_back({words[i], line_});
        track_ = std::move(t);
    } else {
        fail("unknown line kind '" + kind + "' (inst, sound, voice, track, |)");
    }
}

std::vector<SoundRecipe> RecipeParser::parse(std::istream& in, const std::string& fileName) {
    file_ = fileName;
    line_ = 0;
    // Starting afresh lets one parser read several inputs; instruments do not carry over.
    sounds_.clear();
    instruments_.clear();
    track_.reset();
    for (std::string text; std::getline(in, text);) {
        ++line_;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        auto words = splitWords(text);
        // Blank and comment lines stop here, so they may stand between a track and its '|' lines
        // without closing it.
        if (!words.empty()) parseLine(words);
    }
    ++line_;
    // The last track has no following line to close it. This must precede the check for empty
    // sounds, which may depend on its notes.
    flushTrack();
    for (const auto& s : sounds_)
        if (s.notes.empty()) fail(s.line, "sound '" + s.name + "' has no voice or track");
    // Without the move a member would be copied; the next parse clears what is left.
    return std::move(sounds_);
}

std::vector<SoundRecipe> RecipeParser::parseFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw RecipeError(path, 0, "cannot open recipe file");
    return parse(in, path);
}

}  // namespace zubo::sfx
