#pragma once
#include <string>

class AdClient;
class AnalyticsClient;
class AssetLibrary;
class Audio;
class DisplayObject;
class EventLog;
class KeyValueStore;
class RandomSource;

// Everything the game may ask of the platform under it. The host that fills it owns every service.
struct HostServices {
    DisplayObject* stage = nullptr;  // the 360 x 640 logical root
    AssetLibrary* assets = nullptr;
    Audio* audio = nullptr;
    KeyValueStore* store = nullptr;
    RandomSource* random = nullptr;
    EventLog* events = nullptr;
    std::string platform;                  // "LNX ...", "AND ...", "IOS ..."
    AdClient* ads = nullptr;               // none on the desktop
    AnalyticsClient* analytics = nullptr;  // none on the desktop
};
