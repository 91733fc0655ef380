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

    static inline double musicVolume = 1;   // 1 on, 0 off
    static inline double soundsVolume = 1;  // 1 on, 0 off

    static inline DisplayObject* BACKGROUND = nullptr;
    static inline DisplayObject* OBJECTS = nullptr;
    static inline DisplayObject* GUI = nullptr;

    static inline uint32_t gameState = 0;  // the mask last passed to the GUI's show

    static constexpr const char* gameName = "Zubo";
    static constexpr const char* gameVersion = "v0.0.1";

    static constexpr int scrWidthOriginal = 360;
    static constexpr int scrHeightOriginal = 640;
    static constexpr double scrHalfWidthOriginal = 180;
    static constexpr double scrHalfHeightOriginal = 320;
    static inline double scrWidth = 360;
    static inline double scrHeight = 640;
    static inline double scrHalfWidth = 180;
    static inline double scrHalfHeight = 320;
    static inline double mobileScreenScaleFactor = 1;
    static inline double x = 0;
    static inline double y = 0;

    static constexpr double frameRate = 60;
    static constexpr double timeStep = 1.0 / 60.0;
    static constexpr double animationTimeStep = 1.0 / 40.0;
    static constexpr double deg2rad = std::numbers::pi / 180.0;
    static constexpr double rad2deg = 180.0 / std::numbers::pi;

    static constexpr uint32_t GS_NONE = 0;
    static constexpr uint32_t GS_MENU = 1;
    static constexpr uint32_t GS_GAME = 2;
    static constexpr uint32_t GS_EDITOR = 4;
    static constexpr uint32_t GS_SELECTLEVEL = 8;
    static constexpr uint32_t GS_CREDITS = 0x100;
    static constexpr uint32_t GS_HIGHSCORE = 0x200;
    static constexpr uint32_t GS_HELP = 0x400;
    static constexpr uint32_t GS_GAMEOVER = 0x800;
    static constexpr uint32_t GS_LEVELFINISH = 0x10000;
    static constexpr uint32_t GS_GAMEFINISH = 0x20000;
    static constexpr uint32_t GS_GAMEPREPARE = 0x40000;
    static constexpr uint32_t GS_SHOWROOM = 0x1000000;
    static constexpr uint32_t GS_LEVELFINISH_SPONSOR = 0x2000000;
    static constexpr uint32_t GS_LOGIN = 0x4000000;
    static constexpr uint32_t GS_ALWAYS_SHOW = 0xFFFFFFFF;

    // Back to the values of a process that has not started the game yet.
    static void reset();
};
