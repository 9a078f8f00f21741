/*
 * Carries a reward box from its rise to its payout. Spawn lifts the box and then Action starts two
 * endless loops, which OnDisable stops. A tap runs onClickAction, which draws an amount into
 * reward and opens the popup; its confirm leads through AddListener and the ad to rewardAction,
 * which reads reward again. The box is back in its pool by then, so reward must keep its value
 * from tap to payout.
 */
#include "progression/RewardObject.h"

#include <charconv>

#include "economy/AudioManager.h"
#include "economy/BigIntegerManager.h"
#include "economy/LoadManager.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "progression/RewardPop.h"
#include "publisher/AdsManager.h"

using DarazaZorude::Managers;

void RewardObject::OnDestroy() {
    if (afloat == this) afloat = nullptr;
}

void RewardObject::OnDisable() {
    // Cleared only if it names this box, so hiding one box never drops another's entry.
    if (afloat == this) afloat = nullptr;
    for (auto* loop : {&rotTween, &posTween})
        if (*loop) {
            (*loop)->Kill();
            loop->reset();
        }
    // A rise left running could complete on a hidden box and start the loops there.
    if (rise) {
        rise->Kill();
        rise.reset();
    }
}

// ---- in the sea ----

void RewardObject::Spawn() {
    transform()->SetPosition({spawnPosition.x, kDeepHeight, spawnPosition.z});
    if (rise) rise->Kill();
    rise = engine::DOMoveY(transform(), kFloatHeight, kRiseTime);
    rise->SetEase(engine::Ease::OutCirc);
    rise->OnComplete([this] {
        // Dropped first, so a later OnDisable or Spawn finds no finished tween to kill.
        rise.reset();
        Action();
    });
}

void RewardObject::Action() {
    if (rotTween) rotTween->Kill();
    if (posTween) posTween->Kill();
    rotTween = engine::Sequence::Create();
    rotTween->Append(engine::DORotate(transform(), downRot, kDownTime));
    rotTween->Append(engine::DORotate(transform(), upRot, kUpTime));
    // Ending level lets the next round start where this one did; a sway takes 3 + 6 + 3 = 12 s, as
    // long as three bobs of 4 s.
    rotTween->Append(engine::DORotate(transform(), {0, 0, 0}, kBackTime));
    rotTween->SetLoops(-1);
    rotTween->SetLink(gameObject->LifeToken());

    posTween = engine::Sequence::Create();
    // Down first, because the rise has just ended at the top of the bob.
    posTween->Append(engine::DOMoveY(transform(), kLowHeight, kBobTime));
    posTween->Append(engine::DOMoveY(transform(), kFloatHeight, kBobTime));
    posTween->SetLoops(-1);
    posTween->SetLink(gameObject->LifeToken());
    // Set only here, so a box still rising is not reported as afloat.
    afloat = this;
}

void RewardObject::OnTapped() {
    onClickAction.Invoke();
    if (Managers* pools = Managers::instance) pools->ReturnToObj<RewardObject>(gameObject);
}

// ---- the offer ----

void RewardObject::OnClickGold() {
    const int seconds = engine::Random::Range(kGoldSecondsMin, kGoldSecondsMax);
    const Amount perSecond = LoadManager::instance ? LoadManager::instance->player.resource.second_Gold : Amount();
    // Kept as plain text that Amount can parse back, while the popup gets the unit form. At 200
    // gold per second, a draw of 7 stores 1400.
    reward = (perSecond * Amount(seconds)).ToString();
    Offer(Managers::goldReward, BigIntegerManager::GetUnit(Amount::Parse(reward)));
}

void RewardObject::OnClickHappiness() {
    // The maximum is exclusive, so this draws 50 to 119, and the ticket box 1 or 2.
    reward = std::to_string(engine::Random::Range(kHappinessMin, kHappinessMax));
    Offer(Managers::happinessReward, reward);
}

void RewardObject::OnClickTicket() {
    reward = std::to_string(engine::Random::Range(kTicketMin, kTicketMax));
    Offer(Managers::ticketReward, reward);
}

void RewardObject::Offer(const char* popup, const std::string& shown) {
    Managers* pools = Managers::instance;
    RewardPop* pop = pools ? pools->SpwanPopup<RewardPop>(popup) : nullptr;
    if (!pop) return;
    // The button's callback holds a bare pointer to this box, so the token is checked before the
    // pointer is used.
    std::weak_ptr<void> life = gameObject->LifeToken();
    pop->AddButton(
        [this, life] {
            if (!life.expired()) AddListener();
        },
        shown);
}

void RewardObject::AddListener() {
    auto* ads = Quillory::AdsManager::instance;
    if (ads && ads->interstitialSequence) ads->interstitialSequence->Kill();
    if (Managers* pools = Managers::instance; pools && pools->currentPopup)
        if (auto* pop = pools->currentPopup->GetComponent<SpawnPopup>()) pop->InActive();
    if (!ads) {
        engine::LogError("RewardObject: no ad manager; the reward is not paid");
        return;
    }
    // A fresh token for the ad's callback, which may come after the box is destroyed; then nothing
    // is paid.
    std::weak_ptr<void> life = gameObject->LifeToken();
    ads->ShowRewardedVideo([this, life] {
        if (!life.expired()) rewardAction.Invoke();
    });
}

// ---- paying, once the ad has granted it ----

int RewardObject::RewardInt(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits that fit an int: "75" gives 75, while "12a", an empty text or
    // an overflow gives 0, which still goes on to the flow.
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::LogError("RewardObject: the reward \"" + text + "\" is no whole number; nothing is paid");
        return 0;
    }
    return value;
}

void RewardObject::PlayRewardSound() {
    if (AudioManager::instance) AudioManager::instance->SFXPlay(AudioManager::questClear);
}

void RewardObject::GoldReward() {
    PlayRewardSound();
    if (flows.gold)
        flows.gold(reward);
    else
        engine::LogError("RewardObject: no gold reward flow; the box pays nothing");
}

void RewardObject::HappinessReward() {
    PlayRewardSound();
    if (flows.happiness)
        flows.happiness(RewardInt(reward));
    else
        engine::LogError("RewardObject: no happiness reward flow; the box pays nothing");
}

void RewardObject::TicketReward() {
    PlayRewardSound();
    if (flows.ticket)
        flows.ticket(RewardInt(reward));
    else
        engine::LogError("RewardObject: no ticket reward flow; the box pays nothing");
}
