/*
 * Runs a house as a chain of tweens: Resource_Sequence fills the bar and ends in Resource_Get,
 * which either collects and starts the next fill or leaves the bar full until Button_Resource_Get
 * empties it. The numbers used on the way sit in info, copied from the map record by Read_Info and
 * kept up to date by OnIslandChanged while the house is enabled. Upgrades go the other way:
 * PayUpgrade takes the gold, changes the record and then tells the listeners. LoadManager has to
 * exist before the record is touched.
 */
#include "production/Builder.h"

#include "economy/AudioManager.h"
#include "economy/BigIntegerManager.h"
#include "economy/CSVReader.h"
#include "economy/LoadManager.h"
#include "economy/Managers.h"
#include "economy/PublicManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "production/House_Effect.h"
#include "progression/Get_Gold.h"
#include "progression/Get_SpriteGold.h"
#include "ui/UIManager.h"

using DarazaZorude::Managers;

namespace {

// The number of coins asked for at each tap collect; fewer fly when the pool hands out none.
constexpr int kCoins = 5;

MapData::Island& Islands() {
    return LoadManager::instance->mapData.island;
}

void PlaySound(const char* name) {
    if (AudioManager::instance) AudioManager::instance->SFXPlay(name);
}

void SpawnParticle(const char* name, engine::Vector3 at) {
    if (Managers::instance) Managers::instance->SpawnParticle(name, at);
}

}  // namespace

// ---- activation ----

void Builder::MinionSetting() {
    Resource_Setting();
    Read_Info();
}

void Builder::Resource_Setting() {
    // The fill bar faces the fixed camera.
    oBJ.canvasPositon->SetEulerAngles({45, 135, 0});
    // Read_Info copies the island's numbers only after this first cycle has started, so take
    // the cycle time now: a house that has not read it yet would fill in no time at all.
    info.time = Islands().resourceTime[static_cast<std::size_t>(info.islandNumber)];
    Resource_Sequence();
}

void Builder::Read_Info() {
    const MapData::Island& islands = Islands();
    const auto i = static_cast<std::size_t>(info.islandNumber);
    info.level = islands.level[i];
    info.gold = Amount::Parse(islands.gold[i]);
    info.upgrade = Amount::Parse(islands.cost[i]);
    info.time = islands.resourceTime[i];
    info.name = MapData::Island::InfoText(info.islandNumber, info.gold);
    SetGoldLabel(BigIntegerManager::GetUnit(Amount::Parse(islands.gold[i])));
    // Emptied before adding, because a second Read_Info would otherwise leave two listeners and
    // one press would upgrade twice.
    info.upgradeEvent.RemoveAll();
    info.upgradeEvent.Add([this] { Upgrade(); });
    info.autoUpgradeEvent.RemoveAll();
    info.autoUpgradeEvent.Add([this] { AutoUpgrade(); });
    Combine();
}

void Builder::Combine() {
    // This only switches automatic collecting on; a false in the record leaves autoResource as it
    // was.
    if (Islands().automatic[static_cast<std::size_t>(info.islandNumber)]) oBJ.autoResource = true;
}

void Builder::SetGoldLabel(const std::string& text) {
    if (info.goldText) info.goldText->text = text;
}

// ---- following the island's record ----

void Builder::OnEnable() {
    // A house that already listens is not added again, so one change is not handled twice.
    if (!LoadManager::instance || islandListener) return;
    islandListener = Islands().changed.Add(
        [this](int number, MapData::Island::Change change) { OnIslandChanged(number, change); });
}

void Builder::OnDisable() {
    if (islandListener && LoadManager::instance) Islands().changed.Remove(*islandListener);
    // Reset even when the LoadManager is gone, so that the next OnEnable can subscribe afresh.
    islandListener.reset();
}

void Builder::OnIslandChanged(int number, MapData::Island::Change change) {
    if (number != info.islandNumber) return;
    const MapData::Island& islands = Islands();
    const auto i = static_cast<std::size_t>(number);
    using Change = MapData::Island::Change;
    switch (change) {
        case Change::Upgraded:
            info.level = islands.level[i];
            info.gold = Amount::Parse(islands.gold[i]);
            info.upgrade = Amount::Parse(islands.cost[i]);
            info.name = MapData::Island::InfoText(number, info.gold);
            break;
        case Change::MinionAdded:
            // The running fill keeps the duration it was created with; the new time counts from
            // the next Resource_Sequence.
            info.time = islands.resourceTime[i];
            break;
        case Change::GoldBonus:
            info.gold = Amount::Parse(islands.gold[i]);
            SetGoldLabel(BigIntegerManager::GetUnit(info.gold));
            break;
        case Change::CostDiminished:
            info.upgrade = Amount::Parse(islands.cost[i]);
            oBJ.autoResource = true;
            // Once Read_Info has registered it, this runs AutoUpgrade, which also collects a bar
            // that is already full and waiting.
            info.autoUpgradeEvent.Invoke();
            madeAutomatic.Invoke(*this);
            break;
    }
}

