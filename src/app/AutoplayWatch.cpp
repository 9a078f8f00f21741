// The autoplayer in watch mode: now and then it taps a villager with no heart up to watch it,
// and on a visit it takes a photo, looks at the preview for a moment and keeps it (every third
// it drops instead), all through the real touch input.

#include "app/Autoplayer.h"
#include "economy/scene/GameManager.h"
#include "editing/Controller.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "ui/WatchMode.h"
#include "villagers/Human.h"

namespace app {

namespace {

using engine::Vector2;
using engine::Vector3;

// The centre of a button, when a tap there reaches it.
std::optional<Vector2> PressPoint(const engine::Button* button) {
    return button ? Autoplayer::ControlPoint(button->gameObject) : std::nullopt;
}

// Where a tap reaches the villager: on the screen, over no UI, and the ray hits it first.
std::optional<Vector2> VillagerPoint(const Human& villager) {
    engine::Camera* view = engine::Camera::main();
    Controller* controller = GameManager::instance->components.cameraController;
    auto* box = villager.gameObject->GetComponent<engine::Collider>();
    if (!view || !controller || !controller->targetCamera || !box) return std::nullopt;
    const Vector3 screen = view->WorldToScreenPoint(box->WorldShape().center);
    const Vector2 p{screen.x, screen.y};
    const bool onScreen = screen.z > 0 && p.x >= 0 && p.y >= 0 && p.x < engine::Screen::width() &&
                          p.y < engine::Screen::height();
    if (!onScreen || Controller::IsPointerOverUIObject(p)) return std::nullopt;
    engine::RaycastHit hit;
    const engine::Ray ray = controller->targetCamera->ScreenPointToRay(p);
    if (!engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity, controller->play_LayerMask) ||
        hit.collider != box)
        return std::nullopt;
    return p;
}

}  // namespace

bool Autoplayer::WatchVillager() {
    const double now = engine::Time::time();
    if (now - watchTappedAt < kWatchEvery) return false;
    for (const Human* villager : GameManager::instance->components.human) {
        // A heart up would be collected by the tap instead.
        if (villager->isHappiness || !villager->gameObject->activeInHierarchy()) continue;
        if (auto at = VillagerPoint(*villager)) {
            watchTappedAt = now;
            QueueTap(*at);
            return true;
        }
    }
    return false;
}

bool Autoplayer::TakePhoto() {
    WatchMode* watch = WatchMode::current;
    if (!watch || !watch->isActiveAndEnabled()) return false;
    const double now = engine::Time::time();
    if (watch->PreviewOpen()) {
        if (previewSince < 0) previewSince = now;
        if (now - previewSince < kPreviewLook) return true;
        const engine::Button* choice = photos % 3 == 2 ? watch->closeButton : watch->saveButton;
        if (auto at = PressPoint(choice)) {
            QueueTap(*at);
            ++photos;
            previewSince = -1;
        }
        return true;
    }
    previewSince = -1;
    if (watch->Busy()) return true;
    if (visitPhotographed || watchSince < 0 || now - watchSince < kPhotoAfter || now - photoTakenAt < kPhotoEvery)
        return false;
    auto at = PressPoint(watch->screenShotButton);
    if (!at) return false;
    visitPhotographed = true;
    photoTakenAt = now;
    QueueTap(*at);
    return true;
}

}  // namespace app
