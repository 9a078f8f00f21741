#include "villagers/Garbage.h"

#include "economy/Managers.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "ui/GarbagePop.h"
#include "villagers/Human.h"
#include "villagers/VillagerLists.h"

using DarazaZorude::Managers;

namespace {

Human* WanderingVillager() {
    return VillagerLists::instance ? VillagerLists::instance->HumanSearch() : nullptr;
}

}  // namespace

GarbagePop* Garbage::GarbageCleaning() {
    Managers* pools = Managers::instance;
    if (!pools) {
        engine::LogError("Garbage: no object pools to open the garbage popup from");
        return nullptr;
    }
    auto* pop = pools->SpwanPopup<GarbagePop>(Managers::pop_Garbage);
    if (!pop) return nullptr;
    pop->GarbageType(static_cast<int>(type));
    if (!pop->enter) return pop;
    Human* chosen = isCleaning ? nullptr : WanderingVillager();
    pop->enter->interactable = chosen != nullptr;
    // One listener does both steps in order: closing clears the button's listeners.
    pop->enter->onClick.Add([this, pop, chosen] {
        if (chosen) Send(chosen);
        pop->InActive();
    });
    return pop;
}

void Garbage::Send(Human* chosen) {
    // The villager was picked when the popup opened; it may have sat down or started talking
    // since, and pulling it out of either would leave a seat or a partner waiting forever.
    Human* villager = chosen->state == Human::State::MOVE ? chosen : WanderingVillager();
    if (!villager || isCleaning || !gameObject->activeInHierarchy()) return;
    isCleaning = true;
    villager->Garbage(transform());
}
