#include "app/Autoplayer.h"

#include <algorithm>
#include <cmath>

#include "app/AutoplayThrift.h"
#include "economy/LoadManager.h"
#include "economy/Managers.h"
#include "economy/scene/GameManager.h"
#include "editing/Controller.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/PinchCamera.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "production/Builder.h"
#include "publisher/AdCard.h"
#include "ui/TitleEffect.h"
#include "ui/UIManager.h"
#include "ui/IslandPop.h"
#include "ui/UpgradePanel.h"
#include "ui/WorldIslandCanvas.h"
#include "ui/screens/UI_Upgrade.h"
#include "villagers/CharacterShop.h"
#include "villagers/Human.h"

namespace app {

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kSettled = 0.5f;  // world units between the view and where the drag put it
constexpr float kMargin = 0.12f;  // of the screen's shorter side: where drags stay clear of the edges
constexpr float kNearer = 0.95f;  // a drag helped when the house came at least this much nearer

Vector2 ScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

Vector2 ScreenCenter() {
    return ScreenSize() * 0.5f;
}

bool OnScreen(Vector3 p) {
    Vector2 size = ScreenSize();
    return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y;
}

// Whether the UI ray cast's top-most hit at p is object or lies below it.
bool TopHitIs(Vector2 p, const engine::GameObject* object) {
    auto hits = engine::EventSystem::RaycastAll(p);
    if (hits.empty()) return false;
    for (const engine::Transform* t = hits.front().gameObject->transform(); t; t = t->parent())
        if (t->gameObject == object) return true;
    return false;
}

TitleEffect* Title() {
    return TitleEffect::current;
}

Controller* TouchController() {
    return GameManager::instance ? GameManager::instance->components.cameraController : nullptr;
}

bool Full(const Builder& house) {
    return house.oBJ.time_Fill && house.oBJ.time_Fill->fillAmount() >= 1;
}

// The full houses the player collects by hand.
std::vector<const Builder*> FullHouses() {
    std::vector<const Builder*> full;
    if (!GameManager::instance) return full;
    for (const Builder* house : GameManager::instance->components.getBuilders)
        if (house && !house->oBJ.autoResource && Full(*house)) full.push_back(house);
    return full;
}

std::optional<Vector3> CenterOnScreen(const Builder& house) {
    engine::Camera* view = engine::Camera::main();
    auto* box = house.gameObject->GetComponent<engine::Collider>();
    if (!view || !box) return std::nullopt;
    return view->WorldToScreenPoint(box->WorldShape().center);
}

bool ViewSettled() {
    Controller* controller = TouchController();
    engine::Camera* view = engine::Camera::main();
    if (!controller || !controller->targetCamera || !view) return true;
    Vector3 gap = view->transform()->position() - controller->targetCamera->transform()->position();
    return std::sqrt(gap.x * gap.x + gap.z * gap.z) < kSettled;
}

// ---- islands and the upgrade list ----

// The centre of a screen-space control, when a tap there reaches it.
std::optional<Vector2> ScreenPointOf(const engine::GameObject* control) {
    if (!control || !control->activeInHierarchy()) return std::nullopt;
    auto* rect = dynamic_cast<engine::RectTransform*>(control->transform());
    if (!rect) return std::nullopt;
    Vector3 sum;
    for (const Vector3& corner : rect->GetWorldCorners()) sum = sum + corner;
    Vector2 center{sum.x / 4, sum.y / 4};
    if (!TopHitIs(center, control)) return std::nullopt;
    return center;
}

// A pooled panel that has finished popping in.
bool Settled(const engine::Component* panel) {
    return panel && panel->gameObject->activeInHierarchy() &&
           std::abs(panel->transform()->localScale().x - 1) < 0.001f;
}

template <typename T>
T* Shown(engine::GameObject* panel) {
    // A pooled panel stays the current one after it closes: an inactive one is not searched.
    if (!panel || !panel->activeInHierarchy()) return nullptr;
    T* found = panel->GetComponent<T>();
    return Settled(found) ? found : nullptr;
}

// Where the purchase sign on sale now stands on the screen (perhaps off it), when the player
// can pay it.
std::optional<Vector3> SignOnScreen() {
    GameManager* manager = GameManager::instance;
    const int owned = manager->OwnedIslands();
    if (owned >= static_cast<int>(manager->island.size())) return std::nullopt;
    WorldIslandCanvas* sign = manager->island[static_cast<std::size_t>(owned)].canvas;
    if (!Settled(sign) || !sign->goldText || !LoadManager::instance ||
        LoadManager::instance->player.resource.current_Gold < sign->cost)
        return std::nullopt;
    engine::RectTransform* board = sign->goldText->rectTransform()->parentRect();
    engine::Camera* view = engine::Camera::main();
    if (!board || !view) return std::nullopt;
    Vector3 sum;
    for (const Vector3& corner : board->GetWorldCorners()) sum = sum + corner;
    return view->WorldToScreenPoint(sum * 0.25f);
}

// The sign's board, when a tap there reaches it.
std::optional<Vector2> SignPoint(Vector3 screen) {
    WorldIslandCanvas* sign = GameManager::instance->island[static_cast<std::size_t>(GameManager::instance->OwnedIslands())].canvas;
    engine::GameObject* board = sign->goldText->rectTransform()->parentRect()->gameObject;
    if (!OnScreen(screen) || !TopHitIs({screen.x, screen.y}, board)) return std::nullopt;
    return Vector2{screen.x, screen.y};
}

// The card's button that opens the upgrade list.
engine::GameObject* ListButton() {
    UpgradePanel* panel = GameManager::instance->components.upgradePanel;
    if (!panel) return nullptr;
    for (engine::Transform* child : panel->transform()->Children())
        if (child->gameObject->name == "List") return child->gameObject;
    return nullptr;
}

bool AnyUpgradeAffordable() {
    const Amount& gold = LoadManager::instance->player.resource.current_Gold;
    for (const Builder* house : GameManager::instance->components.getBuilders)
        if (house && !(gold < house->info.upgrade) && thrift::WorthUpgradingIsland(house->info.islandNumber))
            return true;
    return false;
}

// A minion the player could buy now: the house's own rule for its minion button.
bool AnyMinionAffordable() {
    for (const Builder* house : GameManager::instance->components.getBuilders)
        if (house && house->MinionButtonEnabled()) return true;
    return false;
}

// The first enabled minion or house button of the list that a tap reaches.
std::optional<Vector2> ListPressPoint(const UI_Upgrade& list) {
    for (const auto* buttons : {&list.minionUpgradeBt, &list.buildingUpgradeBt})
        for (std::size_t i = 0; i < buttons->size(); ++i) {
            engine::Button* button = (*buttons)[i];
            // Minions cost happiness; a house upgrade's gold may be kept for the next island.
            const bool saving =
                buttons == &list.buildingUpgradeBt && !thrift::WorthUpgradingIsland(static_cast<int>(i));
            if (button && button->IsInteractable() && !saving)
                if (auto at = ScreenPointOf(button->gameObject)) return at;
        }
    return std::nullopt;
}

}  // namespace

