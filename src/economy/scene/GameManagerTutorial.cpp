// What the tutorial's guides do to the villagers, the shop and the garbage, which they cannot
// see from their layer: the game manager lends them these while it lives.

#include "economy/LoadManager.h"
#include "economy/scene/GameManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "progression/MainQuest.h"
#include "progression/TutorialGuide.h"
#include "villagers/CharacterShop.h"
#include "villagers/DynamicObject.h"
#include "villagers/Garbage.h"

using DarazaZorude::Managers;

namespace {

// True only when the character was bought now: one already bought adds no second villager.
bool BuyFromOpenShop(int character) {
    Managers* pools = Managers::instance;
    auto* shop = pools && pools->currentScroll ? pools->currentScroll->GetComponent<CharacterShop>() : nullptr;
    if (!shop || !shop->gameObject->activeInHierarchy() || !LoadManager::instance) return false;
    const auto& bought = LoadManager::instance->player.character.unlockCharacters;
    const auto slot = static_cast<std::size_t>(character);
    if (slot >= bought.size() || !bought[slot].empty()) return false;
    shop->BuyCharacter(character);
    return !bought[slot].empty();
}

// Some piece lying on the map (the first found): a tap's worth, so one look through the world.
bool CleanAnyGarbage() {
    ::Garbage* found = nullptr;
    if (engine::World* world = engine::World::Current())
        world->ForEachLiveComponent([&found](engine::Component* component) {
            if (found) return;
            auto* piece = dynamic_cast<::Garbage*>(component);
            if (piece && piece->gameObject->activeInHierarchy()) found = piece;
        });
    return found && found->GarbageCleaning();
}

void NumberMapObject(engine::GameObject* object, int number) {
    if (auto* saved = object ? object->GetComponent<DynamicObject>() : nullptr) saved->number = number;
}

}  // namespace

void GameManager::HookTutorial() {
    TutorialGuide::links.buyFromOpenShop = BuyFromOpenShop;
    TutorialGuide::links.cleanAnyGarbage = CleanAnyGarbage;
    TutorialGuide::links.numberMapObject = NumberMapObject;
    TutorialGuide::links.nextQuest = [] {
        if (MainQuest* chain = LoadManager::instance ? LoadManager::instance->mainQuest : nullptr) chain->NextQuest();
    };
    TutorialGuide::links.pinchCamera = [this] { return cam.pinchCamera; };
    // Before the start-up reads it (the reward box waits for a cleared tutorial) and before
    // the title shows its guide.
    TutorialGuide::CheckStoredLevel();
}

void GameManager::UnhookTutorial() {
    TutorialGuide::links = {};
}
