/*
 * Reads a small text file into a map, serves reads and changes from that map, and hands snapshots
 * of the whole file to a StoreWriter. The constructor takes the folder lock, resolves the target,
 * loads, and creates the writer only if persistent_ is still true, so a failure on the way leaves
 * a store that works in memory alone. set() and rejectValue() mark the map dirty, commit() turns a
 * dirty map into text for the writer, and flush() commits and then waits.
 */
#include "platform/KeyValueStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "platform/StoreWriter.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kHeader = "# Zubo settings";
// parse() demands this last line, so a file cut short counts as damaged instead of loading with
// keys missing.
constexpr const char* kFooter = "# end";
constexpr size_t kMaxFileSize = 1 << 20;  // far beyond any real settings file

// Neither '=' nor '#' may occur in a key, so the first '=' ends the key and no pair can look like
// the header or footer.
bool validKey(const std::string& key) {
    if (key.empty() || key.size() > 200) return false;
    for (char c : key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

// Empty values and values with '=' are fine; line ends are not, since a pair takes exactly one
// line.
bool validValue(const std::string& value) {
    if (value.size() > 200) return false;
    for (char c : value)
        if (c == '\n' || c == '\r' || c == '\0') return false;
    return true;
}

std::string inQuotes(const std::string& path) { return "\"" + path + "\""; }

// Where writes go: through a symlinked file to its target, so the link stays a link.
std::string writeTarget(const std::string& path) {
    // lstat() looks at the link itself, where stat() would describe its target.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return path;  // a dangling link is replaced like a file
    std::string target = resolved;
    std::free(resolved);
    return target;
}

bool readAll(int fd, std::string& out) {
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buf, size_t(n));
        // Stopping just past the limit bounds the memory used; load() then sees the excess size
        // and treats the file as damaged.
        if (out.size() > kMaxFileSize) return true;
    }
}
}  // namespace

KeyValueStore::KeyValueStore(std::string folder, std::string name) : folder_(std::move(folder)) {
    if (folder_.empty()) {
        stopSaving("there is no usable data folder for the settings");
        return;
    }
    path_ = folder_ + "/" + name;
    lock_ = std::make_unique<FolderLock>(folder_);
    if (!lock_->held()) stopSaving("cannot use the settings folder \"" + folder_ + "\" (" + lock_->error() + ")");
    // Must come before load(), because moveAside() renames target_ and builds the kept names from
    // it.
    target_ = writeTarget(path_);
    load();
    if (persistent_)
        writer_ = std::make_unique<StoreWriter>(
            target_,
            [this](const std::string& why) {
                std::cerr << "zubo: cannot write the settings file " << inQuotes(path_) << " (" << why
                          << "); it is tried again at the next change and on the way out\n";
                writeFailed_ = true;
            },
            [this] {
                std::cerr << "zubo: the settings file " << inQuotes(path_) << " is written again; nothing was lost\n";
                writeFailed_ = false;
            });
}

KeyValueStore::~KeyValueStore() {
    // Needs the writer, so it comes before the reset.
    commit();
    // Done by hand because writeFailed_ is declared after writer_ and would otherwise be destroyed
    // first, while a callback could still set it. The folder lock is released later, with the
    // members.
    writer_.reset();  // writes what is pending, then stops
}

std::string KeyValueStore::defaultFolder() {
    char* p = SDL_GetPrefPath("", "Zubo");
    if (!p) return "";  // never the current folder: a game started anywhere would leave its settings there
    std::string folder = p;
    SDL_free(p);
    // SDL ends the path with a separator, and the constructor adds its own '/'.
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder;
}

// The map keeps keys sorted, so equal maps give equal text.
std::string KeyValueStore::serialise(const std::map<std::string, std::string>& values) {
    std::ostringstream out;
    out << kHeader << '\n';
    for (const auto& [key, value] : values) out << key << '=' << value << '\n';
    out << kFooter << '\n';
    return out.str();
}

// A user may have edited the file with an editor that adds a byte-order mark or ends lines with CR LF.
bool KeyValueStore::parse(const std::string& text, std::map<std::string, std::string>& out) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
    std::string line;
    const auto nextLine = [&] {
        if (!std::getline(in, line)) return false;
        if (line.ends_with('\r')) line.pop_back();
        return true;
    };
    if (!nextLine() || line != kHeader) return false;
    bool ended = false;
    while (nextLine()) {
        if (ended) return false;  // nothing may follow the footer
        if (line == kFooter) {
            ended = true;
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) return false;
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (!validKey(key) || !validValue(value)) return false;
        // The last line for a repeated key wins. A failure further down leaves these pairs in out,
        // which is why load() parses into a local map.
        out[key] = value;
    }
    // getline() also accepts a last line without a newline, so this test is what rejects a file
    // that lost its final byte.
    return ended && !text.empty() && text.back() == '\n';
}

