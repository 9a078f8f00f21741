// The autoplayer and the reward boxes: it taps a box afloat on the screen, confirms the popup
// that names the reward and, through the ad it brings, takes the reward (CloseAd waits for it).

#include "app/Autoplayer.h"

#include <cmath>

#include "economy/scene/GameManager.h"
#include "economy/Managers.h"
#include "editing/Controller.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "progression/RewardObject.h"
#include "progression/RewardPop.h"

namespace app {

namespace {

// Where a tap on the screen reaches the box: over no UI, and the controller's ray hits it.
std::optional<engine::Vector2> BoxTapPoint(const RewardObject& box) {
    return Autoplayer::ColliderTapPoint(box.gameObject);
}

// The reward popup on the screen, once it has popped in.
RewardPop* ShownRewardPop() {
    auto* pools = DarazaZorude::Managers::instance;
    engine::GameObject* popup = pools ? pools->currentPopup : nullptr;
    auto* pop = popup && popup->activeInHierarchy() ? popup->GetComponent<RewardPop>() : nullptr;
    if (!pop || std::abs(pop->transform()->localScale().x - 1) > 0.001f) return nullptr;
    return pop;
}

}  // namespace

bool Autoplayer::OpenRewardBox() {
    if (RewardPop* pop = ShownRewardPop()) {
        auto at = pop->enter ? ControlPoint(pop->enter->gameObject) : std::nullopt;
        if (!at) return false;
        if (tally) ++tally->boxesOpened;
        QueueTap(*at);
        return true;
    }
    RewardObject* box = RewardObject::afloat;
    // Each box costs a video: now and then, not at every chance, as a player would.
    if (!box || engine::Time::time() - boxOpenedAt < kBoxEvery) return false;
    if (auto at = BoxTapPoint(*box)) {
        boxOpenedAt = engine::Time::time();
        QueueTap(*at);
        return true;
    }
    // Off the screen: the view is dragged towards it, as towards a full house.
    engine::Camera* view = engine::Camera::main();
    if (!view || !GameManager::instance->components.cameraController) return false;
    const engine::Vector3 screen = view->WorldToScreenPoint(box->transform()->position());
    const bool onScreen = screen.z > 0 && screen.x >= 0 && screen.y >= 0 && screen.x < engine::Screen::width() &&
                          screen.y < engine::Screen::height();
    return !onScreen && QueueDragTowards({screen.x, screen.y});
}

}  // namespace app
