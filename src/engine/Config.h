#pragma once
#include <string>

// The game's persisted values in the host's store "Zubo_config". Every write is durable before it returns.
class Config {
public:
    static double getConfig(const std::string& key, double defaultValue);
    static void setConfig(const std::string& key, double value);
};
