/*
 * Chooses between the iOS and AOS fields afresh at each call; a platform name other than exactly
 * "iOS" gets the AOS set.
 */
#include "publisher/QuilloryAdUnitID.h"

#include "engine/Platform.h"

namespace Quillory {

bool QuilloryAdUnitID::OnIos() {
    return engine::Platform::PlatformName() == "iOS";
}

// The reference points into this object and must not outlive it.
const std::string& QuilloryAdUnitID::interstitialAdUnitId() const {
    return OnIos() ? iOS_IS_AdUnitID : AOS_IS_AdUnitID;
}

const std::string& QuilloryAdUnitID::rewardedAdUnitId() const {
    return OnIos() ? iOS_RV_AdUnitID : AOS_RV_AdUnitID;
}

const std::string& QuilloryAdUnitID::bannerAdUnitId() const {
    return OnIos() ? iOS_BN_AdUnitID : AOS_BN_AdUnitID;
}

bool QuilloryAdUnitID::hasInterstitial() const {
    return OnIos() ? iOS_has_IS : AOS_has_IS;
}

bool QuilloryAdUnitID::hasRewarded() const {
    return OnIos() ? iOS_has_RV : AOS_has_RV;
}

bool QuilloryAdUnitID::hasBanner() const {
    return OnIos() ? iOS_has_BN : AOS_has_BN;
}

}  // namespace Quillory
