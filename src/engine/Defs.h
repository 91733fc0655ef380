#pragma once
#include <cstdint>
#include <numbers>
#include <string>

class ActorManager;
class AnalyticsClient;
class BmpAnimationManager;
class DisplayObject;
class GUIInterface;
class Main;
class ScreenGame;
class SoundEngine;
struct HostServices;

// The engine's constants, shared singletons and the three display layers. The owners create the singletons
// once at start-up and keep them; these are references.
class Defs {
public:
    static inline ActorManager* actorManager = nullptr;
    static inline BmpAnimationManager* bmpAniManager = nullptr;
    static inline Main* main = nullptr;
    static inline GUIInterface* gui = nullptr;
    static inline ScreenGame* screenGame = nullptr;
    static inline SoundEngine* soundEngine = nullptr;
    static inline AnalyticsClient* analytics = nullptr;  // set only on a phone or tablet that has one
    static inline HostServices* host = nullptr;          // the platform under the game

    static inline DisplayObject* BACKGROUND = nullptr;
    static inline DisplayObject* OBJECTS = nullptr;
    static inline DisplayObject* GUI = nullptr;

    static constexpr const char* gameVersion = "v0.0.1";

    static constexpr double scrHeight = 640;  // the logical screen, whatever the window's size
    static constexpr double scrHalfWidth = 180;
    static constexpr double mobileScreenScaleFactor = 1;  // pictures are drawn in logical units

    static constexpr double timeStep = 1.0 / 60.0;
    static constexpr double animationTimeStep = 1.0 / 40.0;

    static constexpr uint32_t GS_NONE = 0;
    static constexpr uint32_t GS_MENU = 1;
    static constexpr uint32_t GS_GAME = 2;
    static constexpr uint32_t GS_ALWAYS_SHOW = 0xFFFFFFFF;

    // Back to the values of a process that has not started the game yet.
    static void reset();
};
