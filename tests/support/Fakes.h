#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/AdClient.h"
#include "platform/AnalyticsClient.h"
#include "platform/SilentAudio.h"

// Silent audio that also notes every call, by sound file name.
class RecordingAudio : public SilentAudio {
public:
    struct Call {
        std::string what;  // "play", "stop", "volume"
        std::string sound;
        ChannelId channel;
        double value;  // volume, or start position for plays
        int repeats;
    };
    SoundId load(const std::string& path) override;
    ChannelId play(SoundId sound, double startMs, int repeats, double volume) override;
    void setVolume(ChannelId channel, double volume) override;
    void stop(ChannelId channel) override;
    void pump(double seconds) override;
    void forgetCalls() { calls.clear(); }

    std::vector<Call> calls;
    std::string soundOf(ChannelId channel) const;
    std::vector<std::string> played() const;  // names of the sounds started, in order
    std::vector<std::string> loaded() const;  // names of the sounds loaded
    int playing(const std::string& name) const;  // channels of that sound still playing

private:
    std::map<SoundId, std::string> names_;
    std::map<ChannelId, std::string> channels_;
};

// An ad network that only remembers what it was asked.
class FakeAdClient : public AdClient {
public:
    bool isSupported() const override { return supported; }
    void init(const std::string& banner, const std::string& companion) override { calls.push_back("init " + banner + " " + companion); }
    void loadInterstitial(const std::string& unit, bool showWhenLoaded, const std::string& companion) override {
        calls.push_back("load " + unit + (showWhenLoaded ? " show " : " wait ") + companion);
    }
    bool isInterstitialReady() const override { return ready; }
    void showInterstitial() override {
        calls.push_back("show");
        ready = false;
    }
    void showSmartBannerBottomLeft() override { calls.push_back("banner"); }
    void setVisible(bool visible) override { calls.push_back(visible ? "visible" : "invisible"); }
    void setListener(std::function<void(Notice, const std::string&)> l) override { listener = std::move(l); }

    bool supported = true;
    bool ready = false;
    std::vector<std::string> calls;
    std::function<void(Notice, const std::string&)> listener;
};

// An analytics service that only remembers what it was sent.
class FakeAnalytics : public AnalyticsClient {
public:
    bool isSupported() const override { return supported; }
    void setAndroidApiKey(const std::string& key) override { calls.push_back("android " + key); }
    void setIosApiKey(const std::string& key) override { calls.push_back("ios " + key); }
    void startSession() override { calls.push_back("session"); }
    void setAppVersion(const std::string& version) override { calls.push_back("version " + version); }
    void logEvent(const std::string& name, const std::optional<std::string>& properties) override {
        events.push_back(properties ? name + " | " + *properties : name);
    }

    bool supported = true;
    std::vector<std::string> calls;
    std::vector<std::string> events;
};
