#pragma once
#include <string>

class AdClient;
struct HostServices;

// The ad units by role. They are settings; these are the built-in values.
struct AdUnits {
    std::string banner = "adnet-pub-4820117365092214/7310554821";
    std::string interstitial = "adnet-pub-4820117365092214/9046172235";
    std::string companion = "adnet-pub-4820117365092214/2593807416";
    std::string support = "adnet-pub-9155038412776630/5168240973";  // the shop's "Watch AD"
};

// The thin wrapper over the host's ad network. Every operation does nothing where the host has no
// supported client.
class Ads {
public:
    Ads(HostServices& host, AdUnits units);

    const std::string& bannerUnit() const { return units_.banner; }
    const std::string& interstitialUnit() const { return units_.interstitial; }
    const std::string& companionUnit() const { return units_.companion; }
    const std::string& supportUnit() const { return units_.support; }

    void setAdNetwork(const std::string& banner, const std::string& interstitial, const std::string& companion);
    void showInterstitial(const std::string& unit, const std::string& companion, bool showWhenLoaded = false);
    void showSmartBanner();
    void hideBanner();

private:
    AdClient* client() const;
    void record(const std::string& operation) const;

    HostServices& host_;
    const AdUnits units_;
};
