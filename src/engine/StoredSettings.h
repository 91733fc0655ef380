#pragma once
#include <string>

struct HostServices;

// What the game keeps between runs, by name; the table in StoredSettings.cpp gives each its stored key.
enum class Stored {
    Coins,      // the coin total
    FaceSet,    // the face set the creature wears
    FaceOwned,  // per face set (the item is its number): bought, or free
    Music,      // the music switch: 1 on, 0 off
    Sound,      // the sound effects switch
    HintWins,   // per mini-game (the item is its class name): wins, counted up to the two that end its hint
};

// The game's persisted values in the host's store "Zubo_config". Every read and write goes through one
// table of keys, each with the range its readers can use and the value it starts from. A stored value
// outside its range is damage: the key takes its default and the store keeps the file aside.
class StoredSettings {
public:
    struct Key {
        const char* name;  // as stored; a per-item key has the item appended
        double lowest;
        double highest;
        bool whole;  // only whole numbers
        double startsAt;
    };
    static const Key& key(Stored which);

    explicit StoredSettings(HostServices& host) : host_(host) {}

    double get(Stored which, const std::string& item = "") const;
    void set(Stored which, double value, const std::string& item = "");

private:
    HostServices& host_;
};