void KeyValueStore::stopSaving(const std::string& why) {
    if (!persistent_) return;  // said once
    persistent_ = false;
    std::cerr << "zubo: " << why << "; settings and coins will not be kept after this run\n";
}

void KeyValueStore::load() {
    // Non-blocking, so that a FIFO put in the file's place cannot hang the start.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // No file yet is the normal first run: the store starts empty and saving stays on.
        if (errno != ENOENT)
            stopSaving("cannot read the settings file \"" + path_ + "\" (" + std::strerror(errno) + "); it is left as it is");
        return;
    }
    struct stat st {};
    // Checks the descriptor, not the path, so the answer is about the file that was really opened.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        stopSaving("the settings file \"" + path_ + "\" is not a regular file; it is left where it is");
        return;
    }
    std::string text;
    const bool read = readAll(fd, text);
    // Saved before close(), which may overwrite errno.
    const int readError = errno;
    ::close(fd);
    if (!read) {
        stopSaving("cannot read the settings file \"" + path_ + "\" (" + std::strerror(readError) + "); it is left as it is");
        return;
    }
    std::map<std::string, std::string> loaded;
    if (text.size() <= kMaxFileSize && parse(text, loaded)) {
        values_ = std::move(loaded);
        // Kept unparsed so that keepCopy() can write the file exactly as it was loaded.
        loadedText_ = std::move(text);
        return;
    }
    moveAside();
}

// Kept copies are told apart by when they were kept, which a move aside would not change by itself.
void KeyValueStore::markKeptNow(const std::string& kept) {
    std::error_code ec;
    fs::last_write_time(kept, fs::file_time_type::clock::now(), ec);
}

// The first free kept name, or the oldest kept copy's, which makes room for the newer one.
std::string KeyValueStore::keptName() const {
    std::string oldest;
    fs::file_time_type oldestTime = fs::file_time_type::max();
    for (int i = 0; i < kKeptCopies; ++i) {
        std::string name = target_ + ".corrupt";
        if (i > 0) name += '.' + std::to_string(i);
        std::error_code ec;
        // Does not follow links, so a dangling link still counts as a taken name.
        const auto status = fs::symlink_status(name, ec);
        if (!fs::exists(status)) return name;
        const auto time = fs::last_write_time(name, ec);
        if (!ec && time < oldestTime) {
            oldestTime = time;
            oldest = name;
        }
    }
    // Reached when all names are taken and no time could be read.
    if (oldest.empty()) oldest = target_ + ".corrupt";
    std::error_code ec;
    // The name has to be free afterwards, since keepCopy() opens it with O_EXCL.
    fs::remove(oldest, ec);
    return oldest;
}

void KeyValueStore::moveAside() {
    const std::string kept = keptName();
    if (std::rename(target_.c_str(), kept.c_str()) != 0) {
        stopSaving("the settings file \"" + path_ + "\" is damaged and cannot be kept aside (" + std::strerror(errno) +
                   "); it is left as it is");
        return;
    }
    markKeptNow(kept);
    std::cerr << "zubo: the settings file " << inQuotes(path_) << " could not be read; it was kept as " << inQuotes(kept)
              << " and the game starts from the defaults\n";
}

bool KeyValueStore::keepCopy(std::string& kept) {
    kept = keptName();
    const int fd = ::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = ::write(fd, loadedText_.data(), loadedText_.size()) == ssize_t(loadedText_.size());
    // close() comes first in the test so that it runs even after a short write, and its own
    // failure also counts as no copy.
    return ::close(fd) == 0 && ok;
}

void KeyValueStore::rejectValue(const std::string& key) {
    if (!values_.erase(key)) return;
    dirty_ = true;
    std::string said = "zubo: the settings file \"" + path_ + "\" has a bad value for " + key + ", which starts from its default";
    // One copy per run is enough, as loadedText_ stays the same; after a failed attempt the next
    // rejected key tries again.
    if (persistent_ && !copyKept_) {
        std::string kept;
        copyKept_ = keepCopy(kept);
        said += copyKept_ ? "; the file as it was is kept as \"" + kept + "\"" : "; no copy of the file could be kept";
    }
    std::cerr << said << '\n';
}

std::optional<std::string> KeyValueStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void KeyValueStore::set(const std::string& key, const std::string& value) {
    // A bad pair is dropped silently, because once written it would make parse() refuse the whole
    // file.
    if (!validKey(key) || !validValue(value)) return;
    values_[key] = value;
    // Setting a key to the value it already has counts too, and marks the map dirty.
    ++writes_;
    dirty_ = true;
}

void KeyValueStore::commit() {
    if (!dirty_) return;
    dirty_ = false;
    // The text is built on the calling thread, so the writer gets a snapshot and has no need to
    // read values_. Without a writer the changes stay in memory.
    if (writer_) writer_->submit(serialise(values_));
}

void KeyValueStore::flush() {
    commit();
    if (writer_) writer_->flush();
}
