#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Image.h"

class WorkerThread;

// A vector picture: its source and its bounds (the viewBox) in its own coordinates; (0, 0) is its
// registration point.
struct VectorPicture {
    std::string name;
    std::string svg;
    double x = 0, y = 0, width = 0, height = 0;
    size_t hash = 0;  // of the source, to find its rasterisations again
};

// The game's pictures, sounds and font by symbol name, found under one folder:
//   gfx/NAME.svg             a picture
//   gfx/NAME/001.svg, ...    a multi-frame picture
//   sfx/NAME.wav             a sound (in a browser sfx/NAME.length, made from the recipes in sfx/*.sfx)
//   NAME.ttf                 a font
// Pictures may be read and rasterised from a second thread, the library's own (see ahead()).
class AssetLibrary {
public:
    explicit AssetLibrary(std::string root);
    ~AssetLibrary();

    // The folder beside the running binary (in a build tree) or in ../share/zubo (installed), unless
    // `chosen` names another: the first of searchFolders() that exists.
    static std::string defaultRoot(const std::string& chosen = "");
    static std::vector<std::string> searchFolders(const std::string& chosen = "");
    // "asset folders searched: A (used), B (not there)", for a missing asset's message.
    static std::string searchReport(const std::string& chosen = "");
    const std::string& root() const { return root_; }

    // Pictures are read and parsed once; the references stay valid as long as the library.
    bool hasPicture(const std::string& name) const;
    const VectorPicture& picture(const std::string& name) const;          // throws std::runtime_error
    int frameCount(const std::string& name) const;                        // 0 when not a multi-frame symbol
    const VectorPicture& frame(const std::string& name, int frame) const;  // frame counts from 1

    // Pixels of the picture's bounds (rounded up) at `scale` pixels per unit; transparent, or over opaque
    // black. Results are shared: the same picture asked for again is not rasterised again. It never waits:
    // when both threads ask at the same time, both draw it and both get the one finished first.
    std::shared_ptr<const Image> rasterize(const VectorPicture& picture, bool transparent, double scale = 1.0);
    // The same, drawn afresh and not kept: for a picture shown once, at a density nothing else asks for.
    std::shared_ptr<const Image> rasterizeOnce(const VectorPicture& picture, bool transparent, double scale) const {
        return draw(picture, transparent, scale);
    }

    // Runs `job` on the library's background thread, in the order asked; the job may use only the picture
    // methods above. False, and nothing is run, where there is no second thread (in a browser).
    bool ahead(std::function<void()> job);
    bool workingAhead() const;  // a job asked ahead has not finished
    // The pixels per logical unit that the host draws the screen at, for pictures rasterised ahead.
    double drawDensity() const { return drawDensity_; }
    void setDrawDensity(double density) { drawDensity_ = density; }  // from any thread

    std::string soundPath(const std::string& name) const;
    std::string fontPath(const std::string& name) const;

    // The first symbol of the list that the library lacks, as one line of the form
    // missing asset symbol "NAME" (looked in PATH); empty when all are there.
    std::string firstMissing(const std::vector<std::string>& symbols) const;
    std::string pathOf(const std::string& symbol) const;  // where a symbol of that name would be

private:
    const VectorPicture& parsed(const std::string& name, const std::string& path) const;
    std::shared_ptr<const Image> draw(const VectorPicture& picture, bool transparent, double scale) const;

    std::string root_;
    std::atomic<double> drawDensity_ = 1.0;
    mutable std::mutex mutex_;  // guards the maps below
    mutable std::map<std::string, VectorPicture> pictures_;  // by path; nodes stay put as the map grows
    mutable std::map<std::string, int> frameCounts_;
    std::map<std::string, std::shared_ptr<const Image>> rasterized_;
    std::unique_ptr<WorkerThread> worker_;  // made when first asked; stopped before the rest goes
};
