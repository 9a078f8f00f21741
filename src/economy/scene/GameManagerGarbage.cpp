// The game manager's garbage side: the spawner that puts a piece on a free spot every 5 to 15
// seconds for as long as the scene runs, and what follows a pickup. The map record's
// dynamic-building lists are the only truth: a spot leaves `spawnPosition` exactly when a
// piece is recorded on it, and a piece's `number` is its entry.

#include "economy/LoadManager.h"
#include "economy/PublicManager.h"
#include "economy/scene/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "villagers/Garbage.h"

using DarazaZorude::Managers;

namespace {

constexpr int kFullTurn = 360;  // a piece lies turned 0 to 360 degrees, inclusive

const engine::WaitForSeconds& SpawnWait(int slot) {
    static const engine::WaitForSeconds fallback[] = {engine::Wait(5), engine::Wait(10), engine::Wait(15)};
    const auto& shared = PublicManager::randomWait[static_cast<std::size_t>(slot)];
    return shared ? *shared : fallback[slot];
}

}  // namespace

void GameManager::HookGarbage() {
    Garbage::garbageEvent = [this] { GarbageEvent(); };
    if (LoadManager::instance)
        garbageStep = LoadManager::instance->startup.Register(StartupStep::GarbageSpawner,
                                                              [this] { GarbageSpawnSearch(); });
}

void GameManager::UnhookGarbage() {
    Garbage::garbageEvent = nullptr;
    if (garbageStep && LoadManager::instance)
        LoadManager::instance->startup.Remove(StartupStep::GarbageSpawner, *garbageStep);
    garbageStep.reset();
}

void GameManager::GarbageSpawnSearch() {
    if (!LoadManager::instance) return;
    garbageSpawner.Stop();
    const bool full = LoadManager::instance->mapData.dynamic_Building.spawnPosition.empty();
    garbageSpawner = StartCoroutine(full ? DleaySpawn() : GarbageSpawn());
}

engine::Routine GameManager::DleaySpawn() {
    co_await SpawnWait(2);
    GarbageSpawnSearch();
}

engine::Routine GameManager::GarbageSpawn() {
    co_await SpawnWait(engine::Random::Range(0, 3));
    // The spot is drawn now, so that a spot freed during the wait can be taken.
    SpawnGarbage();
    GarbageSpawnSearch();
}

Garbage* GameManager::SpawnGarbage() {
    MapData::Building& record = LoadManager::instance->mapData.dynamic_Building;
    Managers* pools = Managers::instance;
    if (record.spawnPosition.empty() || !pools) return nullptr;
    const int spot = engine::Random::Range(0, static_cast<int>(record.spawnPosition.size()));
    const char* kind = Garbage::kTypeNames[static_cast<std::size_t>(engine::Random::Range(0, Garbage::kTypeCount))];
    const engine::Vector3 turn{0, static_cast<float>(engine::Random::Range(0, kFullTurn + 1)), 0};
    const engine::Vector3 at = record.spawnPosition[static_cast<std::size_t>(spot)];
    auto* piece = pools->SpawnFromObject<Garbage>(kind, at, engine::Quaternion::Euler(turn));
    if (!piece) return nullptr;  // the pools said why; the spot stays free
    piece->number = record.Count();
    record.Dynamic_Building_Create(kind, at, turn);
    record.spawnPosition.erase(record.spawnPosition.begin() + spot);
    return piece;
}

void GameManager::GarbageEvent() {
    if (LoadManager::instance) LoadManager::instance->events.garbageEvent();
}
