/*
 * Encodes a surface into memory through a set of SDL_RWops callbacks, then writes the bytes out
 * with plain system calls. Encoding comes first, so a picture that fails to encode never touches
 * the target path. Either stage reports failure by returning false with the reason in the caller's
 * error string, which is left alone on success.
 */
#include "platform/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {
// A growing memory file for the encoder.
struct Buffer {
    std::vector<unsigned char> bytes;
    // May lie beyond the end after a seek; the next write then fills the gap with zeros.
    size_t at = 0;
};

Buffer& bufferOf(SDL_RWops* rw) { return *static_cast<Buffer*>(rw->hidden.unknown.data1); }

Sint64 bufferSize(SDL_RWops* rw) { return Sint64(bufferOf(rw).bytes.size()); }

Sint64 bufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    Buffer& b = bufferOf(rw);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(b.at) : Sint64(b.bytes.size());
    if (base + offset < 0) return -1;
    b.at = size_t(base + offset);
    return Sint64(b.at);
}

size_t bufferWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    Buffer& b = bufferOf(rw);
    const size_t n = size * count;
    if (b.bytes.size() < b.at + n) b.bytes.resize(b.at + n);
    std::memcpy(b.bytes.data() + b.at, data, n);
    b.at += n;
    return count;
}

size_t bufferRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int bufferClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

bool encode(SDL_Surface* surface, Buffer& out, std::string& error) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    rw->size = bufferSize;
    rw->seek = bufferSeek;
    rw->read = bufferRead;
    rw->write = bufferWrite;
    rw->close = bufferClose;
    rw->hidden.unknown.data1 = &out;
    // The 1 asks SDL_image to close rw, which ends in bufferClose; the buffer itself stays the
    // caller's.
    if (IMG_SavePNG_RW(surface, rw, 1) == 0) return true;
    error = IMG_GetError();
    return false;
}

bool writeAll(int fd, const std::vector<unsigned char>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so one is chosen for save() to report.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += size_t(n);
    }
    return true;
}
}  // namespace

bool PngWriter::save(SDL_Surface* surface, const std::string& path, std::string& error) {
    Buffer png;
    if (!encode(surface, png, error)) return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    bool ok = writeAll(fd, png.bytes);
    // Taken before close and unlink can overwrite errno; it is used only when the write failed.
    int why = errno;
    // Closing can report a delayed write error, but an earlier failure keeps its own reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = errno;
    }
    if (ok) return true;
    error = std::strerror(why);
    if (regular) ::unlink(path.c_str());  // a device such as /dev/full is only written to, never removed
    return false;
}
