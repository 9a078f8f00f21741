#pragma once
// What the economy records reach outside themselves: the island's production house, the HUD,
// the game manager and the object pools. Those live in higher layers, so they implement these
// small interfaces and register with LoadManager (LoadManager::instance->links); a record
// without a link (a scratch record, a headless tool) simply has no one to tell.

#include <string>

#include "economy/Amount.h"

namespace engine {
class GameObject;
}

// The production house of one island, as the map record's operations refresh it.
class EconomyHouse {
public:
    virtual ~EconomyHouse() = default;
    virtual int IslandNumber() const = 0;
    virtual void SetLevel(int level) = 0;                    // info.level
    virtual void SetYield(const Amount& gold) = 0;           // info.gold
    virtual void SetUpgradeCost(const Amount& cost) = 0;     // info.upgrade
    virtual void SetInfoText(const std::string& text) = 0;   // info.name
    virtual void SetCycleTime(float seconds) = 0;            // info.time
    virtual void SetGoldLabel(const std::string& text) = 0;  // info.goldText
    virtual void SetAutomatic(bool on) = 0;                  // oBJ.autoResource
    virtual void InvokeAutoUpgrade() = 0;                    // info.autoUpgradeEvent
};

// The HUD texts the player record keeps up to date.
class EconomyHud {
public:
    virtual ~EconomyHud() = default;
    virtual void SetSecondGoldText(const std::string& text) = 0;  // gold per second, "12.3A/s"
    virtual void SetHumunCountText(const std::string& text) = 0;  // villager count
};

// The game manager: the houses by island number and the quick-upgrade search.
class EconomyGameManager {
public:
    virtual ~EconomyGameManager() = default;
    // The house of island `number`, or nullptr when that island has none.
    virtual EconomyHouse* IslandHouse(int number) = 0;
    virtual void Builder_Search() = 0;
};

// The object pools: where a removed map object goes back to.
class EconomyPools {
public:
    virtual ~EconomyPools() = default;
    virtual void ReturnToObj(engine::GameObject* object) = 0;
};

// The links one set of records uses. LoadManager owns the live one; the components above set
// their own pointer when they are created and clear it when they are destroyed.
struct EconomyLinks {
    EconomyHud* hud = nullptr;
    EconomyGameManager* gameManager = nullptr;
    EconomyPools* pools = nullptr;
};
