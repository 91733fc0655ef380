/*
 * Turns symbol names into paths under one root folder, parses the SVG pictures found there and
 * rasterises them through SDL_image. Parsed pictures, frame counts and shared images are kept in
 * maps behind one mutex, so the caller's thread and the worker can both ask for them. The mutex is
 * held while a picture is read and parsed, but not while its pixels are drawn. A picture that
 * cannot be read or drawn throws std::runtime_error, whereas the path lookups return a path
 * whether or not a file is there.
 */
#include "platform/AssetLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "platform/WorkerThread.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read \"" + path + "\"");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

VectorPicture parsePicture(const std::string& name, const std::string& path) {
    VectorPicture p;
    p.name = name;
    p.svg = readFile(path);
    // Takes four numbers parted by spaces or commas, in either kind of quote: viewBox="-20 -15 40
    // 30" gives x -20, y -15, width 40 and height 30. The first match in the text counts.
    static const std::regex viewBox(R"re(viewBox\s*=\s*["']\s*([-+0-9.eE]+)[\s,]+([-+0-9.eE]+)[\s,]+([-+0-9.eE]+)[\s,]+([-+0-9.eE]+)\s*["'])re");
    std::smatch m;
    if (!std::regex_search(p.svg, m, viewBox))
        throw std::runtime_error("picture \"" + path + "\" has no viewBox");
    p.x = std::stod(m[1]);
    p.y = std::stod(m[2]);
    p.width = std::stod(m[3]);
    p.height = std::stod(m[4]);
    p.hash = std::hash<std::string>{}(p.svg);
    return p;
}

// Frame 7 gives 007.svg.
std::string frameFile(int frame) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d.svg", frame);
    return buf;
}

}  // namespace

AssetLibrary::AssetLibrary(std::string root) : root_(std::move(root)) {}

// Jobs may still be using the maps and the mutex, so the worker goes while these exist.
AssetLibrary::~AssetLibrary() { worker_.reset(); }

std::vector<std::string> AssetLibrary::searchFolders(const std::string& chosen) {
    // A chosen folder is the only candidate, so a mistyped one is not quietly replaced by a
    // default.
    if (!chosen.empty()) return {chosen};
    std::string base;
    if (char* p = SDL_GetBasePath()) {
        base = p;
        SDL_free(p);
    }
    // A base of /opt/zubo/bin/ gives /opt/zubo/bin/assets, then /opt/zubo/share/zubo/assets. When
    // SDL knows no base path, both are relative to the working directory.
    return {base + "assets", fs::path(base + "../share/zubo/assets").lexically_normal().string()};
}

std::string AssetLibrary::defaultRoot(const std::string& chosen) {
    const std::vector<std::string> folders = searchFolders(chosen);
    for (const std::string& folder : folders)
        if (fs::is_directory(folder)) return folder;
    // With no folder there, the first is still returned, which gives later messages a path to
    // name.
    return folders.front();
}

std::string AssetLibrary::searchReport(const std::string& chosen) {
    const std::string used = defaultRoot(chosen);
    std::string report = "asset folders searched:";
    const char* separator = " ";
    for (const std::string& folder : searchFolders(chosen)) {
        report += separator + folder + (folder == used && fs::is_directory(folder) ? " (used)" : " (not there)");
        separator = ", ";
    }
    return report;
}

bool AssetLibrary::hasPicture(const std::string& name) const {
    return fs::is_regular_file(root_ + "/gfx/" + name + ".svg");
}

const VectorPicture& AssetLibrary::parsed(const std::string& name, const std::string& path) const {
    // Held through the parse, so two threads asking for one path read it once. If the parse
    // throws, nothing is stored and the next call tries again.
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = pictures_.find(path); it != pictures_.end()) return it->second;
    return pictures_.emplace(path, parsePicture(name, path)).first->second;
}

const VectorPicture& AssetLibrary::picture(const std::string& name) const {
    return parsed(name, root_ + "/gfx/" + name + ".svg");
}

// Counts from 001.svg up to the first gap: 001, 002 and 004 give 2. The answer is kept, even a 0,
// so files added later are not noticed.
int AssetLibrary::frameCount(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = frameCounts_.find(name); it != frameCounts_.end()) return it->second;
    int n = 0;
    while (fs::is_regular_file(root_ + "/gfx/" + name + "/" + frameFile(n + 1))) ++n;
    return frameCounts_[name] = n;
}

const VectorPicture& AssetLibrary::frame(const std::string& name, int frame) const {
    return parsed(name, root_ + "/gfx/" + name + "/" + frameFile(frame));
}

