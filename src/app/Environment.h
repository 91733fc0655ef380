#pragma once
#include <string>

struct GameOptions;

// What the zubo command takes from its environment; nothing below it reads the environment. A variable
// that is unset or empty leaves the built-in value.
class Environment {
public:
    // ZUBO_ASSETS: the only folder to look for assets in.
    static std::string assetFolder();
    // ZUBO_AD_BANNER_UNIT, ZUBO_AD_INTERSTITIAL_UNIT, ZUBO_AD_COMPANION_UNIT, ZUBO_AD_SUPPORT_UNIT,
    // ZUBO_ANALYTICS_ANDROID_KEY and ZUBO_ANALYTICS_IOS_KEY.
    static GameOptions gameOptions();
};
