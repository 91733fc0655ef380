/*
 * Turns the arguments of the command into a CommandLine, or into one line of error text. parse()
 * walks the list once, with each option that needs a value taking the argument after it, and stops
 * at the first mistake. Rules that involve several options are checked after the walk, so options
 * may come in any order. Nothing is opened or run here: paths are only stored.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "app/Excerpt.h"

namespace {
// True only if the number fills the whole text: "12x", an empty text, a leading + or space and a
// value too big for T all fail. On failure out may still have changed, as "12x" leaves 12 in it,
// so it must not be used then.
template <typename T>
bool whole(const std::string& text, T& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}
}  // namespace

// Nothing ties this text to parse(): an option added there needs its line here too.
std::string CommandLine::usage() {
    return "usage: zubo [options]\n"
           "  (no options)                 play in a window\n"
           "  --headless --frames N        run N frames without a window or sound, then exit\n"
           "  --frames N                   stop after N frames (also in a window)\n"
           "  --seed S                     fix the random source (a whole number)\n"
           "  --store DIR                  keep the settings file Zubo_config in DIR\n"
           "  --input FILE                 feed recorded events (\"FRAME down|up|move X Y\", \"FRAME deactivate|activate\",\n"
           "                               \"FRAME key escape\"); without --frames, run to 60 frames past the last\n"
           "  --trace FILE                 write one JSON object per frame\n"
           "  --frame-times FILE           write \"FRAME MICROSECONDS\" per frame: its logic, and its drawing in a window\n"
           "  --screenshot FRAME:FILE.png  save what frame FRAME shows (repeatable)\n"
           "  --record FILE                record this window session's events, seed first\n"
           "  --sheet FILE.png             draw every picture of the game on one sheet and exit\n"
           "  --scale N                    screenshots and the sheet at N pixels per unit (1 to 4), as a screen that dense\n"
           "  --help, --version\n";
}

// Reads straight into the member, which a refused value such as 9 also overwrites; that does no
// harm because parse() then drops the whole object.
bool CommandLine::parseScale(const std::string& value, std::string& error) {
    if (whole(value, scale) && scale >= 1 && scale <= 4) return true;
    error = "--scale needs a whole number from 1 to 4, not \"" + value + "\"";
    return false;
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the argument after the option and moves i onto it, so that the loop does not
        // read it as an option next. An empty argument counts as missing, but one that starts with
        // dashes is taken as the value. On false, error is already set.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            int n = 0;
            if (!whole(v, n) || n < 1) {
                error = "--frames needs a whole number of at least 1, not " + Excerpt::quote(v);
                return std::nullopt;
            }
            cl.frames = n;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            uint64_t s = 0;
            // The unsigned type makes the reader refuse a minus sign, so "-1" is an error and does
            // not wrap to a huge seed.
            if (!whole(v, s)) {
                error = "--seed needs a whole number of 0 or more, not " + Excerpt::quote(v);
                return std::nullopt;
            }
            cl.seed = s;
        } else if (a == "--store" || a == "--input" || a == "--trace" || a == "--record" || a == "--sheet" ||
                   a == "--frame-times") {
            if (!value(v)) return std::nullopt;
            // Although value() has moved i on, a still refers to the option, having been bound
            // before. The last case has no test of its own, so an option added to the condition
            // above needs one here, or it would land in frameTimes. Given twice, an option keeps
            // its last value.
            auto& slot = a == "--store"    ? cl.store
                         : a == "--input"  ? cl.input
                         : a == "--trace"  ? cl.trace
                         : a == "--record" ? cl.record
                         : a == "--sheet"  ? cl.sheet
                                           : cl.frameTimes;
            slot = v;
        } else if (a == "--scale") {
            if (!value(v) || !cl.parseScale(v, error)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            // Splits at the first colon, so the path may hold more of them: "60:a:b.png" is frame
            // 60 and path "a:b.png". Both "60:" and ":a.png" are refused.
            const size_t colon = v.find(':');
            int frame = 0;
            if (colon == std::string::npos || !whole(v.substr(0, colon), frame) || frame < 1 || colon + 1 >= v.size()) {
                error = "--screenshot needs FRAME:FILE.png with a frame of at least 1, not " + Excerpt::quote(v);
                return std::nullopt;
            }
            cl.screenshots.push_back({frame, v.substr(colon + 1)});
        } else {
            error = "unknown option " + Excerpt::quote(a) + " (see zubo --help)";
            return std::nullopt;
        }
    }
    // A headless run has no window to close, so something must end it: a frame count, the end of
    // the recorded events, or the sheet, which exits once drawn.
    if (cl.headless && !cl.frames && !cl.sheet && !cl.input) {
        error = "--headless needs --frames N (or --input FILE, which runs to a second past its last event)";
        return std::nullopt;
    }
    // Compares with the default, so an explicit --scale 1 is accepted for a window too.
    if (cl.scale != 1 && !cl.headless && !cl.sheet) {
        error = "--scale is for --headless screenshots and --sheet; a window takes its screen's density";
        return std::nullopt;
    }
    if (cl.headless && cl.record) {
        error = "--record records a window session; replay it with --headless --input";
        return std::nullopt;
    }
    // With --frames 100 a screenshot of frame 100 passes and one of 101 is refused. When only
    // --input sets the length, the last frame is not known here, so nothing is checked.
    if (cl.frames)
        for (const Screenshot& s : cl.screenshots)
            if (s.frame > *cl.frames) {
                error = "--screenshot frame " + std::to_string(s.frame) + " comes after the last frame " + std::to_string(*cl.frames);
                return std::nullopt;
            }
    return cl;
}
