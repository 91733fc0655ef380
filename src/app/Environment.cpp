/*
 * Starts each result from its default value and lets take overwrite single fields in place,
 * keeping no state between calls.
 */
#include "app/Environment.h"

#include <cstdlib>

#include "game/Game.h"

namespace {
void take(const char* name, std::string& value) {
    // getenv gives null for an unset name, so the pointer is tested before its first character is
    // read.
    if (const char* set = std::getenv(name); set && *set) value = set;
}
}  // namespace

std::string Environment::assetFolder() {
    std::string folder;
    take("ZUBO_ASSETS", folder);
    return folder;
}

GameOptions Environment::gameOptions() {
    GameOptions options;
    take("ZUBO_AD_BANNER_UNIT", options.adUnits.banner);
    take("ZUBO_AD_INTERSTITIAL_UNIT", options.adUnits.interstitial);
    take("ZUBO_AD_COMPANION_UNIT", options.adUnits.companion);
    take("ZUBO_AD_SUPPORT_UNIT", options.adUnits.support);
    take("ZUBO_ANALYTICS_ANDROID_KEY", options.androidAnalyticsKey);
    take("ZUBO_ANALYTICS_IOS_KEY", options.iosAnalyticsKey);
    return options;
}
