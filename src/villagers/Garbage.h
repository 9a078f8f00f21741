#pragma once
// A piece of garbage lying on the map. The map record is the truth: every live piece has the
// entry `number` of its dynamic-building lists (type, position, rotation), and a spot is
// either free (in `spawnPosition`) or under exactly one piece. The game manager's spawner
// puts pieces out and numbers them; a villager's pickup removes the entry (renumbering the
// pieces after it) and frees the spot again.
//
// What others may call:
//   GarbageCleaning()  - what a play-mode tap does: opens the "Garbage" popup, whose Confirm
//                        sends the last wandering villager (disabled when there is none or
//                        when one is already on its way).
//   Garbage::garbageEvent - the follow-up of every pickup (quest count, tutorial); the game
//                        manager sets it while the scene lives.
//   Garbage::TypeName(type) - "Can", "Wood", "Sea": the template's pool name and stored type.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "editing/TapTarget.h"
#include "villagers/DynamicObject.h"

class GarbagePop;
class Human;

class Garbage : public DynamicObject, public TapTarget {
public:
    enum class GarbageType : std::int32_t { Can = 0, Wood = 1, Sea = 2 };
    static constexpr int kTypeCount = 3;
    static constexpr std::array<const char*, kTypeCount> kTypeNames{"Can", "Wood", "Sea"};

    // Told after every pickup that paid (GameManager::GarbageEvent).
    static inline std::function<void()> garbageEvent;

    GarbageType type = GarbageType::Can;  // set with the template
    std::string getGold = "0";            // decimal gold paid on pickup; set with the template
    bool isCleaning = false;              // a villager is on its way

    static const char* TypeName(GarbageType type) { return kTypeNames[static_cast<std::size_t>(type)]; }

    // Opens the garbage popup for this piece and arms its Confirm (see above). Returns the
    // popup, or nullptr when the pools have none to show (logged by the pools).
    GarbagePop* GarbageCleaning();

    // TapTarget.
    TapOrder Order() const override { return TapOrder::Garbage; }
    void OnTapped() override { GarbageCleaning(); }

    void OnDisable() override { isCleaning = false; }

private:
    void Send(Human* chosen);
};
