#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "platform/KeyValueStore.h"
#include "platform/StopSignal.h"
#include "Run.h"

namespace {
const std::string zubo = ZUBO_BINARY;

// To the settings screen, the sound switched off, and on again 10 frames later: the second change is still
// waiting to be merged with others when the first has just been written.
void writeTwoSwitches(const std::string& path) {
    std::ofstream(path) << "40 down 260 580\n41 up 260 580\n120 down 180 380\n121 up 180 380\n130 down 180 380\n131 up 180 380\n";
}

std::string soundIn(const std::string& folder) {
    std::map<std::string, std::string> values;
    KeyValueStore::parse(readFile(folder + "/Zubo_config"), values);
    return values.count("soundVolume") ? values["soundVolume"] : "";
}
}  // namespace

// A signal that would end the game ends it at the end of a frame instead: what is waiting to be written
// reaches the file, and the status says which signal stopped it, as a shell expects.
TEST(StopSignal, EveryStoppingSignalKeepsTheLastChangeAndIsTheExitStatus) {
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ, SIGPIPE}) {
        SCOPED_TRACE(strsignal(signal));
        Folder d;
        const std::string store = d.path + "/store", input = d.path + "/in.txt", trace = d.path + "/trace";
        writeTwoSwitches(input);
        ASSERT_EQ(mkfifo(trace.c_str(), 0600), 0);
        const pid_t game = fork();
        ASSERT_GE(game, 0);
        if (game == 0) {
            execl(zubo.c_str(), zubo.c_str(), "--headless", "--frames", "100000000", "--store", store.c_str(), "--input",
                  input.c_str(), "--trace", trace.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // The game can run only a pipe's worth ahead of what is read of its trace: the signal comes a few
        // frames after the second switch, well within the writer's wait for more changes to merge.
        std::ifstream frames(trace);
        std::string line;
        while (std::getline(frames, line) && line.rfind("{\"frame\":131,", 0) != 0) {
        }
        ::kill(game, signal);
        while (std::getline(frames, line)) {
        }
        int status = 0;
        waitpid(game, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_EQ(soundIn(store), "1");
    }
}

// A second signal while the game is ending (Ctrl-C after a kill) does not change what stopped it. Raised
// here, in the test's own process, each is taken before raise returns: their order is certain.
TEST(StopSignal, TheFirstSignalIsTheExitStatus) {
    StopSignal::install();
    ::raise(SIGTERM);
    ::raise(SIGINT);
    EXPECT_TRUE(StopSignal::requested());
    EXPECT_EQ(StopSignal::exitStatus(), 128 + SIGTERM);
}

// An output that can take no more (its reader gone, the file size limit reached) is one line and status 2,
// and the settings are kept.
TEST(StopSignal, AnOutputThatCanTakeNoMoreIsAnErrorAndTheSettingsAreKept) {
    struct Case {
        const char* name;
        std::string command;  // %s: the game's options
        std::string said;
    };
    Folder d;
    const std::string input = d.path + "/in.txt", options = " --headless --frames 100000000 --input " + input + " --store " + d.path;
    writeTwoSwitches(input);
    const Case cases[] = {
        {"a closed pipe", "bash -c '" + zubo + options + "/pipe --trace /dev/stdout | head -c 2000000 >/dev/null; exit ${PIPESTATUS[0]}'",
         "zubo: cannot write the trace \"/dev/stdout\" (its reader has gone)\n"},
        {"the file size limit", "bash -c 'ulimit -f 3000; exec " + zubo + options + "/limit --trace " + d.path + "/trace.jsonl'",
         "zubo: cannot write the trace \"" + d.path + "/trace.jsonl\" (the file size limit is reached)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r = run(c.command);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.said);
    }
    EXPECT_EQ(soundIn(d.path + "/pipe"), "1");
    EXPECT_EQ(soundIn(d.path + "/limit"), "1");
}