// ---- the cycle ----

std::shared_ptr<engine::Sequence> Builder::Resource_Sequence() {
    engine::Image* bar = oBJ.time_Fill;
    // Each cycle starts from empty. A new one may start only when the last has ended, since two
    // fills would write to the same bar.
    bar->SetFillAmount(0);
    auto fill = engine::Tween::To([bar] { return bar->fillAmount(); },
                                  [bar](float v) { bar->SetFillAmount(v); }, 1.0f, info.time);
    fill->SetEase(engine::Ease::Linear);
    resource_Sequence = engine::Sequence::Create();
    resource_Sequence->Append(fill);
    resource_Sequence->AppendCallback([this] { Resource_Get(); });
    resource_Sequence->SetLink(gameObject->LifeToken());
    return resource_Sequence;
}

// Lasts 0.25 + 0.15 + 0.1 = 0.5 s. The sequence is returned so that the caller can append a step
// for when the house is back at its normal height.
std::shared_ptr<engine::Sequence> Builder::Bounce() {
    auto bounce = engine::Sequence::Create();
    bounce->Append(engine::DOScaleY(oBJ.house, 0.8f, 0.25f));
    bounce->Append(engine::DOScaleY(oBJ.house, 1.2f, 0.15f));
    bounce->Append(engine::DOScaleY(oBJ.house, 1.0f, 0.1f));
    return bounce;
}

bool Builder::Resource_Get() {
    if (!oBJ.autoResource) return false;  // the bar stays full and waits for a tap
    Bounce()->AppendCallback([this] { Auto_Get(); });
    // The next fill does not wait for the bounce, so Auto_Get runs 0.5 s into the new cycle.
    Resource_Sequence();
    return true;
}

void Builder::Auto_Get() {
    if (!Managers::instance) return;
    engine::Vector3 at = oBJ.canvasPositon->position();
    // info.gold is read only now, after the bounce, so a bonus that arrived during that half
    // second is already in the amount.
    if (auto* label = Managers::instance->SpawnFromPool<Get_SpriteGold>(Managers::pool_Sprite_Gold, at))
        label->Get(info.gold, oBJ.canvasPositon);
}

// ---- tap collect ----

void Builder::Button_Resource_Get() {
    engine::Image* bar = oBJ.time_Fill;
    if (bar->fillAmount() < 1) return;
    // Emptying the bar at once also locks the tap: a second one during the pulse finds a fill
    // below 1 and is ignored.
    bar->SetFillAmount(0);
    SpawnParticle(Managers::particle_Create, oBJ.canvasPositon->position());
    PlaySound(AudioManager::getCoin);
    Bounce();

    engine::Transform* barObject = bar->transform();
    auto pulse = engine::Sequence::Create();
    pulse->Append(engine::DOScale(barObject, 1.2f, 0.25f));
    // The coins start at 0.25 s, when the bar is at its largest, and the next fill at 0.5 s. With
    // a cycle of 10 s the bar is therefore full again 10.5 s after the tap.
    pulse->AppendCallback([this] { passivity_Routine = StartCoroutine(Passivity_Get()); });
    pulse->Append(engine::DOScale(barObject, 1.0f, 0.25f));
    pulse->AppendCallback([this] { Resource_Sequence(); });
    pulse->SetLink(gameObject->LifeToken());
}

// Spawns all the coins at the house in one step, lets them rest, then sends them off one by one
// with a pause after each. The list holds only coins the pool really gave, so the second loop
// needs no null test.
engine::Routine Builder::Passivity_Get() {
    std::vector<Get_Gold*> coins;
    if (Managers* pools = Managers::instance) {
        for (int n = 0; n < kCoins; ++n) {
            const int r = engine::Random::Range(50, 150);
            auto* coin = pools->SpawnFromPool<Get_Gold>(Managers::pool_Gold, oBJ.house->position());
            if (!coin) continue;
            coin->Get(oBJ.canvasPositon->position(), r, info.gold);
            coins.push_back(coin);
        }
    }
    co_await PublicManager::wait_point_3;
    for (Get_Gold* coin : coins) {
        Passivity_Insert(coin);
        co_await PublicManager::insert_Delay;
    }
}

