#pragma once
#include <string>

class AssetLibrary;

// Every picture of the game on one image, each drawn white and tinted in a palette colour, so the art can
// be reviewed at a glance. Multi-frame pictures show all their frames.
class PictureSheet {
public:
    // `scale`: pixels per unit of the sheet, the pictures rendered again at that density.
    static bool write(AssetLibrary& assets, const std::string& path, std::string& error, int scale = 1);
};
