/*
 * Fills a house with its workers, sells new ones and stages the effects of its level milestones.
 * Loading goes through MinionSetting, LoadMinion and Make; buying goes through AddMinion, which
 * charges the price and leaves the worker to Add, handed to the camera move as its callback.
 * Between the two the purchase is held in bought, so that Minions() already counts it. Upgrade
 * likewise writes index and effect_Type into house_Effect first and starts the animation from the
 * camera's callback.
 */
#include "production/MinionHouse.h"

#include <string>

#include "economy/CSVReader.h"
#include "economy/LoadManager.h"
#include "economy/Managers.h"
#include "economy/PublicManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NavMeshAgent.h"
#include "engine/Resources.h"
#include "production/AI_Script.h"
#include "ui/UIManager.h"

using DarazaZorude::Managers;

namespace {

// Gives a reference into LoadManager's map data, so changes made through it stay there.
// LoadManager::instance must exist.
MapData::Island& Islands() {
    return LoadManager::instance->mapData.island;
}

void CloseOpenScroll() {
    Managers* pools = Managers::instance;
    if (pools && pools->currentScroll) pools->ReturnScroll(pools->currentScroll);
}

}  // namespace

int MinionHouse::StoredMinions() const {
    const auto& counts = Islands().minionCount;
    const auto i = static_cast<std::size_t>(info.islandNumber);
    return i < counts.size() ? counts[i] : 0;
}

int MinionHouse::Minions() const {
    return StoredMinions() + bought;
}

int MinionHouse::MinionCost() const {
    const int row = Minions();
    // The row is the present count, so with 2 minions row 2 is read. An empty or full house gives
    // 0 and reads no row.
    if (row <= 0 || row >= kMaxMinions) return 0;
    return CSVReader::balance.Int(static_cast<std::size_t>(row), kMinionCostColumn);
}

bool MinionHouse::MinionButtonEnabled() const {
    // The instance is tested first because Minions() goes through it.
    if (!LoadManager::instance || Minions() >= kMaxMinions) return false;
    return LoadManager::instance->player.resource.current_happiness >= MinionCost();
}

void MinionHouse::MinionSetting() {
    Builder::MinionSetting();
    const int stored = std::min(StoredMinions(), kMaxMinions);
    for (int i = 0; i < stored; ++i) LoadMinion(i);
    // Cleared first, so that a repeated MinionSetting does not leave two handlers that would sell
    // two minions for one event.
    info.minionUpgradeEvent.RemoveAll();
    info.minionUpgradeEvent.Add([this] { AddMinion(); });
}

void MinionHouse::LoadMinion(int i) {
    if (std::optional<Made> made = Make(i)) StartWorker(made->worker, kind().loadDelay);
}

void MinionHouse::AddMinion() {
    // Read before bought goes up, since Minions() includes it: with 2 minions the camera goes to
    // jobPosition[2], the third spot.
    const int count = Minions();
    if (count >= kMaxMinions) return;
    const int cost = MinionCost();  // priced by the row of the minions there are now
    ++bought;
    CloseOpenScroll();
    FollowCam(60, oBJ.jobPosition[static_cast<std::size_t>(count)], [this] { Add(); });
    minionBought.Invoke(*this, kind().questType);
    UIManager* hud = UIManager::instance;
    if (hud && hud->isActiveAndEnabled())
        hud->StartCoroutine(hud->Consume_Happiness(cost));
    else
        LoadManager::instance->player.resource.Subtract_Happiness(cost);  // no HUD to count it down
    Islands().AddMinion(info.islandNumber);
}

void MinionHouse::Add() {
    const int count = StoredMinions();
    // Taken off before the early returns, so a worker that cannot be made does not stay counted as
    // pending.
    if (bought > 0) --bought;
    if (count >= kMaxMinions) return;
    std::optional<Made> made = Make(count);
    if (!made) return;
    if (kind().popUp) PublicManager::PingPongSizeEffect(made->spot);
    if (Managers::instance)
        Managers::instance->SpawnParticle(Managers::particle_Create, made->spot->transform()->position());
    StartWorker(made->worker, kind().buyDelay);
    Islands().minionCount[static_cast<std::size_t>(info.islandNumber)] += 1;
}

