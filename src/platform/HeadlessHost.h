#pragma once
#include <memory>
#include <string>

#include "platform/AssetLibrary.h"
#include "platform/DisplayObject.h"
#include "platform/EventLog.h"
#include "platform/HostServices.h"
#include "platform/KeyValueStore.h"
#include "platform/RandomSource.h"
#include "platform/SilentAudio.h"

class SoftwareCanvas;

// The host without a window or an audio device: the same services, silent sound, and pictures only when
// a screenshot is asked for.
class HeadlessHost {
public:
    HeadlessHost(const std::string& assetRoot, const std::string& storeFolder, uint64_t seed);
    ~HeadlessHost();

    HostServices& services() { return services_; }
    bool screenshot(const std::string& path, std::string& error);
    // Pixels per logical unit of screenshots, as on a screen that dense; the layout stays the same.
    void setScreenshotScale(int scale);
    SoftwareCanvas& canvas();

    static std::string platformText();

private:
    DisplayObject stage_;
    AssetLibrary assets_;
    SilentAudio audio_;
    KeyValueStore store_;
    RandomSource random_;
    EventLog events_;
    HostServices services_;
    std::unique_ptr<SoftwareCanvas> canvas_;
    int scale_ = 1;
};