// ---- where things are ----

std::optional<Vector2> Autoplayer::QuickUpgradePoint() {
    UpgradePanel* panel = GameManager::instance ? GameManager::instance->components.upgradePanel : nullptr;
    engine::Button* button = panel ? panel->upgrade_Button : nullptr;
    if (!button || !button->gameObject->activeInHierarchy() || !button->IsInteractable()) return std::nullopt;
    // Still growing in or shrinking away: not yet (or no longer) a thing to press.
    if (panel->transform()->localScale().x < 0.999f) return std::nullopt;
    auto* rect = dynamic_cast<engine::RectTransform*>(button->transform());
    if (!rect) return std::nullopt;
    Vector3 sum;
    for (const Vector3& corner : rect->GetWorldCorners()) sum = sum + corner;
    Vector2 center{sum.x / 4, sum.y / 4};
    if (!TopHitIs(center, button->gameObject)) return std::nullopt;
    return center;
}

std::optional<Vector2> Autoplayer::AdClosePoint() {
    Quillory::AdCard* card = Quillory::AdCard::current;
    if (!card) return std::nullopt;
    if (card->kind() == Quillory::AdCard::Kind::Rewarded && !card->RewardEarned()) return std::nullopt;
    engine::Button* close = card->closeButton();
    if (!close || !close->gameObject->activeInHierarchy()) return std::nullopt;
    auto* rect = dynamic_cast<engine::RectTransform*>(close->transform());
    if (!rect) return std::nullopt;
    Vector3 sum;
    for (const Vector3& corner : rect->GetWorldCorners()) sum = sum + corner;
    Vector2 center{sum.x / 4, sum.y / 4};
    if (!TopHitIs(center, close->gameObject)) return std::nullopt;
    return center;
}

