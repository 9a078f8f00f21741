/*
 * Measures the time since the last closed interstitial or reward and asks AdsManager for an
 * interstitial when the interval has passed. Start subscribes to the mediation events that restart
 * the count, and OnDestroy unsubscribes.
 */
#include "publisher/TimeInterstitialShower.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "publisher/AdMediation.h"
#include "publisher/AdsManager.h"
#include "publisher/PublisherSdks.h"

namespace Quillory {

void TimeInterstitialShower::Awake() {
    if (instance && instance != this) {
        engine::GameObject::Destroy(gameObject);
        return;
    }
    instance = this;
}

void TimeInterstitialShower::Start() {
    // Counting from here keeps the first interstitial back for a full interval.
    lastShown = static_cast<float>(engine::Time::time());
    AdMediation* sdk = PublisherSdks::mediation;
    if (!sdk) return;
    listeners.Add(sdk->Lifetime(), sdk->Interstitial.OnAdHiddenEvent,
                  [this](std::string id, AdInfo info) { ResetTime(id, info); });
    listeners.Add(sdk->Lifetime(), sdk->Rewarded.OnAdReceivedRewardEvent,
                  [this](std::string id, AdReward reward, AdInfo info) { ResetTime(id, reward, info); });
}

void TimeInterstitialShower::OnDestroy() {
    // The listeners capture this, so they must go before the object does.
    listeners.RemoveAll();
    // A destroyed duplicate must not clear the surviving instance.
    if (instance == this) instance = nullptr;
}

void TimeInterstitialShower::CheckTimeAndShowInterstitial() {
    float elapsed = static_cast<float>(engine::Time::time()) - lastShown;
    // Exactly the interval is not enough. Showing does not restart the count here; the hidden
    // event does.
    if (elapsed <= interval || !AdsManager::instance) return;
    AdsManager::instance->ShowInterstitial();
    engine::LogInfo("====Interval  " + std::to_string(elapsed));
}

void TimeInterstitialShower::ResetTime() {
    lastShown = static_cast<float>(engine::Time::time());
}

void TimeInterstitialShower::ResetTime(const std::string&, const AdInfo&) {
    ResetTime();
}

void TimeInterstitialShower::ResetTime(const std::string&, const AdReward&, const AdInfo&) {
    ResetTime();
}

}  // namespace Quillory
