#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/InputScript.h"
#include "Run.h"

namespace fs = std::filesystem;

namespace {
InputScript::Parsed parse(const std::string& text) {
    std::istringstream in(text);
    return InputScript::parse(in, "in.txt");
}

// The state named on frame `frame` of a trace.
std::string stateOn(const std::string& trace, int frame) {
    const size_t at = trace.find("{\"frame\":" + std::to_string(frame) + ",");
    if (at == std::string::npos) return {};
    const size_t name = trace.find("\"state\":\"", at) + 9;
    return trace.substr(name, trace.find('"', name) - name);
}
}  // namespace

TEST(KeyEvents, AKeyLineReadsAndWritesBackTheSame) {
    const auto parsed = parse("# seed 3\n12 key escape\n");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.events.size(), 1u);
    EXPECT_EQ(parsed.events[0].kind, InputEvent::Kind::Key);
    EXPECT_EQ(parsed.events[0].key, Keys::Key::Escape);
    EXPECT_EQ(InputScript::format(parsed.events[0]), "12 key escape");

    for (const char* bad : {"5 key", "5 key enter", "5 key escape now", "5 key 10 10"}) {
        const auto r = parse(std::string("1 down 1 1\n") + bad + "\n");
        EXPECT_EQ(r.error, std::string("in.txt:2: a key event needs one key name: escape: \"") + bad + "\"");
    }
}

// Escape in a replay takes the settings screen back to the menu, on the frame the recording says.
TEST(KeyEvents, EscapeInAReplayLeavesTheSettingsScreen) {
    const std::string d = tempFolder();
    std::ofstream(d + "/in.txt") << "40 down 300 580\n40 up 300 580\n130 key escape\n";
    const auto r = run(std::string(ZUBO_BINARY) + " --headless --frames 220 --seed 2 --store " + d + "/s --input " + d +
                       "/in.txt --trace " + d + "/t.jsonl");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string trace = readFile(d + "/t.jsonl");
    EXPECT_EQ(stateOn(trace, 129), "HeroStateSettings");
    EXPECT_EQ(stateOn(trace, 220), "HeroStateMenu");
    fs::remove_all(d);
}

// Escape held down in a window is one press: the key's repeats do not go back screen after screen.
TEST(KeyEvents, AHeldEscapeInAWindowIsOnePress) {
    if (run("command -v xvfb-run >/dev/null && command -v xdotool >/dev/null").status != 0)
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    const std::string d = tempFolder();
    // The X server repeats a held key about 25 times a second; a second's hold gives a handful of repeats.
    std::ofstream(d + "/hold.sh") << "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " << ZUBO_BINARY << " --frames 300 --store " << d
                                  << "/s --record " << d << "/rec.txt &\n"
                                  << "game=$!\n"
                                  << "window=$(xdotool search --sync --name '^Zubo$' | head -1)\n"
                                  << "xdotool windowfocus --sync \"$window\"; xdotool keydown Escape; sleep 1; xdotool keyup Escape\n"
                                  << "wait $game\n";
    const auto r = run("xvfb-run -a -s '-screen 0 480x800x24' bash " + d + "/hold.sh");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string recording = readFile(d + "/rec.txt");
    size_t presses = 0;
    for (size_t at = recording.find(" key escape"); at != std::string::npos; at = recording.find(" key escape", at + 1)) ++presses;
    EXPECT_EQ(presses, 1u) << recording;
    fs::remove_all(d);
}