std::optional<Vector2> Autoplayer::ControlPoint(const engine::GameObject* control) {
    return ScreenPointOf(control);
}

std::optional<Vector2> Autoplayer::TapPointOf(const Builder& house) {
    engine::Camera* view = engine::Camera::main();
    Controller* controller = TouchController();
    auto* box = house.gameObject->GetComponent<engine::Collider>();
    if (!view || !controller || !controller->targetCamera || !box) return std::nullopt;
    engine::ColliderShape shape = box->WorldShape();
    float height = shape.kind == engine::ColliderShape::Kind::Box ? shape.halfExtents.y : shape.radius;
    // The middle first; the fill bar may sit over it, so lower and higher too.
    for (float lift : {0.f, -0.5f, 0.5f, -0.8f}) {
        Vector3 screen = view->WorldToScreenPoint(shape.center + shape.axes[1] * (height * lift));
        Vector2 p{screen.x, screen.y};
        if (!OnScreen(screen) || Controller::IsPointerOverUIObject(p)) continue;
        engine::RaycastHit hit;
        engine::Ray ray = controller->targetCamera->ScreenPointToRay(p);
        if (engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity, controller->play_LayerMask) &&
            hit.collider == box)
            return p;
    }
    return std::nullopt;
}

// ---- choosing ----

void Autoplayer::QueueTap(Vector2 at) {
    steps.push_back({Step::Kind::Down, at});
    steps.push_back({Step::Kind::Up, at});
    for (int i = 0; i < kPauseFrames; ++i) steps.push_back({Step::Kind::Pause, {}});
}

void Autoplayer::QueueDrag(Vector2 from, Vector2 to) {
    steps.push_back({Step::Kind::Grab, from});
    for (int i = 1; i <= kDragFrames; ++i)
        steps.push_back({Step::Kind::Move, from + (to - from) * (static_cast<float>(i) / kDragFrames)});
    steps.push_back({Step::Kind::Up, to});
    steps.push_back({Step::Kind::Settle, {}});
    for (int i = 0; i < kPauseFrames; ++i) steps.push_back({Step::Kind::Pause, {}});
}

bool Autoplayer::TapTitle() {
    TitleEffect* title = Title();
    if (!title || !title->AcceptsTap()) return false;
    QueueTap(ScreenCenter());
    return true;
}

// Once, when the game is on: out to the widest view, one wheel notch a frame.
bool Autoplayer::ZoomOut() {
    if (zoomedOut) return false;
    zoomedOut = true;
    engine::PinchCamera* pinch = GameManager::instance->cam.pinchCamera;
    if (!pinch || !pinch->enabled() || pinch->zoom >= pinch->zoomMax) return false;
    int notches =
        static_cast<int>(std::ceil(std::log(pinch->zoomMax / pinch->zoom) / std::log(1 + pinch->wheelStep)));
    for (int i = 0; i < notches; ++i) steps.push_back({Step::Kind::Wheel, {}});
    for (int i = 0; i < kPauseFrames; ++i) steps.push_back({Step::Kind::Pause, {}});
    return true;
}

