/*
 * Passes the game's ad requests to the host's client, looked up afresh on each call, so a missing
 * or unsupported one turns the request into a no-op. Requests that reach a client are first
 * recorded in the event log, when that is enabled.
 */
#include "engine/Ads.h"

#include <iostream>
#include <utility>

#include "platform/AdClient.h"
#include "platform/EventLog.h"
#include "platform/HostServices.h"

// Null stands for both no client and an unsupported one, so callers need a single check.
AdClient* Ads::client() const { return host_.ads && host_.ads->isSupported() ? host_.ads : nullptr; }

void Ads::record(const std::string& operation) const {
    if (host_.events && host_.events->enabled()) host_.events->record("ad " + operation);
}

Ads::Ads(HostServices& host, AdUnits units) : host_(host), units_(std::move(units)) {}

void Ads::setAdNetwork(const std::string& banner, const std::string& interstitial, const std::string& companion) {
    AdClient* ads = client();
    if (!ads) {
        std::clog << "Ads: no ad network on this device\n";
        return;
    }
    record("setAdNetwork");
    ads->init(banner, companion);
    ads->loadInterstitial(interstitial, false, companion);
    // The listener captures nothing, so it may outlive this object; it only logs notices.
    ads->setListener([](AdClient::Notice notice, const std::string& detail) {
        switch (notice) {
            case AdClient::Notice::AdReceived: std::clog << "Ads: ad received " << detail << '\n'; break;
            case AdClient::Notice::AdFailedToLoad: std::clog << "Ads: ad failed to load " << detail << '\n'; break;
            case AdClient::Notice::ScreenDismissed: std::clog << "Ads: ad dismissed " << detail << '\n'; break;
        }
    });
}

void Ads::showInterstitial(const std::string& unit, const std::string& companion, bool showWhenLoaded) {
    AdClient* ads = client();
    if (!ads) return;
    record("showInterstitial");
    // showWhenLoaded matters only when no interstitial is ready: a ready one is shown at once,
    // whatever the flag or unit says.
    if (ads->isInterstitialReady())
        ads->showInterstitial();
    else
        ads->loadInterstitial(unit, showWhenLoaded, companion);
}

void Ads::showSmartBanner() {
    AdClient* ads = client();
    if (!ads) return;
    record("showSmartBanner");
    ads->showSmartBannerBottomLeft();
    ads->setVisible(true);
}

void Ads::hideBanner() {
    AdClient* ads = client();
    if (!ads) return;
    record("hideBanner");
    // Anything thrown while hiding is swallowed, so the caller carries on as if it had worked.
    try {
        ads->setVisible(false);
    } catch (...) {
        // the client's errors here do not concern the game
    }
}
