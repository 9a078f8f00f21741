/*
 * Switches the HUD's layouts along with the camera mode, keeps its counters in step with the
 * player record and pops in the world-space panels. Get_Interface has to come first: it fills the
 * layout queues, and the mode methods are refused until then. A mode method stores the camera
 * mode, and GetCameraMode turns it into a layout swap and a camera mask. Record events redraw the
 * counters, except that a running count holds the gold or happiness text until it ends.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>

#include "economy/BigIntegerManager.h"
#include "economy/LoadManager.h"
#include "economy/PublicManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/UiTweens.h"
#include "ui/PlayMode.h"
#include "ui/SaveWarning.h"

using engine::Vector2;
using engine::Vector3;
using Mode = ControllerMode::CameraMode;

namespace {

constexpr float kFirstSlide = 0.5f;  // the first showing, when the title hands over
constexpr float kSwapSlide = 0.25f;
constexpr float kPopTime = 0.25f;
constexpr float kCountTime = 0.5f;

void Show(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

PlayerData::Resource* PlayerResource(const char* who) {
    if (LoadManager::instance) return &LoadManager::instance->player.resource;
    engine::LogError(std::string("UIManager: ") + who + " needs the player record; no LoadManager exists");
    return nullptr;
}

::PlayMode* PlayModeOf(const UIManager::UIMode* layout) {
    return layout && layout->ui_Parent ? layout->ui_Parent->GetComponent<::PlayMode>() : nullptr;
}

Vector2 Flat(Vector3 v) {
    return {v.x, v.y};
}

}  // namespace

// ---- layouts ----

void UIManager::UIMode::UIActive(float time) {
    // Switched on before the slide so that the bars are seen moving in; UIInActive is the reverse
    // and switches the panel off only after the slide.
    if (ui_Parent) ui_Parent->SetActive(true);
    Slide({0, 0, 0}, {0, 0, 0}, time, true);
}

void UIManager::UIMode::UIInActive(float time) {
    Slide(currentTopPosition, currentBotPosition, time, false);
}

void UIManager::UIMode::Slide(Vector3 top, Vector3 bot, float time, bool activeAtEnd) {
    if (motion) motion->Kill();
    motion = engine::Sequence::Create();
    motion->Append(engine::DOAnchorPos(topUI, Flat(top), time));
    motion->Join(engine::DOAnchorPos3D(botUI, bot, time));
    if (!activeAtEnd) {
        // The callback keeps the panel's pointer rather than the layout's, and the link below ties
        // the sequence to the panel's life, so it does not switch off a panel that is gone.
        engine::GameObject* panel = ui_Parent;
        motion->OnComplete([panel] {
            if (panel) panel->SetActive(false);
        });
        if (panel) motion->SetLink(panel->LifeToken());
    }
}

// ---- life cycle ----

void UIManager::Awake() {
    // The first HUD to wake becomes the instance. A later one leaves the LoadManager's link alone
    // and adds no save warning.
    if (!instance) instance = this;
    mainCanvas = dynamic_cast<engine::RectTransform*>(transform());
    if (instance == this && LoadManager::instance) LoadManager::instance->links.hud = this;
    if (instance == this) gameObject->AddComponent<SaveWarning>();  // tells when saving fails
    if (!engine::Resources::Exists(titleEffect)) {
        engine::LogInfo("UIManager: no \"Title Effect\" is registered; the scene start-up builds the HUD");
        return;
    }
    engine::Resources::Instantiate(titleEffect, transform());
}

void UIManager::OnEnable() {
    PlayerData::Resource* r = LoadManager::instance ? &LoadManager::instance->player.resource : nullptr;
    if (!r) return;
    // Keeps each listener's id beside its event, because OnDisable needs both to remove exactly
    // the listeners added here. Enabling again then starts from an empty list and no counter is
    // followed twice.
    auto follow = [this](RecordEvent<>& event, void (UIManager::*show)()) {
        subscriptions.push_back({&event, event.Add([this, show] { (this->*show)(); })});
    };
    follow(r->goldChanged, &UIManager::ShowGold);
    follow(r->secondGoldChanged, &UIManager::ShowSecondGold);
    follow(r->happinessChanged, &UIManager::ShowHappiness);
    follow(r->humunChanged, &UIManager::ShowHumunCount);
    if (Interfaced()) ShowCounters();  // back from being disabled: catch up
}

void UIManager::OnDisable() {
    for (const Subscription& s : subscriptions) s.event->Remove(s.id);
    subscriptions.clear();
}

void UIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    // Clears the link only if it points here, so destroying a second HUD does not cut off the
    // first.
    if (LoadManager::instance && LoadManager::instance->links.hud == this)
        LoadManager::instance->links.hud = nullptr;
}

// ---- building the HUD ----

void UIManager::Get_Interface() {
    if (Interfaced()) {
        engine::LogWarning("UIManager: Get_Interface runs once; the HUD is already built");
        return;
    }
    ModeInit();
    // The layouts are up by now even without a player record; the counters and interfaceBuilt are
    // what a missing record holds back.
    if (!PlayerResource("Get_Interface")) return;
    ShowCounters();
    interfaceBuilt.Invoke();
}

void UIManager::ModeInit() {
    modeDictionary.clear();
    for (UIMode& layout : modes) {
        // Looking up a new name creates its empty queue, so a queue that already has an entry
        // means the name was used by an earlier layout.
        auto& queue = modeDictionary[layout.name];
        if (!queue.empty()) {
            engine::LogError("UIManager: two layouts are called \"" + layout.name +
                             "\"; the second is left out");
            continue;
        }
        queue.push_back(&layout);
    }
    auto found = modeDictionary.find(currentModeId);
    if (found == modeDictionary.end()) {
        engine::LogError("UIManager: there is no \"" + currentModeId + "\" layout to start with");
        return;
    }
    currentModeObj = found->second.front();
    // The layout on screen is taken out of its queue but its name stays in the dictionary. SwapUI
    // reads an empty queue as a layout that is not available.
    found->second.pop_front();
    currentModeObj->UIActive(kFirstSlide);
    currentShown = true;
    // The leading :: is needed, because inside UIManager the plain name PlayMode means the method.
    if (::PlayMode* columns = PlayModeOf(currentModeObj)) columns->SlideMid(0, 0, kFirstSlide);
}

// ---- switching layouts ----

bool UIManager::ReadyForModes(const char* what) const {
    // Both are checked because a missing start layout leaves the dictionary filled while
    // currentModeObj is still null.
    if (Interfaced() && currentModeObj) return true;
    engine::LogWarning(std::string("UIManager: ") + what + " asked for before the HUD was built; ignored");
    return false;
}

// A swap to the layout already on screen does nothing: sliding it out and in at once would
// leave it switched off when the slide-out ends.
void UIManager::SwapUI(const std::string& name) {
    if (!ReadyForModes("SwapUI")) return;
    if (name == currentModeId && currentShown) return;
    auto found = modeDictionary.find(name);
    if (found == modeDictionary.end() || found->second.empty()) {
        engine::LogError("UIManager: no layout called \"" + name + "\" is waiting to be shown");
        return;
    }
    // After ExitUI the current layout is already hidden and back in its queue.
    if (currentShown) {
        currentModeObj->UIInActive(kSwapSlide);
        if (::PlayMode* columns = PlayModeOf(currentModeObj)) columns->lrInActive.Invoke();
        // currentModeId must still hold the old name here, as it picks the queue the leaving
        // layout returns to. Going from Play to Create, Play's queue gains its layout and Create's
        // is emptied below. The lookup leaves found valid, since inserting into a std::map does
        // not disturb its iterators.
        modeDictionary[currentModeId].push_back(currentModeObj);
    }
    currentModeObj = found->second.front();
    found->second.pop_front();
    currentModeObj->UIActive(kSwapSlide);
    currentModeId = currentModeObj->name;
    currentShown = true;
}

void UIManager::ExitUI() {
    if (!ReadyForModes("ExitUI") || !currentShown) return;
    currentModeObj->UIInActive(kSwapSlide);
    modeDictionary[currentModeId].push_back(currentModeObj);
    // currentModeId and currentModeObj keep the hidden layout. That is why SwapUI tests
    // currentShown as well as the name: asking for the same layout after ExitUI must bring it
    // back.
    currentShown = false;
}

ControllerMode::CameraMode UIManager::CurrentCameraMode() const {
    return cameraController ? cameraController->cameraMode : ownMode.cameraMode;
}

void UIManager::SetCameraMode(Mode mode) {
    (cameraController ? *cameraController : ownMode).cameraMode = mode;
}

void UIManager::CullUILayer(bool show) {
    int layer = engine::LayerMask::NameToLayer(uiLayer);
    engine::Camera* camera = engine::Camera::main();
    if (layer < 0 || !camera) {
        engine::LogWarning(
            "UIManager: no main camera or no \"UI\" layer; the world panels' culling is unchanged");
        return;
    }
    // For a layer numbered 5 the bit is 32; showing sets that bit and hiding clears it, and the
    // camera's other layers stay as they were.
    int bit = 1 << layer;
    camera->cullingMask = show ? (camera->cullingMask | bit) : (camera->cullingMask & ~bit);
}

void UIManager::GetCameraMode() {
    if (!ReadyForModes("GetCameraMode")) return;
    switch (CurrentCameraMode()) {
        case Mode::Play:
            SwapUI(play);
            // Looked up after the swap, because SwapUI replaces currentModeObj.
            if (::PlayMode* columns = PlayModeOf(currentModeObj)) columns->lrActive.Invoke();
            // The layer goes back into the mask before the panels pop in, otherwise they would
            // grow unseen. The other three modes take it out, which hides the panels without
            // switching them off.
            CullUILayer(true);
            Pop_WorldUI();
            if (watchActiveSelf) watchActiveSelf();
            break;
        case Mode::Create:
            SwapUI(create);
            CullUILayer(false);
            break;
        case Mode::Change:
            SwapUI(change);
            CullUILayer(false);
            break;
        case Mode::Watch:
            SwapUI(watch);
            CullUILayer(false);
            break;
    }
}

void UIManager::PlayMode() {
    if (!ReadyForModes("PlayMode")) return;
    SetCameraMode(Mode::Play);
    GetCameraMode();
}

void UIManager::CreateMode() {
    if (!ReadyForModes("CreateMode")) return;
    // Works as a toggle: from false, the first call opens the create layout and the next returns
    // to play. The readiness check comes first so that a refused call does not flip the flag.
    is_Build = !is_Build;
    SetCameraMode(is_Build ? Mode::Create : Mode::Play);
    GetCameraMode();
}

void UIManager::ChangeMode() {
    if (!ReadyForModes("ChangeMode")) return;
    SetCameraMode(Mode::Change);
    GetCameraMode();
}

void UIManager::WatchMode() {
    if (!ReadyForModes("WatchMode")) return;
    SetCameraMode(Mode::Watch);
    GetCameraMode();
}

// ---- world-space panels ----

void UIManager::Add_WorldUI(engine::GameObject* panel) {
    if (!panel) return;
    worldUI.push_back(panel);
    worldUILife.push_back(panel->LifeToken());
}

void UIManager::Remove_WorldUI(engine::GameObject* panel) {
    auto it = std::find(worldUI.begin(), worldUI.end(), panel);
    if (it == worldUI.end()) return;
    // worldUI and worldUILife share their indexes, so both lose the same position. The life token
    // goes first because the offset is worked out from it, which the next erase makes invalid.
    worldUILife.erase(worldUILife.begin() + (it - worldUI.begin()));
    worldUI.erase(it);
}

void UIManager::Pop_WorldUI() {
    // A panel destroyed without unregistering is dropped here rather than touched.
    for (size_t i = worldUI.size(); i-- > 0;)
        if (worldUILife[i].expired()) {
            // Walking from the back means an erase moves only entries that have already been
            // checked.
            worldUI.erase(worldUI.begin() + static_cast<long>(i));
            worldUILife.erase(worldUILife.begin() + static_cast<long>(i));
        }
    for (engine::GameObject* panel : worldUI) {
        // Set to zero first, so each call replays the growth from nothing to full size, whatever
        // scale the panel had.
        panel->transform()->SetLocalScale({0, 0, 0});
        engine::DOScale(panel->transform(), 1.f, kPopTime);
    }
}

// ---- counters ----

// A counting routine owns its counter's text until it ends on its own total.
void UIManager::ShowGold() {
    if (*goldCounts > 0 || !LoadManager::instance) return;
    Show(resource_UI.current_Gold, BigIntegerManager::GetUnit(LoadManager::instance->player.resource.current_Gold));
}

void UIManager::ShowSecondGold() {
    if (!LoadManager::instance) return;
    Show(resource_UI.seconds_Gold,
         BigIntegerManager::GetUnit(LoadManager::instance->player.resource.second_Gold) + "/s");
}

void UIManager::ShowHappiness() {
    if (*happinessCounts > 0 || !LoadManager::instance) return;
    const auto happiness = LoadManager::instance->player.resource.current_happiness;
    Show(resource_UI.current_Happiness, engine::FormatN0(static_cast<long long>(happiness)));
}

void UIManager::ShowHumunCount() {
    if (!LoadManager::instance) return;
    const auto count = LoadManager::instance->player.resource.current_Humun;
    Show(resource_UI.humun_Count, engine::FormatN0(static_cast<long long>(count)));
}

void UIManager::ShowCounters() {
    ShowGold();
    ShowSecondGold();
    ShowHappiness();
    ShowHumunCount();
}

namespace {
// Holds a counter's text for a counting routine; let go when the routine ends or is dropped.
// It shares the count, so a routine that outlives its HUD writes nothing freed.
struct CountGuard {
    // A number rather than a flag, so that when two counts overlap the text stays held until the
    // last of them ends.
    explicit CountGuard(std::shared_ptr<int> counts) : counts(std::move(counts)) { ++*this->counts; }
    ~CountGuard() { --*counts; }
    // A copy would lower the count in its destructor without having raised it, and release the
    // text too early.
    CountGuard(const CountGuard&) = delete;
    CountGuard& operator=(const CountGuard&) = delete;
    std::shared_ptr<int> counts;
};
}  // namespace

// The stored gold is final at once; only the text counts down, in tenths of the amount every
// 0.05 s. A spend below 10 has no tenth to count with, so the text goes straight to the total.
engine::Routine UIManager::Consume_Resource(Amount amount) {
    PlayerData::Resource* r = PlayerResource("Consume_Resource");
    if (!r) co_return;
    std::weak_ptr<void> life = gameObject->LifeToken();
    Amount shown = r->current_Gold;
    const Amount target = shown - amount;
    // With 1000 gold and a spend of 250 the step is 25: the text runs 975, 950 and so on down to
    // 750 in ten steps, about half a second. The line after the loop writes the exact total.
    const Amount step = amount / Amount(10);
    // Taken before the subtraction, so that a goldChanged told by it finds the text held and
    // ShowGold does not jump to the final total.
    CountGuard counting(goldCounts);
    r->Subtract_Gold(amount);
    while (step.Sign() > 0 && shown > target) {
        shown -= step;
        Show(resource_UI.current_Gold, BigIntegerManager::GetUnit(shown));
        co_await PublicManager::insert_Delay;
        // The HUD may be destroyed during the wait, so its token is checked before resource_UI is
        // touched again.
        if (life.expired()) co_return;
    }
    Show(resource_UI.current_Gold, BigIntegerManager::GetUnit(target));
}

engine::Routine UIManager::Add_Happiness(int n) {
    return CountHappiness(n, +1);
}

engine::Routine UIManager::Consume_Happiness(int n) {
    return CountHappiness(n, -1);
}

// The stored happiness changes at once; the text follows a 0.5 s tween of the shown value,
// refreshed every 0.05 s. The shown value lives beside the tween, so a routine stopped early
// leaves nothing for the tween to write into.
engine::Routine UIManager::CountHappiness(int n, int direction) {
    PlayerData::Resource* r = PlayerResource(direction > 0 ? "Add_Happiness" : "Consume_Happiness");
    if (!r) co_return;
    std::weak_ptr<void> life = gameObject->LifeToken();
    auto shown = std::make_shared<int>(r->current_happiness);
    // Held before the record changes, for the same reason as in Consume_Resource.
    CountGuard counting(happinessCounts);
    // The target is the value the record's method returns, not the old value plus or minus n
    // worked out here, so the text ends on the total the record reports.
    const int target = direction > 0 ? r->Add_Happiness(n) : r->Subtract_Happiness(n);
    auto count = engine::Tween::To([shown] { return static_cast<float>(*shown); },
                                   [shown](float v) { *shown = static_cast<int>(std::lround(v)); },
                                   static_cast<float>(target), kCountTime);
    count->SetLink(life);
    // Capturing by reference works across the waits because the lambda and the variables it reads
    // live together in the routine's frame.
    auto before = [&] { return direction > 0 ? *shown < target : *shown > target; };
    // The tween is what moves the shown value, so if it stops being active short of the target the
    // loop must end too, or it would wait forever. The target is then written directly.
    while (before() && count->IsActive()) {
        Show(resource_UI.current_Happiness, engine::FormatN0(static_cast<long long>(*shown)));
        co_await PublicManager::insert_Delay;
        if (life.expired()) co_return;
    }
    Show(resource_UI.current_Happiness, engine::FormatN0(static_cast<long long>(target)));
}