bool Autoplayer::TapUpgrade() {
    // The card stays up when gold is spent elsewhere after it came: a press then buys nothing.
    const UpgradePanel* panel = GameManager::instance->components.upgradePanel;
    if (!panel || !LoadManager::instance || LoadManager::instance->player.resource.current_Gold < panel->builder_Cost)
        return false;
    if (!thrift::WorthTheCard()) return false;  // saving for the next island
    auto at = QuickUpgradePoint();
    if (at) QueueTap(*at);
    return at.has_value();
}

bool Autoplayer::BuyIsland() {
    using DarazaZorude::Managers;
    if (IslandPop* pop = Managers::instance ? Shown<IslandPop>(Managers::instance->currentPopup) : nullptr) {
        auto at = pop->enter ? ScreenPointOf(pop->enter->gameObject) : std::nullopt;
        if (at) QueueTap(*at);
        return at.has_value();
    }
    auto screen = SignOnScreen();
    if (!screen) return false;
    if (auto at = SignPoint(*screen)) {
        QueueTap(*at);
        return true;
    }
    // Off the screen: bring it in, unless the view was just dragged for it and did not move.
    if (OnScreen(*screen)) return false;
    return QueueDragTowards({screen->x, screen->y});
}

bool Autoplayer::UpgradeInList() {
    using DarazaZorude::Managers;
    if (!Managers::instance || !LoadManager::instance) return false;
    if (UI_Upgrade* list = Shown<UI_Upgrade>(Managers::instance->currentScroll)) {
        auto press = listPresses < kListPresses ? ListPressPoint(*list) : std::nullopt;
        if (press) {
            ++listPresses;
            QueueTap(*press);
            return true;
        }
        auto close = list->exit ? ScreenPointOf(list->exit->gameObject) : std::nullopt;
        if (close) QueueTap(*close);
        return close.has_value();
    }
    const double now = engine::Time::time();
    if (now - listOpenedAt < kListEvery || !(AnyUpgradeAffordable() || AnyMinionAffordable())) return false;
    auto open = ScreenPointOf(ListButton());
    if (!open) return false;
    listOpenedAt = now;
    listPresses = 0;
    QueueTap(*open);
    return true;
}

bool Autoplayer::TapFullHouse() {
    for (const Builder* house : FullHouses())
        if (auto at = TapPointOf(*house)) {
            QueueTap(*at);
            return true;
        }
    return false;
}

// A drag that brings the screen point towards the centre; false when it would start on the UI.
bool Autoplayer::QueueDragTowards(Vector2 point) {
    Vector2 size = ScreenSize(), center = ScreenCenter();
    float margin = kMargin * std::min(size.x, size.y);
    Vector2 offset = center - point;
    // The finger travels the offset, kept inside the margins: both ends on the screen.
    Vector2 reach = center - Vector2{margin, margin};
    float fit = std::min({1.f, reach.x * 2 / std::max(std::abs(offset.x), 1.f),
                          reach.y * 2 / std::max(std::abs(offset.y), 1.f)});
    // Centred on the screen's middle first; when a sign or a button lies where the finger would
    // land, the same travel a little to the side or up or down, then a shorter one, as long as
    // both ends stay inside the margins (a shorter drag still brings the point nearer).
    const float step = margin;
    const Vector2 shifts[] = {{0, 0}, {0, step}, {0, -step}, {step, 0}, {-step, 0}, {0, 2 * step}, {0, -2 * step}};
    for (float part : {1.f, 0.6f, 0.35f}) {
        const Vector2 travel = offset * (fit * part);
        for (Vector2 shift : shifts) {
            const Vector2 from = center - travel * 0.5f + shift;
            const Vector2 to = from + travel;
            const bool inside = std::min({from.x, from.y, to.x, to.y}) >= margin - 1 &&
                                std::max(from.x, to.x) <= size.x - margin + 1 &&
                                std::max(from.y, to.y) <= size.y - margin + 1;
            if (!inside || Controller::IsPointerOverUIObject(from)) continue;
            QueueDrag(from, to);
            return true;
        }
    }
    return false;
}

