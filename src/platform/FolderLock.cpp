#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/StoreWriter.h"

namespace {
// The pid of the game holding the folder, as its note says; only a regular file is read, and never waited on.
[[maybe_unused]] std::string ownerIn(const std::string& note) {
    const int fd = ::open(note.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return "unknown";
    struct stat st {};
    char buf[32] = {};
    const ssize_t n = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::read(fd, buf, sizeof buf - 1) : -1;
    ::close(fd);
    std::string pid = n > 0 ? std::string(buf, size_t(n)) : "";
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos ? "unknown" : pid;
}
}  // namespace

FolderLock::FolderLock(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
#ifdef __EMSCRIPTEN__
    held_ = true;  // each page has its own copy of the folder in memory: there is nobody to exclude
#else
    // The lock is on the folder itself, which clearing out its files does not remove. flock belongs to the
    // open file, so two games in one process exclude each other as well.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error_ = std::strerror(errno);
        return;
    }
    const std::string note = folder + "/Zubo_config.lock";
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK)
            throw InUse("the settings in " + folder + " are in use by another zubo (pid " + ownerIn(note) + ")");
        error_ = std::strerror(why);
        return;
    }
    // The note is replaced, never written through: whatever was planted under its name is left alone.
    if (!StoreWriter::replace(note, std::to_string(::getpid()) + "\n", StoreWriter::Sync::Later)) {
        // The lock holds without the note; a second game would only name the first "unknown".
    }
    fd_ = fd;
    held_ = true;
#endif
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}
