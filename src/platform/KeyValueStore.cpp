#include "platform/KeyValueStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/Browser.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kHeader = "# Zubo settings";
constexpr const char* kFooter = "# end";

bool validKey(const std::string& key) {
    if (key.empty() || key.size() > 200) return false;
    for (char c : key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

bool validValue(const std::string& value) {
    if (value.size() > 200) return false;
    for (char c : value)
        if (c == '\n' || c == '\r' || c == '\0') return false;
    return true;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}
}  // namespace

KeyValueStore::KeyValueStore(std::string folder, std::string name)
    : folder_(std::move(folder)), path_(folder_ + "/" + name) {
    load();
}

std::string KeyValueStore::defaultFolder() {
    std::string folder = ".";
    if (char* p = SDL_GetPrefPath("", "Zubo")) {
        folder = p;
        SDL_free(p);
        if (!folder.empty() && folder.back() == '/') folder.pop_back();
    }
    return folder;
}

std::string KeyValueStore::serialise(const std::map<std::string, std::string>& values) {
    std::ostringstream out;
    out << kHeader << '\n';
    for (const auto& [key, value] : values) out << key << '=' << value << '\n';
    out << kFooter << '\n';
    return out.str();
}

bool KeyValueStore::parse(const std::string& text, std::map<std::string, std::string>& out) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return false;
    bool ended = false;
    while (std::getline(in, line)) {
        if (ended) return false;  // nothing may follow the footer
        if (line == kFooter) {
            ended = true;
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) return false;
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (!validKey(key) || !validValue(value)) return false;
        out[key] = value;
    }
    return ended && !text.empty() && text.back() == '\n';
}

void KeyValueStore::load() {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    std::map<std::string, std::string> loaded;
    if (in && parse(text.str(), loaded)) {
        values_ = std::move(loaded);
        return;
    }
    const std::string aside = path_ + ".corrupt";
    fs::rename(path_, aside, ec);
    std::cerr << "zubo: the settings file \"" << path_ << "\" could not be read; it was kept as \"" << aside
              << "\" and the game starts from the defaults\n";
}

std::optional<std::string> KeyValueStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void KeyValueStore::set(const std::string& key, const std::string& value) {
    if (!validKey(key) || !validValue(value)) return;
    values_[key] = value;
    ++writes_;
    if (persistent_ && !write()) {
        persistent_ = false;
        std::cerr << "zubo: cannot write the settings file \"" << path_ << "\" (" << std::strerror(errno)
                  << "); settings and coins will not be kept after this run\n";
    }
}

bool KeyValueStore::write() {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const std::string temp = path_ + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = writeAll(fd, serialise(values_)) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || std::rename(temp.c_str(), path_.c_str()) != 0) {
        const int saved = errno;
        std::remove(temp.c_str());
        errno = saved;
        return false;
    }
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    Browser::keepStore();  // in a browser the folder lives in memory
    return true;
}