// Drags the view so that the first reachable full house comes towards the screen's centre.
bool Autoplayer::DragTowardsFullHouse() {
    double now = engine::Time::time();
    Vector2 center = ScreenCenter();
    for (const Builder* house : FullHouses()) {
        Pursuit& pursuit = pursuits[house];
        if (pursuit.givenUpAt >= 0 && now - pursuit.givenUpAt < kGiveUpSeconds) continue;
        auto screen = CenterOnScreen(*house);
        if (!screen) continue;
        if (!QueueDragTowards({screen->x, screen->y})) continue;
        pursuit.distance = Vector2::Distance(center, {screen->x, screen->y});
        pursued = house;
        return true;
    }
    return false;
}

bool Autoplayer::CloseAd() {
    if (!Quillory::AdCard::current) return false;
    if (auto at = AdClosePoint()) QueueTap(*at);
    return true;
}

// ---- villagers ----

bool Autoplayer::TapReadyVillager() {
    engine::Camera* view = engine::Camera::main();
    Controller* controller = TouchController();
    if (!view || !controller || !controller->targetCamera) return false;
    for (const Human* villager : GameManager::instance->components.human) {
        if (!villager->isHappiness || !villager->gameObject->activeInHierarchy()) continue;
        auto* box = villager->gameObject->GetComponent<engine::Collider>();
        if (!box) continue;
        const Vector3 screen = view->WorldToScreenPoint(box->WorldShape().center);
        const Vector2 p{screen.x, screen.y};
        if (!OnScreen(screen) || Controller::IsPointerOverUIObject(p)) continue;
        engine::RaycastHit hit;
        engine::Ray ray = controller->targetCamera->ScreenPointToRay(p);
        if (engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity, controller->play_LayerMask) &&
            hit.collider == box) {
            QueueTap(p);
            return true;
        }
    }
    return false;
}

bool Autoplayer::BuyCharacter() {
    using DarazaZorude::Managers;
    Managers* pools = Managers::instance;
    if (!pools) return false;
    if (pools->currentScroll) {
        auto* shop = pools->currentScroll->GetComponent<CharacterShop>();
        if (!shop || !Settled(shop)) return false;
        for (const engine::Button* buy : shop->addButton) {
            if (!buy || !buy->interactable) continue;
            const engine::GameObject* target = buy->gameObject;
            // A slot on another tab: that tab first.
            if (!target->activeInHierarchy() && shop->categoryTap)
                for (std::size_t k = 0; k < shop->content.size(); ++k)
                    if (shop->content[k] && buy->transform()->IsChildOf(shop->content[k]) &&
                        static_cast<int>(k) < shop->categoryTap->transform()->childCount())
                        target = shop->categoryTap->transform()->GetChild(static_cast<int>(k))->gameObject;
            if (auto at = ScreenPointOf(target)) {
                QueueTap(*at);
                return true;
            }
        }
        if (shop->exit) {
            if (auto at = ScreenPointOf(shop->exit->gameObject)) QueueTap(*at);
        }
        return true;
    }
    engine::RectTransform* icon = UIManager::instance->resource_UI.ticket_Icon;
    // The shop is opened at most every kShopGap seconds, so a visit that buys nothing cannot
    // keep the player from the houses. Those checks come before the prices, which are looked
    // up in the table.
    if (!icon || !icon->parentRect()) return false;
    if (engine::Time::time() - shopOpenedAt < kShopGap) return false;
    const auto& bought = LoadManager::instance->player.character.unlockCharacters;
    const int tickets = LoadManager::instance->player.resource.ticket;
    bool affordable = false;
    for (std::size_t i = 0; i < bought.size() && !affordable; ++i)
        affordable = bought[i].empty() && tickets >= TicketPrice(i);
    if (!affordable) return false;
    auto at = ScreenPointOf(icon->parentRect()->gameObject);
    if (!at) return false;
    shopOpenedAt = engine::Time::time();
    QueueTap(*at);
    return true;
}

