#pragma once
#include <string>

struct GameOptions;

// What the zubo command takes from its environment; nothing below it reads the environment. A variable
// that is unset or empty leaves the built-in value.
class Environment {
public:
    static std::string assetFolder();   // ZUBO_ASSETS: the only folder to look for assets in
    static GameOptions gameOptions();   // ZUBO_AD_{BANNER,INTERSTITIAL,COMPANION,SUPPORT}_UNIT, ZUBO_ANALYTICS_{ANDROID,IOS}_KEY
};
