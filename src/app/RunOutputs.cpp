/*
 * Manages a run's output files in stages: the constructor lists the streams without opening them,
 * check compares every output with the files to be kept, open truncates the streams and connects
 * them to the session, and finish flushes them. failure can be asked at any point between. The
 * session gets pointers to the files inside streams_, so this object must outlive the session's
 * writing and the list must not change after open. The command line is held by reference and must
 * last as long.
 */
#include "app/RunOutputs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "app/GameSession.h"
#include "platform/StopSignal.h"

namespace fs = std::filesystem;

namespace {
std::string inQuotes(const std::string& path) { return "\"" + path + "\""; }

// Names the file `path` is, so that two names of one file compare equal: its device and inode when it is
// a regular file, its resolved path when it does not exist yet. Devices, pipes and terminals may be shared.
std::string fileIdentity(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link and its target count as one file. An empty result
    // means that the path is not compared.
    if (::stat(path.c_str(), &st) == 0)
        return S_ISREG(st.st_mode) ? "inode " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) : "";
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? "" : "path " + resolved.string();
}
}  // namespace

RunOutputs::RunOutputs(const CommandLine& cl) : cl_(cl) {
    if (cl.frameTimes) streams_.push_back({Role::FrameTimes, "the frame times", *cl.frameTimes, {}});
    if (cl.trace) streams_.push_back({Role::Trace, "the trace", *cl.trace, {}});
    if (cl.record) streams_.push_back({Role::Recording, "the recording", *cl.record, {}});
}

bool RunOutputs::writable(const std::string& path) {
    std::error_code ec;
    if (fs::exists(path, ec)) return !fs::is_directory(path, ec) && ::access(path.c_str(), W_OK) == 0;
    // A new file needs a folder that can be written; a bare file name has no parent part and
    // belongs to the current folder.
    fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) parent = ".";
    return fs::is_directory(parent, ec) && ::access(parent.c_str(), W_OK) == 0;
}

std::string RunOutputs::check(const std::string& storeFolder) const {
    std::vector<std::pair<std::string, std::string>> outputs;  // what, path
    for (const Stream& s : streams_) outputs.emplace_back(s.what, s.path);
    for (const auto& shot : cl_.screenshots) outputs.emplace_back("the screenshot", shot.path);

    std::map<std::string, std::string> taken;  // identity → what it is, said in an error
    const auto take = [&](const std::string& path, const std::string& what) {
        // emplace keeps the first description when one file is met twice.
        if (const std::string id = fileIdentity(path); !id.empty()) taken.emplace(id, what + " " + inQuotes(path));
    };
    if (cl_.input) take(*cl_.input, "the input file");
    if (!storeFolder.empty()) {
        take(storeFolder + "/Zubo_config", "the settings file");
        take(storeFolder + "/Zubo_config.tmp", "the settings file's next copy");
        take(storeFolder + "/Zubo_config.lock", "the settings folder's lock");
    }
    // Each output joins the taken files only after its own test, so a clash is told of the later
    // one: with trace and recording both a.txt, the recording is said to overwrite the trace.
    for (const auto& [what, path] : outputs) {
        if (!writable(path)) return "cannot write " + what + " " + inQuotes(path);
        const std::string id = fileIdentity(path);
        if (id.empty()) continue;
        if (const auto it = taken.find(id); it != taken.end())
            return what + " " + inQuotes(path) + " would overwrite " + it->second + "; choose another file";
        taken.emplace(id, what + " " + inQuotes(path));
    }
    return "";
}

std::string RunOutputs::open(uint64_t seed, GameSession& session) {
    // All files are opened before any is handed over, so a failure here leaves the session with
    // none of them.
    for (Stream& s : streams_) {
        s.file.open(s.path, std::ios::binary | std::ios::trunc);
        if (!s.file) return "cannot write " + s.what + " " + inQuotes(s.path);
    }
    for (Stream& s : streams_) {
        switch (s.role) {
            case Role::FrameTimes: session.setFrameTimes(&s.file); break;
            case Role::Trace: session.setTrace(&s.file); break;
            case Role::Recording:
                // The header goes in before the session has the stream, so that no event can come
                // ahead of it.
                s.file << InputScript::header(seed, session.startingSettings());
                session.setRecording(&s.file);
                break;
        }
    }
    return "";
}

std::string RunOutputs::failure() const {
    for (const Stream& s : streams_) {
        // The fail state of a stream stays set after a bad write, so an error is still found some
        // frames later.
        if (!s.file.fail()) continue;
        const std::string cause = StopSignal::outputCause();
        return "cannot write " + s.what + " " + inQuotes(s.path) + (cause.empty() ? "" : " (" + cause + ")");
    }
    return "";
}

std::string RunOutputs::finish(GameSession& session) {
    // The last frame's time has to enter its stream before the flush. Buffered text may fail only
    // when flushed, so failure is asked last.
    session.flushFrameTime();
    for (Stream& s : streams_) s.file.flush();
    return failure();
}
