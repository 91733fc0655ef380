/*
 * Owns the services and lends them out through one table of pointers. Screenshots draw the stage
 * into a canvas that is built on first use and built again after a change of scale.
 */
#include "platform/HeadlessHost.h"

#include <SDL.h>

#include "platform/Bitmap.h"
#include "platform/SoftwareCanvas.h"

HeadlessHost::HeadlessHost(const std::string& assetRoot, const std::string& storeFolder, uint64_t seed)
    : assets_(assetRoot), store_(storeFolder, "Zubo_config"), random_(seed) {
    // These point at members of this object, so the table must not be used after the host is gone.
    services_.stage = &stage_;
    services_.assets = &assets_;
    services_.audio = &audio_;
    services_.store = &store_;
    services_.random = &random_;
    services_.events = &events_;
    services_.platform = platformText();
}

// Defined here because unique_ptr needs the complete SoftwareCanvas to delete it.
HeadlessHost::~HeadlessHost() = default;

std::string HeadlessHost::platformText() {
    const std::string os = SDL_GetPlatform();
    SDL_version v;
    SDL_GetVersion(&v);
    const std::string version = std::to_string(v.major) + "," + std::to_string(v.minor) + "," + std::to_string(v.patch);
    if (os == "Android") return "AND " + version;
    if (os == "iOS") return "IOS " + version;
    if (os == "Windows") return "WIN " + version;
    if (os == "Mac OS X") return "MAC " + version;
    return "LNX " + version;
}

SoftwareCanvas& HeadlessHost::canvas() {
    if (!canvas_) canvas_ = std::make_unique<SoftwareCanvas>(360 * scale_, 640 * scale_);
    return *canvas_;
}

void HeadlessHost::setScreenshotScale(int scale) {
    if (scale == scale_) return;
    scale_ = scale;
    assets_.setDrawDensity(Bitmap::densityFor(scale));
    // References from earlier canvas() calls dangle after this; at scale 2 the next call builds
    // 720 x 1280 pixels.
    canvas_.reset();
}

bool HeadlessHost::screenshot(const std::string& path, std::string& error) {
    canvas().render(stage_);
    if (canvas().savePng(path)) return true;
    error = canvas().lastError();
    return false;
}
