#pragma once
#include "engine/gui/TextStyles.h"
#include "engine/Layers.h"
#include "engine/RandomDraws.h"


class ActorManager;
class Ads;
class AnalyticsClient;
class Gui;
class Keys;
class Pointer;
class SoundEngine;
class SpriteList;
class StoredSettings;
struct HostServices;

// The engine's services of one game, made by the game's root before anything that uses them and handed
// to every part as one reference, so two games can live side by side in one process. Its random draws
// come from the host's seeded source.
struct EngineContext : RandomDraws {
    HostServices& host;
    ActorManager& actors;
    SpriteList& sprites;  // what is drawn, and the animations' clock
    Gui& gui;
    SoundEngine& sound;
    StoredSettings& settings;
    Ads& ads;
    Pointer& pointer;
    Keys& keys;
    AnalyticsClient* analytics;  // only on a phone or tablet that has one
    Layers& layers;
    const TextStyles& text;
};
