#pragma once
#include <string>

struct HostServices;

// The game's persisted values in the host's store "Zubo_config". Every write is durable before it returns.
class Config {
public:
    explicit Config(HostServices& host) : host_(host) {}

    double getConfig(const std::string& key, double defaultValue) const;
    void setConfig(const std::string& key, double value);

private:
    HostServices& host_;
};
