/*
 * Reads a recording into events and writes events back as text. parse takes the header lines
 * first, then one event per line, and stops at the first line it cannot accept, with the reason in
 * error. header and format produce the forms that parse reads, and coordinates pass through
 * NumberText both ways. Accepted events come out in frame order, which GameSession relies on when
 * it plays them.
 */
#include "app/InputScript.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "app/Excerpt.h"
#include "engine/NumberText.h"

namespace {

// The whole text must be used up: 12x, an empty word and a leading space are refused, and a value
// too large for the type fails through the error code.
bool readInt(const std::string& text, long long& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// When the text is no number, out keeps its former value.
bool readNumber(const std::string& text, double& out) {
    const auto value = NumberText::parse(text);
    if (value) out = *value;
    return value.has_value();
}

std::optional<InputEvent::Kind> kindOf(const std::string& word) {
    if (word == "down") return InputEvent::Kind::Down;
    if (word == "up") return InputEvent::Kind::Up;
    if (word == "move") return InputEvent::Kind::Move;
    if (word == "deactivate") return InputEvent::Kind::Deactivate;
    if (word == "activate") return InputEvent::Kind::Activate;
    if (word == "key") return InputEvent::Kind::Key;
    return std::nullopt;
}

std::optional<Keys::Key> keyNamed(const std::string& name) {
    if (name == "escape") return Keys::Key::Escape;
    return std::nullopt;
}

std::string nameOf(Keys::Key key) {
    switch (key) {
        case Keys::Key::Escape: return "escape";
    }
    return "escape";
}

bool isPointer(InputEvent::Kind k) {
    return k == InputEvent::Kind::Down || k == InputEvent::Kind::Up || k == InputEvent::Kind::Move;
}

}  // namespace

InputScript::Parsed InputScript::parse(std::istream& in, const std::string& name) {
    Parsed result;
    std::string line;
    int lineNumber = 0;
    bool inHeader = true;
    // Frames count from 1, so the first event meets the order test at any valid frame.
    int lastFrame = 1;
    while (std::getline(in, line)) {
        ++lineNumber;
        // getline leaves the carriage return of a CRLF line ending in place, and it would
        // otherwise become part of a setting's value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Fills in the shared result and returns it, so what was read before the bad line is still
        // there; a caller has to look at error before using the events.
        auto fail = [&](const std::string& why) {
            result.error = name + ":" + std::to_string(lineNumber) + ": " + why + ": " + Excerpt::quote(line);
            return result;
        };
        // The header: "# seed" first, then "# version", then "# store" lines; anything else ends it.
        if (inHeader && lineNumber == 1 && line.starts_with("# seed ")) {
            long long seed = 0;
            if (!readInt(line.substr(7), seed) || seed < 0) return fail("the seed must be a whole number of 0 or more");
            result.seed = uint64_t(seed);
            continue;
        }
        // The test leaves out the space after the word, so that a bare or misspelt version line is
        // refused instead of passing as a comment. The line may come first when there is no seed
        // line.
        if (inHeader && !result.settings && lineNumber <= 2 && line.starts_with("# version")) {
            long long version = 0;
            if (!line.starts_with("# version ") || !readInt(line.substr(10), version))
                return fail("the version must be a whole number");
            if (version != kVersion)
                return fail(std::string("recorded by ") + (version < kVersion ? "an older" : "a newer") +
                            " build of Zubo, which plays differently (version " + std::to_string(version) +
                            "; this build plays version " + std::to_string(kVersion) + ")");
            // Makes the settings present though still empty, which tells a session that started
            // with none from a recording that does not say. It also lets the store lines follow.
            result.settings.emplace();
            continue;
        }
        if (inHeader && result.settings && line.starts_with("# store")) {
            // Only the first equals sign divides, so a value may hold more of them: "# store
            // a=b=c" gives key a and value b=c. A sign at position 8, right after the prefix,
            // would mean an empty key.
            const size_t eq = line.find('=');
            if (!line.starts_with("# store ") || eq == std::string::npos || eq == 8)
                return fail("a setting is written \"# store KEY=VALUE\"");
            (*result.settings)[line.substr(8, eq - 8)] = line.substr(eq + 1);
            continue;
        }
        // Even a blank line gets here, and from then on a line such as "# store a=b" is an
        // ordinary comment.
        inHeader = false;
        // Without a # find returns npos, and substr then takes the whole line.
        const std::string content = line.substr(0, line.find('#'));
        std::istringstream words(content);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;

        long long frame = 0;
        // The upper limit also keeps the frame within an int for the cast below.
        if (!readInt(w[0], frame) || frame < 1 || frame > 1000000000) return fail("the frame must be a whole number from 1");
        // Equal frames are accepted, so several events can share one frame and keep their order in
        // the text.
        if (frame < lastFrame) return fail("events must be in frame order");
        const auto kind = w.size() >= 2 ? kindOf(w[1]) : std::nullopt;
        if (!kind) return fail("expected down, up, move, deactivate, activate or key after the frame");
        InputEvent event;
        event.frame = int(frame);
        event.kind = *kind;
        // The word counts are exact in each branch, so a stray extra word is an error and is not
        // dropped unseen.
        if (isPointer(*kind)) {
            if (w.size() != 4 || !readNumber(w[2], event.x) || !readNumber(w[3], event.y))
                return fail("a pointer event needs two numbers, X and Y");
        } else if (*kind == InputEvent::Kind::Key) {
            const auto key = w.size() == 3 ? keyNamed(w[2]) : std::nullopt;
            if (!key) return fail("a key event needs one key name: escape");
            event.key = *key;
        } else if (w.size() != 2) {
            return fail("this event takes no numbers");
        }
        lastFrame = event.frame;
        result.events.push_back(event);
    }
    return result;
}

std::string InputScript::header(uint64_t seed, const Settings& settings) {
    std::string text = "# seed " + std::to_string(seed) + "\n# version " + std::to_string(kVersion) + "\n";
    // The map is sorted by key, so equal settings give the same header text.
    for (const auto& [key, value] : settings) text += "# store " + key + "=" + value + "\n";
    return text;
}

std::string InputScript::number(double value) { return NumberText::format(value); }

std::string InputScript::format(const InputEvent& e) {
    const std::string frame = std::to_string(e.frame);
    switch (e.kind) {
        case InputEvent::Kind::Down: return frame + " down " + number(e.x) + " " + number(e.y);
        case InputEvent::Kind::Up: return frame + " up " + number(e.x) + " " + number(e.y);
        case InputEvent::Kind::Move: return frame + " move " + number(e.x) + " " + number(e.y);
        case InputEvent::Kind::Deactivate: return frame + " deactivate";
        case InputEvent::Kind::Activate: return frame + " activate";
        case InputEvent::Kind::Key: return frame + " key " + nameOf(e.key);
    }
    return frame;
}