std::optional<MinionHouse::Made> MinionHouse::Make(int slot) {
    if (slot < 0 || slot >= static_cast<int>(oBJ.jobPosition.size())) {
        engine::LogError("house of island " + std::to_string(info.islandNumber) + " has no work spot " +
                         std::to_string(slot));
        return std::nullopt;
    }
    const Kind& k = kind();
    engine::GameObject* worker = engine::Resources::Instantiate(k.workerPath, transform());
    engine::GameObject* spot = engine::Resources::Instantiate(k.spotPath, transform());
    auto* ai = worker ? worker->GetComponent<AI_Script>() : nullptr;
    // Both objects are needed; if one fails the other is destroyed, so no half pair stays in the
    // scene.
    if (!ai || !spot) {
        engine::LogError(std::string("minion templates ") + k.workerPath + " / " + k.spotPath +
                         " are missing or lack their worker");
        if (worker) engine::GameObject::Destroy(worker);
        if (spot) engine::GameObject::Destroy(spot);
        return std::nullopt;
    }
    engine::Transform* place = oBJ.jobPosition[static_cast<std::size_t>(slot)];
    spot->transform()->SetPosition(place->position());
    if (k.spotTakesRotation) spot->transform()->SetRotation(place->rotation());
    const engine::Vector3 home = oBJ.startPosition->position();
    worker->transform()->SetPosition(home);
    // The agent keeps a position of its own, so it is moved along with the transform.
    if (ai->agent) ai->agent->Warp(home);
    ai->endPos = oBJ.startPosition;
    Link(worker, spot, slot);
    // Added as a pair, which keeps a worker and its spot at the same index.
    workerList.push_back(ai);
    spotList.push_back(spot);
    return Made{ai, spot};
}

void MinionHouse::StartWorker(AI_Script* worker, std::optional<float> delay) {
    // No value starts the worker within this call; a delay of 0 still goes through the coroutine.
    if (!delay) {
        worker->Load_State();
        return;
    }
    StartCoroutine(StartLater(worker, *delay));
}

engine::Routine MinionHouse::StartLater(AI_Script* worker, float seconds) {
    co_await engine::Wait(seconds);
    worker->Load_State();
}

// ---- milestones ----

void MinionHouse::Upgrade() {
    if (!PayUpgrade()) return;
    using Effect = House_Effect::Effect_Type;
    // Milestones match exact levels, so 11 to 19 play nothing. Level 10 * (j + 1) uses stage j, as
    // 40 uses stage 3.
    switch (info.level) {
        case 10:
            Milestone(0, Effect::Fence);
            break;
        case 20:
            Milestone(1, Effect::ScaleY_Effect);
            break;
        case 30:
            ThirtiethLevel();
            break;
        case 40:
            Milestone(3, Effect::ScaleY_Effect);
            break;
        case 50: {
            const Kind& k = kind();
            if (!house_Effect) return;
            house_Effect->index = 4;
            house_Effect->effect_Type = k.landmarkEffect;
            CircleEffect();
            engine::Transform* target = k.landmarkCameraOnHouse ? transform() : center;
            FollowCam(k.landmarkCameraSize, target, [effect = house_Effect] { effect->Landmark_Effect(); });
            break;
        }
        default:
            break;
    }
}

void MinionHouse::ThirtiethLevel() {
    Milestone(2, House_Effect::Effect_Type::ScaleY_Effect);
}

void MinionHouse::Milestone(int index, House_Effect::Effect_Type type) {
    if (!house_Effect) return;
    // Set before the camera moves, because index and effect_Type are read only once the callback
    // runs.
    house_Effect->index = index;
    house_Effect->effect_Type = type;
    CircleEffect();
    FollowCam(100, center, [effect = house_Effect] { effect->Level(); });
}

void MinionHouse::CircleEffect() {
    if (Managers::instance)
        Managers::instance->SpawnParticle(Managers::particle_Circle, transform()->position());
    CloseOpenScroll();
}
