#pragma once
#include "platform/AnalyticsClient.h"

class EventLog;

// Passes events on to the host's analytics client and notes each one in the event log.
class TracedAnalytics : public AnalyticsClient {
public:
    TracedAnalytics(AnalyticsClient* client, EventLog* log) : client_(client), log_(log) {}

    bool isSupported() const override { return client_->isSupported(); }
    void setAndroidApiKey(const std::string& key) override { client_->setAndroidApiKey(key); }
    void setIosApiKey(const std::string& key) override { client_->setIosApiKey(key); }
    void startSession() override { client_->startSession(); }
    void setAppVersion(const std::string& version) override { client_->setAppVersion(version); }
    void logEvent(const std::string& name, const std::optional<std::string>& properties) override;

private:
    AnalyticsClient* client_;
    EventLog* log_;
};
