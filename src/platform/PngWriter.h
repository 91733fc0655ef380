#pragma once
#include <string>

struct SDL_Surface;

// Saves a surface as a PNG file, checking every write and the close: the picture is encoded in memory
// first, and a file that could not be written whole is removed rather than left truncated.
class PngWriter {
public:
    static bool save(SDL_Surface* surface, const std::string& path, std::string& error);
};
