#pragma once
#include <string>

struct HostServices;

// The values a stored number may take.
struct StoredRange {
    double lowest;
    double highest;
    bool whole = true;  // only whole numbers
};

// The game's persisted values in the host's store "Zubo_config". Each value is read with the range its
// reader can use; one outside it is damage: the key takes its default and the store keeps the file aside.
class Config {
public:
    using Range = StoredRange;
    static constexpr Range COINS{0, 2147483647};
    static constexpr Range COUNTER{0, 2147483647};
    static constexpr Range FLAG{0, 1};
    static constexpr Range VOLUME{0, 1, false};

    explicit Config(HostServices& host) : host_(host) {}

    double getConfig(const std::string& key, double defaultValue, Range range) const;
    void setConfig(const std::string& key, double value);

private:
    HostServices& host_;
};
