#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace {
[[maybe_unused]] std::string ownerOf(int fd) {
    char buf[32] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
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
    const std::string path = folder + "/Zubo_config.lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error_ = std::strerror(errno);
        return;
    }
    // flock belongs to the open file, so two games in one process exclude each other as well.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        const std::string owner = ownerOf(fd);
        ::close(fd);
        if (why == EWOULDBLOCK)
            throw InUse("the settings in " + folder + " are in use by another zubo (pid " + owner + ")");
        error_ = std::strerror(why);
        return;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != ssize_t(pid.size())) {
        // The lock holds without the pid; a second game would only name it "unknown".
    }
    fd_ = fd;
    held_ = true;
#endif
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}
