// The autoplayer and the main quests: it opens the quest popup when the red dot pulses (and
// now and then to look), confirms a quest whose target is reached, and sends a wandering
// villager to a piece of garbage it sees on the screen.

#include <cmath>

#include "app/Autoplayer.h"
#include "economy/Managers.h"
#include "economy/scene/GameManager.h"
#include "editing/Controller.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "progression/QuestPop.h"
#include "ui/GarbagePop.h"
#include "ui/PlayMode.h"
#include "ui/UIManager.h"
#include "villagers/Garbage.h"
#include "villagers/VillagerLists.h"

namespace app {

namespace {

// The popup of that kind on the screen, once it has popped in.
template <typename Pop>
Pop* ShownPopup() {
    auto* pools = DarazaZorude::Managers::instance;
    engine::GameObject* popup = pools ? pools->currentPopup : nullptr;
    // A popup of another kind, or an inactive one, counts as none, so each caller falls through to
    // its own search for something to tap.
    auto* pop = popup && popup->activeInHierarchy() ? popup->GetComponent<Pop>() : nullptr;
    // The scale must be within 0.001 of 1: at 0.95 the popup is still growing and is passed over,
    // at 1.0005 it is taken.
    if (!pop || std::abs(pop->transform()->localScale().x - 1) > 0.001f) return nullptr;
    return pop;
}

// Confirm when it is on, else the close button.
std::optional<engine::Vector2> Answer(const SpawnPopup& pop) {
    // An enter button that is missing or not interactable hands the choice to exit; if that is
    // null too, there is no point to tap.
    const engine::Button* choice = pop.enter && pop.enter->interactable ? pop.enter : pop.exit;
    return choice ? Autoplayer::ControlPoint(choice->gameObject) : std::nullopt;
}

engine::Button* QuestButton() {
    UIManager* hud = UIManager::instance;
    // With no UIManager the loop runs over an empty list and the result is null.
    for (auto& layout : hud ? hud->modes : std::vector<UIManager::UIMode>{})
        if (layout.name == UIManager::play)
            if (auto* play = layout.ui_Parent ? layout.ui_Parent->GetComponent<PlayMode>() : nullptr) return play->quest;
    return nullptr;
}

}  // namespace

std::optional<engine::Vector2> Autoplayer::ColliderTapPoint(const engine::GameObject* object) {
    engine::Camera* view = engine::Camera::main();
    Controller* controller = GameManager::instance ? GameManager::instance->components.cameraController : nullptr;
    auto* collider = object ? object->GetComponent<engine::Collider>() : nullptr;
    if (!view || !controller || !controller->targetCamera || !collider) return std::nullopt;
    // The tap aims at the centre of the collider's world shape, so an object whose centre is off
    // the screen or under UI gives no point even if its edge shows.
    const engine::Vector3 screen = view->WorldToScreenPoint(collider->WorldShape().center);
    const engine::Vector2 p{screen.x, screen.y};
    if (screen.z <= 0 || p.x < 0 || p.y < 0 || p.x >= engine::Screen::width() || p.y >= engine::Screen::height() ||
        Controller::IsPointerOverUIObject(p))
        return std::nullopt;
    engine::RaycastHit hit;
    const engine::Ray ray = controller->targetCamera->ScreenPointToRay(p);
    // The ray uses the controller's own camera and play_LayerMask, and the first hit must be this
    // very collider: anything in that mask standing in front rules the tap out.
    if (!engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity, controller->play_LayerMask) ||
        hit.collider != collider)
        return std::nullopt;
    return p;
}

bool Autoplayer::ClaimQuest() {
    if (QuestPop* pop = ShownPopup<QuestPop>()) {
        const auto at = Answer(*pop);
        if (at) QueueTap(*at);
        return at.has_value();
    }
    const GameManager* manager = GameManager::instance;
    const bool lit = manager->quest.questRedDot && manager->quest.questRedDot->activeSelf();
    const double now = engine::Time::time();
    // A lit dot skips the wait; without it the popup is opened only once kQuestLookEvery has
    // passed since the last look.
    if (!lit && now - questLookedAt < kQuestLookEvery) return false;
    engine::Button* button = QuestButton();
    const auto at = button ? ControlPoint(button->gameObject) : std::nullopt;
    if (!at) return false;
    // Stamped only once the button can be tapped, so a covered button is tried again on the next
    // call rather than after a full interval.
    questLookedAt = now;
    QueueTap(*at);
    return true;
}

bool Autoplayer::CleanGarbage() {
    if (GarbagePop* pop = ShownPopup<GarbagePop>()) {
        const auto at = Answer(*pop);
        if (at) QueueTap(*at);
        return at.has_value();
    }
    const double now = engine::Time::time();
    if (now - garbageLookedAt < kGarbageEvery) return false;
    // Stamped before the search, unlike the quest look: a search that finds nothing also waits out
    // kGarbageEvery, which keeps the walk over the children and its raycasts rare.
    garbageLookedAt = now;
    if (!VillagerLists::instance || !VillagerLists::instance->HumanSearch()) return false;
    auto* pools = DarazaZorude::Managers::instance;
    if (!pools) return false;
    for (engine::Transform* child : pools->transform()->Children()) {
        auto* piece = child->gameObject->activeSelf() ? child->gameObject->GetComponent<Garbage>() : nullptr;
        if (!piece || piece->isCleaning) continue;
        // The first reachable piece in child order wins, not the nearest; the popup it brings is
        // answered at the top of a later call.
        if (const auto at = ColliderTapPoint(piece->gameObject)) {
            QueueTap(*at);
            return true;
        }
    }
    return false;
}

}  // namespace app