void Builder::Passivity_Insert(Get_Gold* coin) {
    engine::RectTransform* rect = coin->rect;
    // The size a coin shrinks or grows to when there is no HUD icon to measure.
    engine::Vector2 iconSize{70, 70};
    if (UIManager::instance && UIManager::instance->resource_UI.gold_Icon)
        iconSize = UIManager::instance->resource_UI.gold_Icon->sizeDelta();
    auto flight = engine::Sequence::Create();
    // Position and size run side by side for 0.5 s. The target {0, 0} is relative to the coin's
    // own anchors, so these decide where on the screen the flight ends.
    flight->Append(engine::Tween::To([rect] { return rect->anchoredPosition(); },
                                     [rect](engine::Vector2 v) { rect->SetAnchoredPosition(v); },
                                     engine::Vector2{0, 0}, 0.5f));
    flight->Join(engine::Tween::To([rect] { return rect->sizeDelta(); },
                                   [rect](engine::Vector2 v) { rect->SetSizeDelta(v); }, iconSize, 0.5f));
    // Back in its pool, the coin credits its share.
    flight->AppendCallback([object = coin->gameObject] {
        if (Managers::instance) Managers::instance->ReturnToPool(object);
    });
    // Tied to the coin and not to the house, and the callbacks hold nothing of the house, so a
    // coin in flight does not depend on it.
    flight->SetLink(coin->gameObject->LifeToken());
}

// ---- level, automatic, upgrade ----

void Builder::LoadLevel() {
    // Read from the record and not from info.level, so the stage is right even before Read_Info
    // has run. Level 37 gives 3.7 and so stage 3.
    const std::int32_t level = Islands().level[static_cast<std::size_t>(info.islandNumber)];
    // Single precision, truncated: level / 10 rounded down for every level the game reaches.
    const int stage = static_cast<int>(static_cast<float>(level) * 0.1f);
    if (house_Effect)
        house_Effect->Load_CombineMesh(stage);
    else
        engine::LogError("island " + std::to_string(info.islandNumber) + ": house has no level visuals");
}

void Builder::AutoUpgrade() {
    // Written to the record as well, so that Combine finds it and switches collecting on again at
    // the next Read_Info.
    Islands().automatic[static_cast<std::size_t>(info.islandNumber)] = true;
    oBJ.autoResource = true;
    // Resource_Get runs only at the end of a fill, so a bar already waiting at 1 would stay there;
    // the tap collect empties it and starts the cycle again.
    if (oBJ.time_Fill->fillAmount() == 1) Button_Resource_Get();
}

void Builder::Upgrade() {
    PayUpgrade();
}

void Builder::FollowCam(float size, engine::Transform* target, std::function<void()> action) {
    if (followCam)
        followCam(size, target, std::move(action));
    else
        StartCoroutine(RunLater(1, std::move(action)));
}

engine::Routine Builder::RunLater(float seconds, std::function<void()> action) {
    // The action is a by-value parameter, kept in the coroutine's frame across the wait.
    co_await engine::Wait(seconds);
    action();
}

bool Builder::PayUpgrade() {
    PlayerData::Resource& player = LoadManager::instance->player.resource;
    // Gold equal to the cost is enough: 500 pays for an upgrade of 500 and leaves 0.
    if (player.current_Gold < info.upgrade) return false;
    PlaySound(AudioManager::upgradeButton);
    SpawnParticle(Managers::particle_Upgrade, oBJ.house->position());
    UIManager* hud = UIManager::instance;
    // The HUD counts the gold down in a coroutine of its own, so it has to be active to be given
    // the payment. Payment comes before the record's Upgrade, because the change event can replace
    // info.upgrade with the next level's cost.
    if (hud && hud->isActiveAndEnabled())
        hud->StartCoroutine(hud->Consume_Resource(info.upgrade));
    else
        player.Subtract_Gold(info.upgrade);  // no HUD to count it down: pay all the same
    Islands().Upgrade(info.islandNumber);
    // Taken from the record, so the label is right even if this house is not listening to changes.
    SetGoldLabel(BigIntegerManager::GetUnit(
        Amount::Parse(Islands().gold[static_cast<std::size_t>(info.islandNumber)])));
    // Raised after the record and the label have changed, so listeners see the new level's
    // numbers.
    upgraded.Invoke(*this);
    return true;
}
