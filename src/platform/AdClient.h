#pragma once
#include <functional>
#include <string>

// The mobile ad network as the host offers it. The desktop host has none.
class AdClient {
public:
    enum class Notice { AdReceived, AdFailedToLoad, ScreenDismissed };

    virtual ~AdClient() = default;
    virtual bool isSupported() const = 0;
    virtual void init(const std::string& bannerUnit, const std::string& companionUnit) = 0;
    virtual void loadInterstitial(const std::string& unit, bool showWhenLoaded, const std::string& companionUnit) = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual void showInterstitial() = 0;
    virtual void showSmartBannerBottomLeft() = 0;
    virtual void setVisible(bool visible) = 0;
    // Notices arrive between frames on the main thread.
    virtual void setListener(std::function<void(Notice, const std::string& detail)> listener) = 0;
};