std::shared_ptr<const Image> AssetLibrary::rasterize(const VectorPicture& picture, bool transparent, double scale) {
    std::ostringstream text;
    // A hash of 0 marks a picture that parsePicture did not fill in, so its source is hashed here.
    // Name b, hash 17, over black at scale 2 makes the key b|17|0|2.
    text << picture.name << '|' << (picture.hash ? picture.hash : std::hash<std::string>{}(picture.svg)) << '|'
         << transparent << '|' << scale;
    const std::string key = text.str();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (auto it = rasterized_.find(key); it != rasterized_.end()) return it->second;
    }
    // Not ready: made here and now, even when the other thread has it in hand, since drawing it twice costs
    // less than waiting for a thread that may not be running. The first one made is the one shared.
    std::shared_ptr<const Image> image = draw(picture, transparent, scale);
    std::lock_guard<std::mutex> lock(mutex_);
    return rasterized_.emplace(key, std::move(image)).first->second;
}

bool AssetLibrary::ahead(std::function<void()> job) {
#ifdef __EMSCRIPTEN__
    (void)job;
    return false;
#else
    // The mutex does not guard worker_, so ahead() and workingAhead() must be called from one
    // thread.
    if (!worker_) worker_ = std::make_unique<WorkerThread>("zubo pictures");
    worker_->post(std::move(job));
    return true;
#endif
}

bool AssetLibrary::workingAhead() const { return worker_ && !worker_->idle(); }

// Uses no member, only its arguments and a new image, so both threads can be in it at once without
// the lock. Sizes round up: a width of 10.2 at scale 1.5 is 15.3, hence 16 pixels.
std::shared_ptr<const Image> AssetLibrary::draw(const VectorPicture& picture, bool transparent, double scale) const {
    const int w = int(std::ceil(picture.width * scale)), h = int(std::ceil(picture.height * scale));
    auto image = std::make_shared<Image>(w, h, scale);
    if (w > 0 && h > 0) {
        SDL_RWops* rw = SDL_RWFromConstMem(picture.svg.data(), int(picture.svg.size()));
        if (!rw) throw std::runtime_error("cannot rasterise picture \"" + picture.name + "\": " + SDL_GetError());
        SDL_Surface* drawn = IMG_LoadSizedSVG_RW(rw, w, h);
        // The loader leaves the stream open; closing it before the check frees it on failure too.
        SDL_RWclose(rw);
        if (!drawn) throw std::runtime_error("cannot rasterise picture \"" + picture.name + "\": " + IMG_GetError());
        // Settles the byte order as red, green, blue, alpha, whatever the loader chose, because
        // the rows are read below as whole 32-bit pixels.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(drawn);
        if (!rgba) throw std::runtime_error("cannot convert picture \"" + picture.name + "\"");
        SDL_LockSurface(rgba);
        // The surface need not come out exactly w by h, so only the area common to both is copied.
        for (int y = 0; y < std::min(h, rgba->h); ++y) {
            // The pitch is in bytes and may include padding, so the row is found before the cast
            // to pixels.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
            for (int x = 0; x < std::min(w, rgba->w); ++x) {
                uint32_t p = row[x];
                if (!transparent) {  // over opaque black
                    // Red 200 at alpha 128 becomes 200 * 128 / 255, rounded to 100, and the pixel
                    // turns opaque.
                    const double a = Image::alpha(p) / 255.0;
                    auto k = [a](uint8_t c) { return static_cast<uint8_t>(std::lround(c * a)); };
                    p = Image::pack(k(Image::red(p)), k(Image::green(p)), k(Image::blue(p)), 255);
                }
                image->setPixel(x, y, p);
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    } else if (!transparent) {
        for (int i = 0; i < w * h; ++i) image->pixels()[i] = Image::pack(0, 0, 0, 255);
    }
    return image;
}

// The .wav wins when both files exist, and its path is also the answer when neither does.
std::string AssetLibrary::soundPath(const std::string& name) const {
    const std::string wav = root_ + "/sfx/" + name + ".wav";
    if (fs::exists(wav)) return wav;
    const std::string made = root_ + "/sfx/" + name + ".length";  // the browser's: made from its recipe
    return fs::exists(made) ? made : wav;
}

std::string AssetLibrary::fontPath(const std::string& name) const { return root_ + "/" + name + ".ttf"; }

// The prefix decides the kind, and a name with neither prefix is taken for a sound. A picture's
// folder wins over a single .svg, with its first frame standing for the whole set.
std::string AssetLibrary::pathOf(const std::string& symbol) const {
    if (symbol.rfind("gfx_", 0) == 0) {
        if (fs::is_directory(root_ + "/gfx/" + symbol)) return root_ + "/gfx/" + symbol + "/" + frameFile(1);
        return root_ + "/gfx/" + symbol + ".svg";
    }
    if (symbol.rfind("fnt_", 0) == 0) return fontPath(symbol);
    return soundPath(symbol);
}

std::string AssetLibrary::firstMissing(const std::vector<std::string>& symbols) const {
    for (const std::string& s : symbols) {
        const std::string path = pathOf(s);
        // Opening the file tests that it can be read, not merely that it exists.
        std::ifstream probe(path, std::ios::binary);
        if (!probe) return "missing asset symbol \"" + s + "\" (looked in " + path + ")";
    }
    return {};
}
