#include "platform/StoreWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Browser.h"

namespace {
bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

void syncFolder(const std::string& file) {
    const size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : file.substr(0, slash);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

// The replacement takes the replaced file's mode, and its owner where we may give it (root may).
void keepModeAndOwner(int fd, const std::string& target) {
    struct stat was {};
    if (::lstat(target.c_str(), &was) != 0 || !S_ISREG(was.st_mode)) return;
    if (::fchown(fd, was.st_uid, was.st_gid) != 0) {
        // Not ours to give: the file becomes ours, as any program's saved file does.
    }
    ::fchmod(fd, was.st_mode & 07777);
}
}  // namespace

bool StoreWriter::replace(const std::string& target, const std::string& text, Sync sync) {
    const std::string temp = target + ".tmp";
    ::unlink(temp.c_str());  // a stale one, or a link planted there: removed, never followed
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    keepModeAndOwner(fd, target);
    bool ok = writeAll(fd, text) && (sync == Sync::Later || ::fsync(fd) == 0);
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), target.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return false;
    }
    if (sync == Sync::ToDisk) syncFolder(target);
    Browser::keepStore();  // in a browser the folder lives in memory
    return true;
}

void StoreWriter::writeOne(std::string text) {
    if (replace(target_, text)) {
        if (failing_) onRecovered_();
        failing_ = false;
        unsaved_.reset();
        return;
    }
    if (!failing_) onFailure_(std::strerror(errno));
    failing_ = true;
    unsaved_ = std::move(text);
}

#ifdef __EMSCRIPTEN__
// The page has one thread, and its folder is in memory: writing at once costs nothing.
StoreWriter::StoreWriter(std::string target, std::function<void(const std::string&)> onFailure, std::function<void()> onRecovered,
                         std::chrono::milliseconds)
    : target_(std::move(target)), onFailure_(std::move(onFailure)), onRecovered_(std::move(onRecovered)) {}
StoreWriter::~StoreWriter() {
    if (unsaved_) writeOne(std::move(*unsaved_));
}
void StoreWriter::submit(std::string text) { writeOne(std::move(text)); }
void StoreWriter::flush() {}
#else
StoreWriter::StoreWriter(std::string target, std::function<void(const std::string&)> onFailure, std::function<void()> onRecovered,
                         std::chrono::milliseconds mergeGap)
    : target_(std::move(target)), onFailure_(std::move(onFailure)), onRecovered_(std::move(onRecovered)), mergeGap_(mergeGap),
      thread_([this] { run(); }) {}

StoreWriter::~StoreWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void StoreWriter::submit(std::string text) {
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(text);
    }
    wake_.notify_all();
}

void StoreWriter::flush() {
    std::unique_lock lock(mutex_);
    flushing_ = true;
    wake_.notify_all();
    idle_.wait(lock, [this] { return !pending_ && !busy_; });
    flushing_ = false;
}

void StoreWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) break;  // stopping with nothing left
        // Let a burst gather unless someone is waiting for the disk.
        wake_.wait_until(lock, lastWrite_ + mergeGap_, [this] { return flushing_ || stopping_; });
        std::string text = std::move(*pending_);
        pending_.reset();
        busy_ = true;
        lock.unlock();
        writeOne(std::move(text));
        lock.lock();
        busy_ = false;
        lastWrite_ = std::chrono::steady_clock::now();
        if (!pending_) idle_.notify_all();
    }
    lock.unlock();
    if (unsaved_) writeOne(std::move(*unsaved_));  // one last try on the way out
    idle_.notify_all();
}
#endif
