#pragma once
// The desktop's ad network: it serves the publisher's own games as ads (a full-screen card, a
// rewarded card, a bottom banner) behind the mediation interface. Loads answer after a short
// while and fill at the configured rate; tests can make loads and displays fail. Every
// callback runs on the main thread, from this component's routines or the card's buttons.

#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "engine/Component.h"
#include "publisher/AdMediation.h"
#include "publisher/CPVideoList.h"
#include "publisher/PublisherSettings.h"

namespace Quillory {

class AdBanner;

class HouseAdNetwork : public engine::Component, public AdMediation {
public:
    static constexpr const char* kNetworkName = "Quillory House";
    static constexpr int kNoFill = 204;
    static constexpr int kNotReady = -24;
    static constexpr int kDisplayFailed = -23;
    enum class Format { Interstitial, Rewarded, Banner };

    HouseAdSettings settings;
    // The games the ads show, in turn; entries without a clip are left out.
    void SetCreatives(CPVideoList list);
    // Where the fill-rate draws start (its own source, apart from the game's random numbers).
    void Seed(std::uint32_t seed) { random.seed(seed); }

    // Tests: the next count loads (or displays) of a format fail.
    void FailNextLoads(Format format, int count) { loadFailures[format] = count; }
    void FailNextDisplays(Format format, int count) { displayFailures[format] = count; }
    // Every load asked for, with the game time it was asked at.
    struct LoadRequest {
        Format format;
        double time;
    };
    const std::vector<LoadRequest>& loads() const { return loadLog; }
    // Full-screen ads shown since the start.
    long long shown() const { return shownCount; }
    AdBanner* banner() const { return bannerView; }
    bool bannerVisible() const;
    const std::string& sdkKey() const { return key; }
    bool consent() const { return hasConsent; }
    bool doNotSell() const { return optedOut; }

    void SetSdkKey(const std::string& value) override { key = value; }
    void SetUserId(const std::string& id) override { userId = id; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized; }
    void SetHasUserConsent(bool consent) override { hasConsent = consent; }
    void SetDoNotSell(bool value) override { optedOut = value; }
    void SetPartnerDataProcessingOptions(const std::vector<std::string>& options) override {
        partnerOptions = options;
    }

    void LoadInterstitial(const std::string& adUnitId) override { Load(adUnitId, Format::Interstitial); }
    bool IsInterstitialReady(const std::string& adUnitId) const override { return Ready(adUnitId); }
    void ShowInterstitial(const std::string& adUnitId) override { Show(adUnitId, Format::Interstitial); }
    void LoadRewardedAd(const std::string& adUnitId) override { Load(adUnitId, Format::Rewarded); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return Ready(adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId) override { Show(adUnitId, Format::Rewarded); }
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    void OnDestroy() override;

private:
    struct Unit {
        Format format = Format::Interstitial;
        bool loading = false;
        bool ready = false;
        std::size_t creative = 0;
    };
    void Load(const std::string& id, Format format);
    engine::Routine Answer(std::string id);
    engine::Routine Announce();
    engine::Routine RefreshBanner(std::string id);
    bool Ready(const std::string& id) const;
    void Show(const std::string& id, Format format);
    AdInfo InfoOf(const std::string& id, Format format) const;
    FullScreenAdEvents& EventsOf(Format format);
    std::size_t NextCreative();

    std::map<std::string, Unit> units;
    std::vector<LoadRequest> loadLog;
    std::map<Format, int> loadFailures, displayFailures;
    CPVideoList creatives;
    std::mt19937 random{1};
    std::string key, userId;
    std::vector<std::string> partnerOptions;
    bool initialized = false;
    bool hasConsent = false;
    bool optedOut = true;
    long long shownCount = 0;
    std::size_t nextCreative = 0;
    AdBanner* bannerView = nullptr;
    std::string bannerUnit;
    engine::RoutineHandle bannerRefresh;
};

}  // namespace Quillory
