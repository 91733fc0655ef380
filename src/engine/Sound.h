#pragma once
#include <string>

// A sound of the asset library, loaded once by name.
class Sound {
public:
    Sound(std::string symbol, int hostId, double seconds) : name(std::move(symbol)), id(hostId), length(seconds) {}
    const std::string name;
    const int id;        // the host's sound, 0 when the file could not be loaded
    const double length;  // seconds
};
