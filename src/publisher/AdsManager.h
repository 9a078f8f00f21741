#pragma once
// The game's one ad component. It starts the mediation with the publisher's key and the
// install's id, answers the consent question, loads the banner, interstitial and rewarded
// formats one after another, retries failed loads with doubling pauses, shows an
// interstitial every 60 seconds of play once it is armed (the game starting with the tutorial
// cleared, or the tutorial's end), shows rewarded
// videos on request and forwards every ad's revenue to the attribution hook.
//
// The SDK key and the ad-unit ids come from the publisher's settings and are never logged.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Events.h"
#include "publisher/AdMediation.h"
#include "publisher/Listeners.h"
#include "publisher/QuilloryAdUnitID.h"

class LoadManager;

namespace engine {
class GameObject;
class Sequence;
}  // namespace engine

namespace Quillory {

class AdsManager : public engine::Component {
public:
    // Three 2-bit slots, the first in bits 0-1; a slot holds 0 banner, 1 interstitial, 2 rewarded.
    enum class AdLoadingOrder : std::uint8_t {
        Inter_Reward_Banner = 9,
        Inter_Banner_Reward = 33,
        Reward_Inter_Banner = 6,
        Reward_Banner_Inter = 18,
        Banner_Inter_Reward = 36,
        Banner_Reward_Inter = 24,
    };
    static constexpr float kInterstitialInterval = 60;
    // Stored setting: seconds after the formats load at which a rewarded video is shown (0: never).
    static constexpr const char* kDebugRewardedAt = "Debug_RewardedAt";

    static inline AdsManager* instance = nullptr;
    // Interstitial and rewarded ads shown since the app started.
    static inline long long adsShown = 0;

    std::string privacyString;
    engine::Action<std::string> OnPrivacyStringSet;
    bool showBannerOnLoad = false;
    AdLoadingOrder adLoadingOrder = AdLoadingOrder::Banner_Inter_Reward;
    float delay = 3;
    engine::GameObject* pannelLoading = nullptr;
    std::optional<QuilloryAdUnitID> adUnitIDs;  // none: taken from the publisher's settings
    std::function<void()> onRewarded;
    bool isBannerCreated = false;
    std::function<void(const AdInfo&)> adDataHook;
    std::shared_ptr<engine::Sequence> interstitialSequence;
    int retryAttempt_IS = 0;
    int retryAttempt_RV = 0;

    // Starts (or restarts) the 60-second wait before the next interstitial.
    void InterstitialSequence();
    void ShowRewardedVideo(std::function<void()> onRewarded);
    bool IsInterstitialReady() const;
    bool IsRewardedReady() const;
    void ShowInterstitial();
    void ShowBanner();
    void HideBannder();
    void LoadInterstitial();
    void LoadRewardedAd();

    bool IsInterstitialValid() const;
    bool IsRewardedValid() const;
    bool IsBannerValid() const;
    // The slot's format: 0 banner, 1 interstitial, 2 rewarded.
    static int Slot(AdLoadingOrder order, int slot) { return (static_cast<int>(order) >> (2 * slot)) & 3; }

    void Awake() override;
    void OnDestroy() override;

private:
    void ValidateAdUnitIDs();
    void OnSdkInitialized();
    engine::Routine ConsentThenLoad();
    engine::Routine StagedLoad();
    engine::Routine ReloadAfter(float seconds, bool rewarded);
    void InitializeFormat(int format);
    void InitializeBannerAds();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void OnLoadFailed(int& attempts, bool rewarded);
    void OnRevenuePaid(const AdInfo& info);
    void SetPanel(bool shown);
    AdMediation* Sdk() const;

    Listeners listeners;
    // The game start's "tutorial cleared" step, which arms the interstitial timer.
    ::LoadManager* steps = nullptr;
    engine::ListenerId tutorialClearedStep = 0;
    bool interstitialReady = false;  // the formats' events are subscribed
    bool rewardedReady = false;
};

}  // namespace Quillory
