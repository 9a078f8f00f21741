// The autoplayer in build mode: every so often, with a decoration it can pay for, it presses the
// hammer, opens the decorations tab, presses that decoration's slot, drags the handle over the
// island in view until the handle shows a good spot, presses Place and closes the build panel, all
// through the real touch input. A visit that finds no spot in a few drags, or takes too long,
// closes the panel and leaves it for the next time.

#include <cmath>

#include "app/Autoplayer.h"
#include "app/AutoplayThrift.h"
#include "content/build/BuildMenu.h"
#include "economy/LoadManager.h"
#include "economy/scene/GameManager.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "ui/CreateMode.h"
#include "ui/SlotImpomation.h"
#include "ui/UIManager.h"

namespace app {

namespace {

using content::BuildItem;
using content::BuildMenu;
using engine::Vector2;
using engine::Vector3;

constexpr double kFirstVisit = 90;  // seconds into the game: once the islands are going
constexpr double kVisitLimit = 12;  // a visit gives up after this long
constexpr int kCardsInView = 3;     // the decorations tab's slots seen without scrolling
constexpr int kDragsPerVisit = 6;

// A button of a layout by its name ("Build" on the play layout, "Close" on the create layout).
engine::GameObject* LayoutButton(const char* layout, const char* name) {
    for (const UIManager::UIMode& mode : UIManager::instance->modes)
        if (mode.name == layout && mode.ui_Parent)
            for (engine::Button* button : mode.ui_Parent->GetComponentsInChildren<engine::Button>())
                if (button->gameObject->name == name) return button->gameObject;
    return nullptr;
}

std::optional<Vector2> ScreenPoint(Vector3 world) {
    engine::Camera* view = engine::Camera::main();
    if (!view) return std::nullopt;
    const Vector3 p = view->WorldToScreenPoint(world);
    if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= engine::Screen::width() || p.y >= engine::Screen::height())
        return std::nullopt;
    return Vector2{p.x, p.y};
}

long long PlacedSoFar() {
    return static_cast<long long>(LoadManager::instance->mapData.placed_Object.Count());
}

// The first decoration in view on its tab that the player can build now, or -1.
int AffordableDecoration(const BuildMenu& menu) {
    int seen = 0;
    for (std::size_t i = 0; i < menu.entries.size() && seen < kCardsInView; ++i) {
        if (menu.entries[i].item.tab != BuildItem::Tab::Decorations) continue;
        ++seen;
        if (menu.CanBuild(static_cast<int>(i))) return static_cast<int>(i);
    }
    return -1;
}

// Where the n-th drag of a visit aims: round where the handle stands, further out each time.
Vector3 SpotNear(Vector3 from, int n) {
    const float angle = static_cast<float>(n) * 2.4f + 0.7f;
    const float reach = 6 + 4 * static_cast<float>(n);
    return from + Vector3{std::cos(angle) * reach, 0, std::sin(angle) * reach};
}

}  // namespace

bool Autoplayer::PlaceDecoration() {
    BuildMenu* menu = BuildMenu::current;
    UIManager* hud = UIManager::instance;
    const bool creating = hud->CurrentCameraMode() == ControllerMode::CameraMode::Create;
    const double now = engine::Time::time();
    if (!menu || !LoadManager::instance) return false;
    if (!buildVisit.active) {
        if (creating || now < kFirstVisit || now - lastBuildVisit < kBuildEvery) return false;
        const int entry = AffordableDecoration(*menu);
        auto hammer = ControlPoint(LayoutButton(UIManager::play, "Build"));
        if (entry < 0 || !hammer) return false;
        if (!thrift::CanSpareForLooks(menu->entries[std::size_t(entry)].data.price)) return false;  // saving up
        buildVisit = {true, now, entry, 0, PlacedSoFar()};
        lastBuildVisit = now;
        QueueTap(*hammer);
        return true;
    }
    if (!creating) {
        // Back in play: a house placed, or the visit closed; either way it is over.
        if (now - buildVisit.since > 2) buildVisit.active = false;
        return buildVisit.active;
    }
    const bool done = PlacedSoFar() > buildVisit.placedBefore;
    const bool stuck = now - buildVisit.since > kVisitLimit || buildVisit.drags >= kDragsPerVisit;
    if (done || stuck) {
        if (auto close = ControlPoint(LayoutButton(UIManager::create, "Close"))) QueueTap(*close);
        buildVisit.active = false;
        return true;
    }
    const BuildMenu::Entry& entry = menu->entries[static_cast<std::size_t>(buildVisit.entry)];
    Create_OBJ* handle = menu->ShownHandle();
    if (!handle) {
        CreateMode* tabs = nullptr;
        for (const UIManager::UIMode& mode : hud->modes)
            if (mode.name == UIManager::create && mode.ui_Parent)
                tabs = mode.ui_Parent->GetComponentInChildren<CreateMode>(true);
        const int tab = static_cast<int>(entry.item.tab);
        if (tabs && tabs->currentCategoryIndex != tab) {
            if (auto at = ControlPoint(tabs->category[static_cast<std::size_t>(tab)]->gameObject))
                QueueTap(*at);
        } else if (auto at = ControlPoint(entry.slot ? entry.slot->gameObject : nullptr)) {
            QueueTap(*at);
        }
        return true;
    }
    if (handle->ShowsValid() && !handle->isCreate) {
        if (auto place = ControlPoint(menu->placeButton ? menu->placeButton->gameObject : nullptr))
            QueueTap(*place);
        return true;
    }
    // A bad spot: grab the handle and put it down a little further off.
    const Vector3 footprint = handle->boxCollider->WorldShape().center;
    auto from = ScreenPoint(footprint);
    auto to = ScreenPoint(SpotNear(handle->transform()->position(), buildVisit.drags));
    ++buildVisit.drags;
    if (from && to && engine::EventSystem::RaycastAll(*from).empty()) QueueDrag(*from, *to);
    return true;
}

}  // namespace app
