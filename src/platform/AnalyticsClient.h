#pragma once
#include <optional>
#include <string>

// The usage-analytics service as the host offers it. The desktop host has none.
class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    virtual bool isSupported() const = 0;
    virtual void setAndroidApiKey(const std::string& key) = 0;
    virtual void setIosApiKey(const std::string& key) = 0;
    virtual void startSession() = 0;
    virtual void setAppVersion(const std::string& version) = 0;
    virtual void logEvent(const std::string& name, const std::optional<std::string>& properties) = 0;
};
