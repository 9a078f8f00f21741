#pragma once
// The ad-mediation layer the ad component talks to: what a mediation SDK offers, by role.
// One backend implements it (the desktop's house ads); its callbacks arrive on the main thread.

#include <memory>
#include <string>
#include <vector>

#include "engine/Events.h"

namespace Quillory {

// What the mediation knows of one ad.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;  // "INTER", "REWARDED", "BANNER"
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0;  // US dollars
};

struct AdError {
    int Code = 0;
    std::string Message;
};

struct AdReward {
    std::string Label;
    int Amount = 0;
};

enum class BannerPosition { BottomCenter };

// The callbacks of one full-screen format; each carries the ad-unit id.
struct FullScreenAdEvents {
    engine::Action<std::string, AdInfo> OnAdLoadedEvent;
    engine::Action<std::string, AdError> OnAdLoadFailedEvent;
    engine::Action<std::string, AdError, AdInfo> OnAdDisplayFailedEvent;
    engine::Action<std::string, AdInfo> OnAdDisplayedEvent;
    engine::Action<std::string, AdInfo> OnAdClickedEvent;
    engine::Action<std::string, AdInfo> OnAdHiddenEvent;
    engine::Action<std::string, AdInfo> OnAdRevenuePaidEvent;
};

struct RewardedAdEvents : FullScreenAdEvents {
    engine::Action<std::string, AdReward, AdInfo> OnAdReceivedRewardEvent;
};

struct BannerAdEvents {
    engine::Action<std::string, AdInfo> OnAdLoadedEvent;
    engine::Action<std::string, AdInfo> OnAdRevenuePaidEvent;
};

class AdMediation {
public:
    virtual ~AdMediation() = default;

    // Expires with the mediation: listeners of its events check it before removing themselves.
    std::weak_ptr<void> Lifetime() const { return lifetime; }

    FullScreenAdEvents Interstitial;
    RewardedAdEvents Rewarded;
    BannerAdEvents Banner;
    engine::Action<> OnSdkInitializedEvent;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    // Raises OnSdkInitializedEvent when done (again for every call, once initialised).
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    // The data-processing options of the second network served through the mediation.
    virtual void SetPartnerDataProcessingOptions(const std::vector<std::string>& options) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

private:
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace Quillory
