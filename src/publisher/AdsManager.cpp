/*
 * Runs the game's banner, interstitial and rewarded ads through the mediation layer. Awake claims
 * the single instance, hooks the events and starts the SDK; once that reports ready, StagedLoad
 * sets up the formats one after another. The callbacks of the two full-screen formats then load
 * the next ad and retry failed loads. Interstitials show from a timer that starts at the
 * tutorial-cleared step and again after a full-screen ad is hidden; rewarded ads show on request,
 * with the reward callback held until the network grants it.
 */
#include "publisher/AdsManager.h"

#include <cmath>

#include "economy/LoadManager.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Tween.h"
#include "publisher/AdDataSender.h"
#include "publisher/OwnServices.h"
#include "publisher/PublisherSdks.h"
#include "publisher/PublisherSettings.h"
#include "publisher/Tallyon.h"

namespace Quillory {

namespace {

// Does nothing when there is no mixer, so callers needn't check for one.
void SetMasterVolume(float volume) {
    if (engine::AudioMixer* mixer = engine::AudioMixer::Current()) mixer->SetMasterVolume(volume);
}

}  // namespace

AdMediation* AdsManager::Sdk() const {
    return PublisherSdks::mediation;
}

void AdsManager::Awake() {
    // A second manager destroys itself and returns before it registers anything, so the first
    // keeps sole hold of the events.
    if (instance && instance != this) {
        engine::GameObject::Destroy(gameObject);
        return;
    }
    instance = this;
    if (LoadManager::instance) {
        // Kept so that OnDestroy can tell whether the load manager it registered with is still the
        // current one.
        steps = LoadManager::instance;
        tutorialClearedStep = steps->startup.Register(StartupStep::TutorialCleared, [this] { InterstitialSequence(); });
    }
    ValidateAdUnitIDs();
    AdMediation* sdk = Sdk();
    if (!sdk) {
        engine::LogWarning("[AdsManager] The ad SDK is not integrated; no ads are shown");
        return;
    }
    // Hiding either kind of full-screen ad restarts the interstitial timer. For an interstitial
    // this also brings the sound back, since InterstitialSequence sets the volume to 1 after
    // ShowInterstitial muted it.
    auto rearm = [this](std::string, AdInfo) { InterstitialSequence(); };
    listeners.Add(sdk->Lifetime(), sdk->Interstitial.OnAdHiddenEvent, rearm);
    listeners.Add(sdk->Lifetime(), sdk->Rewarded.OnAdHiddenEvent, rearm);
    listeners.Add(sdk->Lifetime(), sdk->OnSdkInitializedEvent, [this] { OnSdkInitialized(); });
    if (AttributionService* attribution = PublisherSdks::attribution)
        attribution->SetCustomerUserId(Tallyon::CustomUserID());
    adDataHook = &AdDataSender::SendAdData;
    const std::string& key = PublisherSettings::Current().sdkKey;
    if (key.empty()) engine::LogInfo("[AdsManager] No SDK key is set");
    sdk->SetSdkKey(key);
    sdk->SetUserId(Tallyon::CustomUserID());
    // Comes last, so the listeners, key and user id are in place however soon the SDK reports that
    // it is ready.
    sdk->InitializeSdk();
}

void AdsManager::OnDestroy() {
    listeners.RemoveAll();
    // The step is removed only if the same load manager is still current; otherwise steps may
    // point to one that is gone.
    if (steps && LoadManager::instance == steps) steps->startup.Remove(StartupStep::TutorialCleared, tutorialClearedStep);
    if (interstitialSequence) interstitialSequence->Kill();
    if (instance == this) instance = nullptr;
}

// Keeps ids that are already set. If none are found the pointer stays null, the three validity
// checks fail and no format is set up.
void AdsManager::ValidateAdUnitIDs() {
    if (adUnitIDs) return;
    adUnitIDs = PublisherSettings::Current().adUnitIDs;
    if (!adUnitIDs) engine::LogError("[AdsManager] There should only be 1 Ad unit ID object");
}

void AdsManager::OnSdkInitialized() {
    StartCoroutine(ConsentThenLoad());
}

engine::Routine AdsManager::ConsentThenLoad() {
    AdMediation* sdk = Sdk();
    sdk->SetHasUserConsent(true);
    sdk->SetDoNotSell(false);
    sdk->SetPartnerDataProcessingOptions({});
    privacyString = "1---";
    OnPrivacyStringSet.Invoke(privacyString);
    co_await StagedLoad();
}

// Spreads the setup of the three formats over time, with a pause after the first and the second,
// in the order adLoadingOrder gives.
engine::Routine AdsManager::StagedLoad() {
    InitializeFormat(Slot(adLoadingOrder, 0));
    co_await engine::Wait(delay);
    InitializeFormat(Slot(adLoadingOrder, 1));
    co_await engine::Wait(delay);
    InitializeFormat(Slot(adLoadingOrder, 2));
    // For looking at a rewarded ad before anything in the game asks for one.
    engine::Settings* settings = engine::Settings::Current();
    // The setting is both switch and delay: 0 or less ends here, while 20 requests the rewarded ad
    // 20 seconds after the last format was set up.
    int at = settings ? settings->GetInt(kDebugRewardedAt) : 0;
    if (at <= 0) co_return;
    co_await engine::Wait(static_cast<float>(at));
    ShowRewardedVideo([] { engine::LogInfo("[AdsManager] the debug rewarded video was watched to the end"); });
}

// Maps a loading slot to a format: 0 banner, 1 interstitial, 2 rewarded. Another value sets up
// nothing.
void AdsManager::InitializeFormat(int format) {
    if (format == 0) InitializeBannerAds();
    if (format == 1) InitializeInterstitialAds();
    if (format == 2) InitializeRewardedAds();
}

// ---- validity ----

bool AdsManager::IsInterstitialValid() const {
    // Gates the interstitial calls in this class: passing it means that the ids and the SDK
    // pointer are not null, so callers use both without checking again.
    return adUnitIDs && adUnitIDs->HasInterstitialAdUnitID() && Sdk() && Sdk()->IsInitialized();
}

bool AdsManager::IsRewardedValid() const {
    return adUnitIDs && adUnitIDs->HadRewardedAdUnitID() && Sdk() && Sdk()->IsInitialized();
}

bool AdsManager::IsBannerValid() const {
    return adUnitIDs && adUnitIDs->HasBannerAdUnitID() && Sdk() && Sdk()->IsInitialized();
}

// ---- formats ----

void AdsManager::InitializeInterstitialAds() {
    // The SDK can report that it is ready more than once; the flag keeps a repeat from adding the
    // listeners twice. It says that setup has run, not that an ad is loaded, which
    // IsInterstitialReady answers.
    if (!IsInterstitialValid() || interstitialReady) return;
    interstitialReady = true;
    AdMediation* sdk = Sdk();
    FullScreenAdEvents& events = sdk->Interstitial;
    auto life = sdk->Lifetime();
    listeners.Add(life, events.OnAdLoadedEvent, [this](std::string, AdInfo) { retryAttempt_IS = 0; });
    listeners.Add(life, events.OnAdLoadFailedEvent,
                  [this](std::string, AdError) { OnLoadFailed(retryAttempt_IS, false); });
    // An ad that fails to display undoes what ShowInterstitial did, panel and mute alike, before
    // the next load.
    listeners.Add(life, events.OnAdDisplayFailedEvent, [this](std::string, AdError, AdInfo) {
        SetPanel(false);
        SetMasterVolume(1);
        LoadInterstitial();
    });
    listeners.Add(life, events.OnAdDisplayedEvent, [](std::string, AdInfo) { ++adsShown; });
    listeners.Add(life, events.OnAdHiddenEvent, [this](std::string, AdInfo) {
        SetPanel(false);
        LoadInterstitial();
    });
    listeners.Add(life, events.OnAdRevenuePaidEvent, [this](std::string, AdInfo info) { OnRevenuePaid(info); });
    LoadInterstitial();
}

void AdsManager::InitializeRewardedAds() {
    if (!IsRewardedValid() || rewardedReady) return;
    rewardedReady = true;
    AdMediation* sdk = Sdk();
    RewardedAdEvents& events = sdk->Rewarded;
    auto life = sdk->Lifetime();
    listeners.Add(life, events.OnAdLoadedEvent, [this](std::string, AdInfo) { retryAttempt_RV = 0; });
    listeners.Add(life, events.OnAdLoadFailedEvent,
                  [this](std::string, AdError) { OnLoadFailed(retryAttempt_RV, true); });
    listeners.Add(life, events.OnAdDisplayFailedEvent, [this](std::string, AdError, AdInfo) { LoadRewardedAd(); });
    listeners.Add(life, events.OnAdDisplayedEvent, [](std::string, AdInfo) { ++adsShown; });
    listeners.Add(life, events.OnAdHiddenEvent, [this](std::string, AdInfo) { LoadRewardedAd(); });
    listeners.Add(life, events.OnAdReceivedRewardEvent, [this](std::string, AdReward, AdInfo) {
        // The callback is moved out and cleared before it runs, so a second reward event grants
        // nothing, and a reward that itself calls ShowRewardedVideo can store a new callback
        // without losing it here.
        std::function<void()> reward = std::move(onRewarded);
        onRewarded = nullptr;
        if (reward) reward();
    });
    listeners.Add(life, events.OnAdRevenuePaidEvent, [this](std::string, AdInfo info) { OnRevenuePaid(info); });
    LoadRewardedAd();
}

void AdsManager::InitializeBannerAds() {
    if (!IsBannerValid() || isBannerCreated) return;
    AdMediation* sdk = Sdk();
    sdk->CreateBanner(adUnitIDs->bannerAdUnitId(), BannerPosition::BottomCenter);
    listeners.Add(sdk->Lifetime(), sdk->Banner.OnAdRevenuePaidEvent,
                  [this](std::string, AdInfo info) { OnRevenuePaid(info); });
    // Set before ShowBanner, which would otherwise take the banner as not yet created and only set
    // showBannerOnLoad again.
    isBannerCreated = true;
    if (showBannerOnLoad) ShowBanner();
}

// Waits longer after each failure in a row: 2 seconds after the first, then 4, then 8. The count
// is taken by reference because each format keeps its own, and a successful load puts it back to
// 0.
void AdsManager::OnLoadFailed(int& attempts, bool rewarded) {
    ++attempts;
    StartCoroutine(ReloadAfter(std::pow(2.f, static_cast<float>(attempts)), rewarded));
}

engine::Routine AdsManager::ReloadAfter(float seconds, bool rewarded) {
    co_await engine::Wait(seconds);
    rewarded ? LoadRewardedAd() : LoadInterstitial();
}

void AdsManager::OnRevenuePaid(const AdInfo& info) {
    if (adDataHook) adDataHook(info);
}

void AdsManager::SetPanel(bool shown) {
    if (pannelLoading) pannelLoading->SetActive(shown);
}

// ---- operations the game uses ----

void AdsManager::LoadInterstitial() {
    if (IsInterstitialValid()) Sdk()->LoadInterstitial(adUnitIDs->interstitialAdUnitId());
}

void AdsManager::LoadRewardedAd() {
    if (IsRewardedValid()) Sdk()->LoadRewardedAd(adUnitIDs->rewardedAdUnitId());
}

bool AdsManager::IsInterstitialReady() const {
    return IsInterstitialValid() && Sdk()->IsInterstitialReady(adUnitIDs->interstitialAdUnitId());
}

bool AdsManager::IsRewardedReady() const {
    return IsRewardedValid() && Sdk()->IsRewardedAdReady(adUnitIDs->rewardedAdUnitId());
}

// A request that comes before the banner exists is remembered in showBannerOnLoad, and
// InitializeBannerAds carries it out.
void AdsManager::ShowBanner() {
    if (!IsBannerValid()) return;
    if (isBannerCreated)
        Sdk()->ShowBanner(adUnitIDs->bannerAdUnitId());
    else
        showBannerOnLoad = true;
}

void AdsManager::HideBannder() {
    if (IsBannerValid() && isBannerCreated) Sdk()->HideBanner(adUnitIDs->bannerAdUnitId());
}

void AdsManager::InterstitialSequence() {
    SetMasterVolume(1);
    // Killing the old timer leaves one running at most, so each call starts the full interval
    // again.
    if (interstitialSequence) interstitialSequence->Kill();
    interstitialSequence = engine::Sequence::Create();
    interstitialSequence->AppendInterval(kInterstitialInterval);
    interstitialSequence->AppendCallback([this] { ShowInterstitial(); });
    // Ties the timer to the game object's life, since its callback uses "this".
    interstitialSequence->SetLink(gameObject->LifeToken());
}

void AdsManager::ShowInterstitial() {
    if (!IsInterstitialValid()) return;
    // Without a loaded ad this only asks for one; the panel and the sound are left alone because
    // no hidden event would come to restore them.
    if (!IsInterstitialReady()) {
        LoadInterstitial();
        return;
    }
    SetPanel(true);
    SetMasterVolume(0);
    Sdk()->ShowInterstitial(adUnitIDs->interstitialAdUnitId());
}

// When no ad is ready the callback is dropped and a load is requested, so the caller has to ask
// again later. Otherwise it is stored before the ad is shown, so that it is there when the reward
// event arrives.
void AdsManager::ShowRewardedVideo(std::function<void()> reward) {
    if (!IsRewardedValid()) return;
    if (!reward) engine::LogWarning("[AdsManager] CANNOT show rewarded video without reward!");
    if (!IsRewardedReady()) {
        LoadRewardedAd();
        return;
    }
    onRewarded = std::move(reward);
    Sdk()->ShowRewardedAd(adUnitIDs->rewardedAdUnitId());
}

}  // namespace Quillory
