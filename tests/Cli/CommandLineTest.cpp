/*
 * Runs the built program as a separate process and judges it from outside: by its exit status, its
 * error output and the files it leaves behind. The commands are shell lines, so tests can set
 * environment variables, redirect output or limit file sizes. In these tests status 0 means the
 * run went through and 2 that it was refused or had to stop, with the reason in the error text.
 * Runs that are compared get a store folder each, so that nothing saved by one can reach the
 * other. Only the quoting test calls the program's code directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/Excerpt.h"
#include "Run.h"

namespace fs = std::filesystem;

namespace {
const std::string zubo = ZUBO_BINARY;


}  // namespace

TEST(CommandLine, HeadlessRunWritesOneTraceLinePerFrameAndAScreenshot) {
    Folder d;
    const auto r = run(zubo + " --headless --frames 120 --seed 1 --store " + d.path + " --trace " + d.path +
                       "/t.jsonl --screenshot 60:" + d.path + "/s.png");
    // Stops the test here, since the checks below would only repeat the failure in a less clear
    // way.
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string trace = readFile(d.path + "/t.jsonl");
    EXPECT_EQ(countLines(trace), 120);
    // rfind with position 0 only matches at the very start, so this is a prefix test: frames are
    // numbered from 1, not 0.
    EXPECT_EQ(trace.rfind("{\"frame\":1,", 0), 0u);
    EXPECT_NE(trace.find("{\"frame\":120,"), std::string::npos);
    // Only the first line is searched below, so a value that appears in a later frame cannot
    // satisfy a check on the starting state.
    const std::string first = trace.substr(0, trace.find('\n'));
    // The fragments are matched as text, so spacing, key order inside the hero object and the form
    // of numbers (0.0 for the bar) are part of what is tested.
    for (const char* field : {"\"state\":\"HeroStateMenu\"", "\"stateValue\":1", "\"isPlay\":false", "\"level\":1",
                              "\"progressPoints\":0", "\"coins\":0", "\"levelCounter\":0",
                              "\"hero\":{\"x\":1,\"y\":12,\"visible\":true,\"faceSet\":0,\"emotion\":0}", "\"bar\":0.0",
                              "\"labels\":[", "\"events\":["})
        EXPECT_NE(first.find(field), std::string::npos) << field;
    const size_t cells = first.find("\"cells\":[");
    ASSERT_NE(cells, std::string::npos);
    // Cuts from the key up to the first closing bracket. This works because each row is one quoted
    // string, with no bracket of its own inside.
    const std::string grid = first.substr(cells, first.find(']', cells) - cells);
    EXPECT_EQ(std::count(grid.begin(), grid.end(), '"'), 2 + 16 * 2);  // the key and 16 rows
    EXPECT_EQ(std::count(grid.begin(), grid.end(), ','), 16 * 8 + 15);  // 9 cells a row
    const std::string png = readFile(d.path + "/s.png");
    // The size fields read below end at byte 23, so a shorter file must stop the test before they
    // are indexed.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // PNG stores numbers with the high byte first. Each char goes through uint8_t because a signed
    // char of 0x80 or more would otherwise spread its sign into the upper bits.
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
               (uint32_t(uint8_t(png[at + 2])) << 8) | uint8_t(png[at + 3]);
    };
    // The width sits at byte 16, after the 8-byte signature and the length and type of the first
    // chunk, and the height follows at 20.
    EXPECT_EQ(be32(16), 360u);
    EXPECT_EQ(be32(20), 640u);
}

// Screenshots and the sheet are opaque RGB pictures, as large as --scale makes them.
TEST(CommandLine, ScreenshotsAndTheSheetAreOpaqueAtTheirScale) {
    Folder d;
    struct Size {
        uint32_t width, height;
    };
    // `option` names the picture's file, given after it.
    auto picture = [&](const std::string& option, const std::string& file) -> Size {
        // The file path is glued straight onto the option text, so the option has to end in a
        // space or in the colon of FRAME:FILE.
        const auto r = run(zubo + " --seed 1 --store " + d.path + " " + option + d.path + "/" + file);
        EXPECT_EQ(r.status, 0) << option << ": " << r.err;
        const std::string png = readFile(d.path + "/" + file);
        // Byte 25 is read below. A zero size makes the caller's checks fail, and an ASSERT cannot
        // be used here because it needs a function returning void.
        if (png.size() < 26) return {0, 0};
        auto be32 = [&](size_t at) {
            return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
                   (uint32_t(uint8_t(png[at + 2])) << 8) | uint8_t(png[at + 3]);
        };
        EXPECT_EQ(png[25], 2) << file << ": colour type RGB, no alpha channel";
        return {be32(16), be32(20)};
    };
    for (int scale : {1, 3, 4}) {  // 4: the densest the help promises
        const Size s = picture("--headless --frames 30 --scale " + std::to_string(scale) + " --screenshot 30:", "s.png");
        // A picture at scale 3, for example, has to be 1080 by 1920.
        EXPECT_EQ(s.width, 360u * scale);
        EXPECT_EQ(s.height, 640u * scale);
    }
    const Size one = picture("--sheet ", "sheet1.png"), two = picture("--scale 2 --sheet ", "sheet2.png");
    // Without this, two failed pictures of size 0 would pass the doubling checks, as 0 is twice 0.
    EXPECT_GT(one.width, 0u);
    EXPECT_EQ(two.width, one.width * 2);
    EXPECT_EQ(two.height, one.height * 2);
}

TEST(CommandLine, TheSameSeedAndInputGiveTheSameTrace) {
    Folder d;
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the program reads it. The last press has no matching release, so the run ends with it still
    // held.
    std::ofstream(d.path + "/in.txt") << "# a tap on the play arrow, then Sleep disturbed\n"
                                         "40 down 180 320\n41 up 180 320\n"
                                         "120 down 20 20\n121 up 20 20\n200 deactivate\n230 activate\n"
                                         "300 down 50 600 # and another\n";
    std::string traces[2];
    for (int i = 0; i < 2; ++i) {
        // A store per run: with a shared one, the second run could start from what the first had
        // saved, and the traces could differ for that reason alone.
        const std::string store = d.path + "/s" + std::to_string(i);
        const auto r = run(zubo + " --headless --frames 400 --seed 7 --store " + store + " --input " + d.path +
                           "/in.txt --trace " + d.path + "/t" + std::to_string(i));
        ASSERT_EQ(r.status, 0) << r.err;
        traces[i] = readFile(d.path + "/t" + std::to_string(i));
    }
    // Two empty traces would be equal as well, so the comparison only counts once there is
    // something in them.
    EXPECT_FALSE(traces[0].empty());
    EXPECT_EQ(traces[0], traces[1]);
}

TEST(CommandLine, BadInputGivesOneLineAndStatusTwo) {
    Folder d;
    // Each file breaks one rule: an unknown word, a frame number that goes backwards, a seed or
    // version that is not a number, a version that is too high or too low, a store setting without
    // a value, a number too many. long.txt also carries a terminal control sequence and 100000
    // digits to test how the line is quoted.
    std::ofstream(d.path + "/bad.txt") << "1 down 10 10\n2 dwn 3 4\n";
    std::ofstream(d.path + "/order.txt") << "5 down 10 10\n2 up 3 4\n";
    std::ofstream(d.path + "/seed.txt") << "# seed twelve\n40 down 180 320\n";
    std::ofstream(d.path + "/newer.txt") << "# seed 1\n# version 99\n40 down 180 320\n";
    std::ofstream(d.path + "/older.txt") << "# version 0\n40 down 180 320\n";
    std::ofstream(d.path + "/version.txt") << "# seed 1\n# version one\n";
    std::ofstream(d.path + "/setting.txt") << "# seed 1\n# version 1\n# store gamePoints\n";
    // This recording is well formed. It is refused because it brings store values of its own while
    // the loop below passes --store.
    std::ofstream(d.path + "/own.txt") << "# seed 1\n# version 1\n# store gamePoints=4\n40 down 180 320\n";
    std::ofstream(d.path + "/long.txt") << "3 down \x1b[2J" << std::string(100000, '9') << "\n";
    std::ofstream(d.path + "/extra.txt") << "1 down 10 10\n4 up 10 10 10\n";
    fs::create_directory(d.path + "/folder");
    struct Case {
        // The text that has to appear in the error. For recordings it is mostly the file and line,
        // counted from 1 with the # lines included, so a wrong version on the second line is
        // reported as newer.txt:2.
        std::string args, mention;
    };
    const Case cases[] = {
        {"--bogus", "--bogus"},
        {"--headless", "--frames"},
        {"--headless --frames 0", "--frames"},
        {"--headless --frames ten", "ten"},
        {"--headless --frames 5 --seed -3", "--seed"},
        {"--headless --frames 5 --screenshot 9:x.png", "after the last frame"},
        {"--headless --frames 5 --screenshot nine.png", "FRAME:FILE"},
        {"--headless --frames 5 --input " + d.path + "/bad.txt", "bad.txt:2"},
        {"--headless --frames 5 --input " + d.path + "/order.txt", "order.txt:2"},
        {"--headless --frames 5 --input " + d.path + "/extra.txt", "extra.txt:2"},
        {"--headless --frames 5 --input " + d.path + "/none.txt", "none.txt"},
        {"--headless --frames 5 --trace /nonexistent/dir/t.jsonl", "/nonexistent/dir/t.jsonl"},
        {"--headless --frames 5 --screenshot 2:/nonexistent/s.png", "/nonexistent/s.png"},
        {"--headless --frames 5 --record r.txt", "--record"},
        {"--trace", "needs a value"},
        {"--headless --frames 5 --input " + d.path + "/folder", "is a folder"},
        {"--headless --frames 5 --input " + d.path + "/seed.txt", "seed.txt:1"},
        {"--headless --frames 5 --input " + d.path + "/newer.txt", "newer.txt:2: recorded by a newer build"},
        {"--headless --frames 5 --input " + d.path + "/older.txt", "older.txt:1: recorded by an older build"},
        {"--headless --frames 5 --input " + d.path + "/version.txt", "version.txt:2"},
        {"--headless --frames 5 --input " + d.path + "/setting.txt", "setting.txt:3"},
        {"--headless --frames 5 --input " + d.path + "/own.txt", "--store is for play"},
        {"--headless --frames 5 --input " + d.path + "/long.txt", "\"3 down \\x1b[2J999"},
        {"--sheet /dev/full", "/dev/full"},
        {"--headless --frames 5 --scale 5", "--scale"},
        {"--headless --frames 5 --scale x2", "x2"},
        {"--scale 2", "--scale is for"},
    };
    for (const Case& c : cases) {
        // The store option goes before the case's arguments, so that a lone --trace stays last and
        // really has no value after it.
        const auto r = run(zubo + " --store " + d.path + "/store " + c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        // One line for each mistake, so neither a usage text nor a second message may follow.
        EXPECT_EQ(countLines(r.err), 1) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.mention), std::string::npos) << c.args << ": " << r.err;
        EXPECT_LT(r.err.size(), 300u) << c.args;  // a bad line is quoted in part, never whole
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << c.args;
    }
    // The faulty line itself is shown in quotes, not just its position.
    const auto quoted = run(zubo + " --headless --frames 5 --input " + d.path + "/bad.txt");
    EXPECT_NE(quoted.err.find("\"2 dwn 3 4\""), std::string::npos) << quoted.err;
    EXPECT_FALSE(fs::exists(d.path + "/store"));  // nothing ran
}

TEST(CommandLine, APictureThatCannotBeWrittenWholeIsRemovedAndTheGameStops) {
    Folder d;
    // A file size limit makes the write fail half way, as a full disk would.
    for (const std::string& args : {" --headless --frames 5 --screenshot 5:" + d.path + "/s.png", " --sheet " + d.path + "/s.png"}) {
        // With the signal ignored, a write past the limit returns an error instead of killing the
        // process, and an ignored signal stays ignored across exec. The exec also makes the status
        // seen here the program's own.
        const auto r = run("trap '' XFSZ; ulimit -f 8; exec " + zubo + " --store " + d.path + "/store" + args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("s.png"), std::string::npos) << r.err;
        // A truncated picture left behind could pass for a good one.
        EXPECT_FALSE(fs::exists(d.path + "/s.png")) << args;
    }
    // /dev/full can be opened but refuses every write for lack of space, so this reaches the write
    // error and not the open error.
    const auto full = run(zubo + " --headless --frames 5 --store " + d.path + "/store --screenshot 5:/dev/full");
    EXPECT_EQ(full.status, 2);
    // Compared whole, so the system's reason must be in the message and nothing may come after it.
    EXPECT_EQ(full.err, "zubo: cannot write the screenshot \"/dev/full\": No space left on device\n");
}

TEST(CommandLine, EveryScreenshotOfOneFrameIsWritten) {
    Folder d;
    const auto r = run(zubo + " --headless --frames 3 --store " + d.path + "/store --screenshot 3:" + d.path + "/a.png --screenshot 3:" +
                       d.path + "/b.png");
    ASSERT_EQ(r.status, 0) << r.err;
    // Checked first because two empty files would also be equal.
    EXPECT_FALSE(readFile(d.path + "/a.png").empty());
    EXPECT_EQ(readFile(d.path + "/a.png"), readFile(d.path + "/b.png"));
}

TEST(CommandLine, AMissingPictureIsNamedBeforeAnyFrame) {
    Folder d;
    // Works on a copy, since the next step deletes a picture and the real assets must stay as they
    // are for other tests.
    fs::copy(ZUBO_ASSET_DIR, d.path + "/assets", fs::copy_options::recursive);
    fs::remove(d.path + "/assets/gfx/gfx_pixelGlow.svg");
    // Setting the variable in front of the command changes the asset folder for this one run only.
    const auto r = run("ZUBO_ASSETS=" + d.path + "/assets " + zubo + " --headless --frames 5 --store " + d.path +
                       "/store --trace " + d.path + "/t.jsonl");
    EXPECT_EQ(r.status, 2);
    // The exact text matters: it gives the symbol, the path tried and the folders searched, which
    // is what a user needs to put the file back.
    EXPECT_EQ(r.err, "zubo: missing asset symbol \"gfx_pixelGlow\" (looked in " + d.path + "/assets/gfx/gfx_pixelGlow.svg); asset folders searched: " + d.path + "/assets (used)\n");
    // No trace line at all shows that the gap was noticed at startup and not when the picture was
    // first drawn.
    EXPECT_EQ(readFile(d.path + "/t.jsonl"), "");
}

TEST(CommandLine, BrokenAssetsAreNamedAndStopTheGame) {
    struct Case {
        const char* file;  // under the asset folder
        const char* content;  // nullptr: removed
        const char* mention;
    };
    // Covers files that are gone and files that are there but unreadable as what they should be.
    // In the last case one numbered picture is removed, and the error has to name the symbol of
    // its folder.
    const Case cases[] = {
        {"fnt_gameFont.ttf", nullptr, "missing asset symbol \"fnt_gameFont\""},
        {"fnt_gameFont.ttf", "not a font", "fnt_gameFont.ttf"},
        {"gfx/gfx_oldTV.svg", "<svg>no bounds</svg>", "gfx_oldTV.svg"},
        {"sfx/sfx_yes.wav", nullptr, "missing asset symbol \"sfx_yes\""},
        {"gfx/gfx_HintTouch/001.svg", nullptr, "missing asset symbol \"gfx_HintTouch\""},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that every run sees exactly one broken asset and the
        // damage of earlier cases does not add up.
        Folder d;
        fs::copy(ZUBO_ASSET_DIR, d.path + "/assets", fs::copy_options::recursive);
        // Opening the stream empties the existing file first, so the given content replaces the
        // asset entirely.
        if (c.content)
            std::ofstream(d.path + "/assets/" + c.file) << c.content;
        else
            fs::remove(d.path + "/assets/" + c.file);
        const auto r = run("ZUBO_ASSETS=" + d.path + "/assets " + zubo + " --headless --frames 5 --store " + d.path + "/store");
        EXPECT_EQ(r.status, 2) << c.file;
        EXPECT_EQ(countLines(r.err), 1) << c.file << ": " << r.err;
        EXPECT_NE(r.err.find(c.mention), std::string::npos) << c.file << ": " << r.err;
    }
}

TEST(CommandLine, AnUnwritableStoreFolderIsToldOnceAndTheGameRuns) {
    Folder d;
    // A folder cannot be made below a regular file, whatever rights the user has, so this also
    // fails for root, which a read-only folder would not.
    std::ofstream(d.path + "/file") << "a file where the folder should be";
    std::ofstream(d.path + "/in.txt") << "40 down 20 620\n41 up 20 620\n";  // to the shop: a few writes
    const auto r = run(zubo + " --headless --frames 200 --store " + d.path + "/file/store --input " + d.path + "/in.txt");
    // Unlike a trace or screenshot that cannot be written, a store that cannot be kept does not
    // end the run.
    EXPECT_EQ(r.status, 0);
    // Several writes fail during the run, but the warning must not be repeated for each.
    EXPECT_EQ(countLines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("will not be kept"), std::string::npos) << r.err;
}

TEST(CommandLine, HelpAndVersion) {
    EXPECT_EQ(run(zubo + " --help >/dev/null").status, 0);
    Folder d;
    // Output goes through a file so that the next line can compare it in full, line end included.
    EXPECT_EQ(run(zubo + " --version > " + d.path + "/v").status, 0);
    EXPECT_EQ(readFile(d.path + "/v"), "zubo v0.0.1\n");
}

// What an error line quotes of a bad input can go to any terminal: control bytes, DEL, the quote and the
// backslash are written as escapes, other bytes (UTF-8 too) as they are, and a long text is cut at 80
// characters with the number of bytes left out.
TEST(CommandLine, QuotesAreSafeForATerminalAndCutToEightyCharacters) {
    const std::string eighty(80, 'x');
    struct Case {
        std::string text, quoted;
    };
    // The limit counts characters of the input, not of the quoted result: 79 x's and one ESC make
    // 80, so the four-character escape is still written whole and only the two z's are left out.
    const Case cases[] = {
        {"3 down 1 2", "\"3 down 1 2\""},
        {"a\x1b[2Jb", "\"a\\x1b[2Jb\""},
        {"del\x7f", "\"del\\x7f\""},
        {std::string("\0\x1f ~", 4), "\"\\x00\\x1f ~\""},  // the ends of the control range, and the printable range
        {"tab\there\r", "\"tab\\x09here\\x0d\""},
        {"say \"hi\" \\ bye", "\"say \\x22hi\\x22 \\x5c bye\""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
        {eighty, "\"" + eighty + "\""},
        {eighty + "y", "\"" + eighty + "\" (1 more bytes)"},
        {eighty + std::string(100000, '9'), "\"" + eighty + "\" (100000 more bytes)"},
        {std::string(79, 'x') + "\x1b" + "zz", "\"" + std::string(79, 'x') + "\\x1b\" (2 more bytes)"},
    };
    // Shows just the start of the text on failure, as one case is over 100000 characters long.
    for (const Case& c : cases) EXPECT_EQ(Excerpt::quote(c.text), c.quoted) << c.text.substr(0, 20);
}

// The edges of what the help promises: a frame's screenshot needs a file, the last frame may have one, and
// a recording may start with the seed 0.
TEST(CommandLine, OptionsAtTheEdgesOfWhatTheHelpPromises) {
    Folder d;
    struct Case {
        std::string args;
        int status;
    };
    std::ofstream(d.path + "/seed0.txt") << "# seed 0\n40 down 180 320\n41 up 180 320\n";
    // Frames count from 1, so a screenshot of frame 0 is refused, as is one with the frame or the
    // file left empty. The last case gives no --frames and takes its length from the recording.
    const Case cases[] = {
        {"--headless --frames 5 --screenshot 5:", 2},
        {"--headless --frames 5 --screenshot 0:" + d.path + "/s.png", 2},
        {"--headless --frames 5 --screenshot :" + d.path + "/s.png", 2},
        {"--headless --frames 5 --screenshot 5:" + d.path + "/s.png", 0},
        {"--headless --frames 1", 0},
        {"--headless --frames 5 --scale 0", 2},
        {"--headless --input " + d.path + "/seed0.txt --trace " + d.path + "/seed0.jsonl", 0},
    };
    for (const Case& c : cases) {
        // The index of the case names its store. This needs the loop to go by reference, because
        // the address of a copy would not lie within the array.
        const std::string store = d.path + "/store" + std::to_string(&c - cases);
        const auto r = run(zubo + " --store " + store + " " + c.args);
        EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
        // A run that succeeds must print no errors or warnings at all.
        EXPECT_EQ(countLines(r.err), c.status ? 1 : 0) << c.args << ": " << r.err;
        if (c.status) {
            EXPECT_FALSE(fs::exists(store)) << c.args << ": refused before anything ran";
        }
    }
    // The recording's last event is at frame 41 and its replay runs 60 frames more, hence 101
    // here. The name store2 also belongs to the third case, which was refused without creating it,
    // so this run still starts with a new store.
    const auto seeded = run(zubo + " --headless --frames 101 --seed 0 --store " + d.path + "/store2 --input " + d.path +
                            "/seed0.txt --trace " + d.path + "/given.jsonl");
    ASSERT_EQ(seeded.status, 0) << seeded.err;
    // A seed of 0 read from the recording must play out just like the same seed given as an
    // option.
    EXPECT_EQ(readFile(d.path + "/seed0.jsonl"), readFile(d.path + "/given.jsonl"));
}

// A recording that went through an editor or a mail client with CR LF line ends is the same recording.
TEST(CommandLine, ARecordingWithCarriageReturnsReplaysToTheSameTrace) {
    Folder d;
    // Carriage returns will land after a header, after plain numbers, after words without numbers
    // and after a trailing comment, so each kind of line is tried.
    const std::string lf = "# seed 3\n40 down 180 320\n41 up 180 320\n120 down 20 20 # a comment\n121 up 20 20\n200 deactivate\n230 activate\n";
    std::string crlf;
    // The conversion is done here by hand, so both files hold the same events and differ only in
    // their line ends.
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::ofstream(d.path + "/lf.txt") << lf;
    std::ofstream(d.path + "/crlf.txt") << crlf;
    for (const char* name : {"lf", "crlf"}) {
        const auto r = run(zubo + " --headless --store " + d.path + "/" + name + "-store --input " + d.path + "/" + name + ".txt --trace " +
                           d.path + "/" + name + ".jsonl");
        ASSERT_EQ(r.status, 0) << name << ": " << r.err;
    }
    const std::string trace = readFile(d.path + "/lf.jsonl");
    // The last event is at frame 230, and 60 more frames follow it. Checking the count first also
    // makes sure that the two traces compared next are not both empty.
    EXPECT_EQ(countLines(trace), 290);
    EXPECT_EQ(readFile(d.path + "/crlf.jsonl"), trace);
}
