#pragma once
#include <string>

class AdClient;
struct HostServices;

// The thin wrapper over the host's ad network. Every operation does nothing where the host has no
// supported client.
class Ads {
public:
    explicit Ads(HostServices& host);

    // Unit identifiers by role. They are settings, read once at start: ZUBO_AD_BANNER_UNIT,
    // ZUBO_AD_INTERSTITIAL_UNIT, ZUBO_AD_COMPANION_UNIT and ZUBO_AD_SUPPORT_UNIT override the built-in values.
    const std::string& bannerUnit() const { return bannerUnit_; }
    const std::string& interstitialUnit() const { return interstitialUnit_; }
    const std::string& companionUnit() const { return companionUnit_; }
    const std::string& supportUnit() const { return supportUnit_; }

    void setAdNetwork(const std::string& banner, const std::string& interstitial, const std::string& companion);
    void showInterstitial(const std::string& unit, const std::string& companion, bool showWhenLoaded = false);
    void showSmartBanner();
    void hideBanner();

private:
    AdClient* client() const;
    void record(const std::string& operation) const;

    HostServices& host_;
    const std::string bannerUnit_, interstitialUnit_, companionUnit_, supportUnit_;
};
