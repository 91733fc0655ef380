#pragma once

class ActorManager;
class Ads;
class AnalyticsClient;
class SpriteList;
class Keys;
class Pointer;
class StoredSettings;
class DisplayObject;
class Gui;
class SoundEngine;
struct HostServices;

// What the engine's parts of one game share: the platform under it and the services made on it. The
// game's root owns them all and fills this in as it makes them; every part is handed a reference, so two
// games can live side by side in one process.
struct EngineContext {
    HostServices* host = nullptr;
    ActorManager* actors = nullptr;
    SpriteList* sprites = nullptr;  // what is drawn, and the animations' clock
    Gui* gui = nullptr;
    SoundEngine* sound = nullptr;
    StoredSettings* settings = nullptr;
    Ads* ads = nullptr;
    Pointer* pointer = nullptr;
    Keys* keys = nullptr;
    AnalyticsClient* analytics = nullptr;  // only on a phone or tablet that has one
    // The display layers, back to front.
    DisplayObject* background = nullptr;
    DisplayObject* objects = nullptr;
    DisplayObject* guiLayer = nullptr;

    // The game's random draws, from the host's seeded source.
    double random() const;
    int randomRound(double n) const;  // nearest whole number to random() * n, halves up: 0 and n half as likely
    int randomFloor(double n) const;  // whole part of random() * n: n equally likely values
};