bool Autoplayer::LeaveWatch() {
    if (watchSince < 0) watchSince = engine::Time::time();
    if (engine::Time::time() - watchSince < kWatchSeconds) return true;
    const UIManager::UIMode* watch = nullptr;
    for (const UIManager::UIMode& mode : UIManager::instance->modes)
        if (mode.name == UIManager::watch) watch = &mode;
    if (!watch || !watch->ui_Parent) return true;
    for (engine::Button* button : watch->ui_Parent->GetComponentsInChildren<engine::Button>())
        if (button->gameObject->name == "Back")
            if (auto at = ScreenPointOf(button->gameObject)) {
                QueueTap(*at);
                watchSince = -1;
            }
    return true;
}

void Autoplayer::Decide() {
    if (CloseAd() || TapTitle()) return;
    UIManager* hud = UIManager::instance;
    if (!hud || !hud->Interfaced() || !GameManager::instance) return;
    if (FollowGuide()) return;
    if (hud->CurrentCameraMode() == ControllerMode::CameraMode::Watch) {
        if (!TakePhoto()) LeaveWatch();
        return;
    }
    watchSince = -1;
    visitPhotographed = false;
    if (PlaceDecoration()) return;
    if (hud->CurrentCameraMode() != ControllerMode::CameraMode::Play) return;
    if (ZoomOut() || OpenRewardBox() || ClaimQuest() || CleanGarbage() || BuyIsland() || BuyCharacter() || UpgradeInList() || TapUpgrade() ||
        TapReadyVillager() || TapFullHouse() || WatchVillager())
        return;
    DragTowardsFullHouse();
}

// ---- doing ----

bool Autoplayer::Perform(const Step& step) {
    switch (step.kind) {
        case Step::Kind::Down:
        case Step::Kind::Grab:
            engine::Input::FingerDown(kFinger, step.at);
            if (tally) ++(step.kind == Step::Kind::Down ? tally->taps : tally->drags);
            return true;
        case Step::Kind::Move:
            engine::Input::FingerMove(kFinger, step.at);
            return true;
        case Step::Kind::Up:
            engine::Input::FingerUp(kFinger, step.at);
            return true;
        case Step::Kind::Wheel:
            engine::Input::MouseWheel(-1);
            return true;
        case Step::Kind::Pause:
            return true;
        case Step::Kind::Settle:
            if (!ViewSettled() && ++settleFrames < kSettleFrames) return false;
            settleFrames = 0;
            return true;
    }
    return true;
}

void Autoplayer::BeforeFrame(engine::Engine&) {
    if (steps.empty()) {
        // A drag's outcome: a house that came no nearer counts against it.
        if (pursued) {
            Pursuit& pursuit = pursuits[pursued];
            auto screen = CenterOnScreen(*pursued);
            bool nearer = screen && Vector2::Distance(ScreenCenter(), {screen->x, screen->y}) <
                                        pursuit.distance * kNearer;
            pursuit.failures = nearer ? 0 : pursuit.failures + 1;
            if (pursuit.failures >= kDragTries) {
                pursuit.givenUpAt = engine::Time::time();
                pursuit.failures = 0;
            }
            pursued = nullptr;
        }
        Decide();
    }
    if (!steps.empty() && Perform(steps.front())) steps.pop_front();
}

}  // namespace app
