#pragma once
// The ad-unit ids of one build: a flag and an id per platform and format (IS interstitial,
// RV rewarded, BN banner). The accessors answer for the platform the game runs on: the
// Android fields on Android and on the desktop, which stands in for it.

#include <string>

namespace Quillory {

struct QuilloryAdUnitID {
    bool iOS_has_IS = false;
    std::string iOS_IS_AdUnitID;
    bool iOS_has_RV = false;
    std::string iOS_RV_AdUnitID;
    bool iOS_has_BN = false;
    std::string iOS_BN_AdUnitID;
    bool AOS_has_IS = false;
    std::string AOS_IS_AdUnitID;
    bool AOS_has_RV = false;
    std::string AOS_RV_AdUnitID;
    bool AOS_has_BN = false;
    std::string AOS_BN_AdUnitID;

    const std::string& interstitialAdUnitId() const;
    const std::string& rewardedAdUnitId() const;
    const std::string& bannerAdUnitId() const;
    bool hasInterstitial() const;
    bool hasRewarded() const;
    bool hasBanner() const;

    bool HasInterstitialAdUnitID() const { return hasInterstitial() && !interstitialAdUnitId().empty(); }
    bool HadRewardedAdUnitID() const { return hasRewarded() && !rewardedAdUnitId().empty(); }
    bool HasBannerAdUnitID() const { return hasBanner() && !bannerAdUnitId().empty(); }

private:
    static bool OnIos();
};

}  // namespace Quillory
