#pragma once
#include <memory>
#include <string>

class AssetLibrary;
class Bitmap;
class Color;
class DisplayObject;

// The engine's toolbox: tinting, rasterising, the platform test and coin texts.
class Utils {
public:
    // Replaces the object's colour transform by plain multipliers; nothing for an absent object.
    static void setColor(DisplayObject* object, double red, double green, double blue, double alpha = 1);
    static void setColor(DisplayObject* object, const Color& color);

    // A bitmap of the named picture's bounds rounded up, placed at the bounds' top-left corner so that it covers
    // what the picture covered relative to its registration point.
    static std::unique_ptr<Bitmap> rasterize(AssetLibrary& assets, const std::string& name, bool transparent = true);
    // The density pictures are rasterised at ahead of need: the screen's, and never below the pictures' own.
    static double aheadDensity(const AssetLibrary& assets);

    static bool isMobile(const std::string& platform);  // the host's platform text
    static std::string getPriceString(int amount);
    static std::string pasteDot(const std::string& text, const std::string& separator = ".");
};
