#pragma once
// An interval check a game can call instead of the ad component's timer: it shows an
// interstitial once more than `interval` seconds have passed since the last closed one or the
// last reward. This game keeps the timer and does not call it.

#include "engine/Component.h"
#include "publisher/Listeners.h"

namespace Quillory {

struct AdInfo;
struct AdReward;

class TimeInterstitialShower : public engine::Component {
public:
    static inline TimeInterstitialShower* instance = nullptr;
    float interval = 60;
    float lastShown = 0;

    void SetInterval(float seconds) { interval = seconds; }
    void CheckTimeAndShowInterstitial();
    void ResetTime();
    void ResetTime(const std::string& adUnitId, const AdInfo& adInfo);
    void ResetTime(const std::string& adUnitId, const AdReward& reward, const AdInfo& adInfo);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Listeners listeners;
};

}  // namespace Quillory
