#include "progression/TutorialGuide.h"

#include <algorithm>

#include "economy/AudioManager.h"
#include "economy/LoadManager.h"
#include "economy/Managers.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PinchCamera.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "publisher/AdsManager.h"
#include "publisher/EventsManager.h"
#include "ui/GarbagePop.h"
#include "ui/IslandPop.h"
#include "ui/UIManager.h"
#include "ui/WorldIslandCanvas.h"

using DarazaZorude::Managers;

namespace {

// The tutorial's first villager and the four spots where litter will wash up from then on.
constexpr int kFirstCharacter = 0;
constexpr engine::Vector3 kGarbageSpots[] = {{-16, 0, 24.5f}, {-20, 0, 14}, {-16, 0, -25.5f}, {-25.5f, 0, -17.7f}};

void PlaySound(const char* name) {
    if (AudioManager::instance) AudioManager::instance->SFXPlay(name);
}

void ReportStage(bool cleared) {
    auto* events = Quillory::EventsManager::instance;
    if (!events) return;
    cleared ? events->ClearStage(TutorialGuide::kStage, TutorialGuide::kStageName)
            : events->TryStage(TutorialGuide::kStage, TutorialGuide::kStageName);
}

// The popup on the screen now, if any.
engine::GameObject* OpenPopup() {
    Managers* pools = Managers::instance;
    engine::GameObject* popup = pools ? pools->currentPopup : nullptr;
    return popup && popup->activeSelf() ? popup : nullptr;
}

}  // namespace

// ---- the stored progress ----

bool TutorialGuide::Cleared() {
    engine::Settings* settings = engine::Settings::Current();
    return settings && settings->GetInt(kClear) != 0;
}

int TutorialGuide::Level() {
    engine::Settings* settings = engine::Settings::Current();
    return settings ? settings->GetInt(kLevel) : 0;
}

void TutorialGuide::SetLevel(int level) {
    if (engine::Settings* settings = engine::Settings::Current()) settings->SetInt(kLevel, level);
}

namespace {

// The level of the step the saved game shows done last: the first villager bought (1), the can
// washed up or the garbage quest's piece picked up (3), the first quest's reward taken (4).
// Level 2 lasts only while the can is on its way, so it is never the answer.
int LevelShownBySave(const LoadManager& records) {
    const PlayerData::Resource& resource = records.player.resource;
    if (resource.questLevel >= 1) return TutorialGuide::kLastLevel;
    const auto& saved = records.mapData.dynamic_Building.building_Type;
    const bool canOut = std::find(saved.begin(), saved.end(), TutorialGuide::kCanName) != saved.end();
    if (canOut || resource.quest_Currenty != "0") return 3;
    const auto& bought = records.player.character.unlockCharacters;
    return !bought.empty() && !bought[kFirstCharacter].empty() ? 1 : 0;
}

// The stored level as the settings file gave it, for the log: a number or a text.
std::string StoredLevelText(const engine::Settings& settings) {
    const int asNumber = settings.GetInt(TutorialGuide::kLevel, -1);
    if (asNumber == settings.GetInt(TutorialGuide::kLevel, 0)) return std::to_string(asNumber);
    return "\"" + settings.GetString(TutorialGuide::kLevel).substr(0, 40) + "\"";
}

}  // namespace

// "Tutorial_Clear" is 0 or 1. Anything else would leave the game with neither guides (they
// want 0) nor the start's reward box and ads (they want 1); the tutorial ends by buying island
// 0, so whether that island is owned says which it was.
void TutorialGuide::CheckStoredClear() {
    engine::Settings* settings = engine::Settings::Current();
    LoadManager* records = LoadManager::instance;
    if (!settings || !records || !settings->HasKey(kClear)) return;
    const int stored = settings->GetInt(kClear, -1);
    if (stored == settings->GetInt(kClear, 0) && (stored == 0 || stored == 1)) return;
    const bool islandOwned = records->mapData.island.Owns(0);
    engine::LogError(std::string("settings: \"") + kClear + "\" is neither 0 nor 1; the saved game shows " +
                     (islandOwned ? "the tutorial over" : "the tutorial under way") + ", which is kept");
    settings->SetInt(kClear, islandOwned ? 1 : 0);
    if (!islandOwned && !settings->HasKey(kLevel)) SetLevel(LevelShownBySave(*records));
}

void TutorialGuide::CheckStoredLevel() {
    CheckStoredClear();
    engine::Settings* settings = engine::Settings::Current();
    LoadManager* records = LoadManager::instance;
    if (!settings || !records || Cleared()) return;
    std::string problem;
    if (!settings->HasKey(kLevel)) {
        // Neither key stored is a first start, unless the saved game has come further: then the
        // settings were lost, and the guides must not start again from the first villager.
        if (settings->HasKey(kClear) || (LevelShownBySave(*records) == 0 && !records->mapData.island.Owns(0)))
            return;
        problem = "is missing although the saved game has begun the tutorial";
    } else {
        // A text reads as the fallback, so two different fallbacks tell it from a number.
        const int stored = settings->GetInt(kLevel, -1);
        const bool number = stored == settings->GetInt(kLevel, 0);
        if (number && stored >= 0 && stored <= kLastLevel) return;
        problem = "is " + StoredLevelText(*settings) + ", not a tutorial level (0 to 4)";
    }
    const bool islandOwned = records->mapData.island.Owns(0);
    const int level = islandOwned ? kLastLevel : LevelShownBySave(*records);
    const std::string shown = islandOwned ? "the tutorial over" : "level " + std::to_string(level);
    engine::LogError(std::string("settings: \"") + kLevel + "\" " + problem + "; the saved game shows " +
                     shown + ", which is kept");
    SetLevel(level);
    if (islandOwned) settings->SetInt(kClear, 1);
}

TutorialGuide* TutorialGuide::ShowStoredGuide() {
    if (Cleared() || !UIManager::instance) return nullptr;
    if (current) {
        engine::LogInfo("TutorialGuide: a guide is up already; the stored level's waits");
        return nullptr;
    }
    engine::GameObject* guide = Make(kFolder + std::to_string(Level()), UIManager::instance->transform());
    return guide ? guide->GetComponent<TutorialGuide>() : nullptr;
}

// ---- the guide itself ----

void TutorialGuide::Start() {
    tutorialKey.Add([] { PlaySound(AudioManager::buttonClick); });
    if (!button) {
        engine::LogError("TutorialGuide " + gameObject->name + ": no button to tap; the tutorial cannot go on");
        return;
    }
    button->onClick.Add([this] {
        // One tap: a second one while a step is under way would run it twice.
        if (tapped) return;
        tapped = true;
        button->interactable = false;
        tutorialKey.Invoke();
    });
}

void TutorialGuide::OnDestroy() {
    if (current == this) current = nullptr;
}

engine::GameObject* TutorialGuide::Make(const std::string& path, engine::Transform* parent) {
    if (!engine::Resources::Exists(path)) {
        engine::LogError("TutorialGuide: no template \"" + path + "\"");
        return nullptr;
    }
    return engine::Resources::Instantiate(path, parent);
}

void TutorialGuide::RemoveGuide() {
    if (current == this) current = nullptr;
    engine::GameObject::Destroy(gameObject);
}

void TutorialGuide::Destroy() {
    if (!Cleared() && !nextTutorial.empty() && UIManager::instance) Make(nextTutorial, UIManager::instance->transform());
    RemoveGuide();
}

engine::Routine TutorialGuide::DestroyAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    Destroy();
}

std::shared_ptr<engine::Tweener> TutorialGuide::ZoomTo(float target) {
    engine::PinchCamera* pinch = links.pinchCamera ? links.pinchCamera() : nullptr;
    if (!pinch) {
        engine::LogError("TutorialGuide: no pinch camera to zoom");
        return engine::Tween::To([] { return 0.f; }, [](float) {}, 0.f, kZoomTime);
    }
    auto tween = engine::Tween::To([pinch] { return pinch->zoom; }, [pinch](float z) { pinch->zoom = z; }, target,
                                   kZoomTime);
    tween->SetLink(pinch->gameObject->LifeToken());
    return tween;
}

// ---- opening screens ----

void TutorialGuide::Scroll(const std::string& popId) {
    if (Managers* pools = Managers::instance) pools->SpawnScroll(popId);
    StartCoroutine(DestroyAfter(kStepDelay));
}

void TutorialGuide::Popup(const std::string& popId) {
    if (Managers* pools = Managers::instance) pools->SpwanPopup<SpawnPopup>(popId);
    StartCoroutine(DestroyAfter(kStepDelay));
}

void TutorialGuide::CameraSwtich() {
    if (UIManager::instance) UIManager::instance->PlayMode();
    Destroy();
}

// ---- the first villager ----

void TutorialGuide::AddCharacter() {
    ReportStage(false);
    if (links.buyFromOpenShop && links.buyFromOpenShop(kFirstCharacter) && LoadManager::instance)
        LoadManager::instance->player.resource.CurrentyHuman();
    if (LoadManager::instance)
        for (engine::Vector3 spot : kGarbageSpots)
            LoadManager::instance->mapData.dynamic_Building.spawnPosition.push_back(spot);
    SetLevel(1);
    Destroy();
}

// ---- the garbage can ----

void TutorialGuide::ReturnPop() {
    if (engine::GameObject* popup = OpenPopup()) {
        if (auto* pop = popup->GetComponent<SpawnPopup>())
            pop->InActive();
        else
            Managers::instance->ReturnPopup(popup);
    }
    SetLevel(2);
    zoom = ZoomTo(kNearZoom);
    zoom->OnComplete([this] { StartCoroutine(PlaceCan()); });
    zoom->SetLink(gameObject->LifeToken());
}

engine::Routine TutorialGuide::PlaceCan() {
    co_await engine::WaitForSeconds{kCanDelay};
    Managers* pools = Managers::instance;
    engine::GameObject* can = pools ? Make(nextTutorial, pools->transform()) : nullptr;
    if (can && LoadManager::instance) {
        can->name = kCanName;
        can->transform()->SetLocalScale({0, 0, 0});
        engine::DOScale(can->transform(), 1.0f, 0.25f);
        MapData::Building& saved = LoadManager::instance->mapData.dynamic_Building;
        // The can's entry is the next one, as for every piece the spawner puts out.
        if (links.numberMapObject) links.numberMapObject(can, saved.Count());
        saved.Dynamic_Building_Create(kCanName, {0, 0, 0}, {0, 0, 0});
    }
    SetLevel(3);
    RemoveGuide();
}

void TutorialGuide::Garbage() {
    if (!links.cleanAnyGarbage || !links.cleanAnyGarbage())
        engine::LogInfo("TutorialGuide: no garbage lying about to clean");
    Destroy();
}

void TutorialGuide::GarbageClear() {
    if (engine::GameObject* popup = OpenPopup())
        if (auto* pop = popup->GetComponent<GarbagePop>(); pop && pop->enter) pop->enter->onClick.Invoke();
    Destroy();
}

// ---- the first quest ----

void TutorialGuide::QuestClear() {
    PlaySound(AudioManager::questClear);
    if (links.nextQuest)
        links.nextQuest();
    else
        engine::LogError("TutorialGuide: no quest chain to move on");
    SetLevel(4);
    zoom = ZoomTo(kFarZoom);
    zoom->OnComplete([this] {
        if (!Cleared() && !nextTutorial.empty()) Make(nextTutorial, nullptr);
        RemoveGuide();
    });
    zoom->SetLink(gameObject->LifeToken());
}

// ---- the first island ----

void TutorialGuide::IslandBuy() {
    if (Managers* pools = Managers::instance)
        if (auto* pop = pools->SpwanPopup<IslandPop>(Managers::pop_Island)) pop->SendText(0);
    PlaySound(AudioManager::world);
    Destroy();
}

void TutorialGuide::Island() {
    LoadManager* records = LoadManager::instance;
    if (!records) return;
    records->events.islandEvent(0);  // Island_Wood: the first island counts for the quests
    MapData::Island& islands = records->mapData.island;
    if (!islands.Add()) engine::LogError("TutorialGuide: the balance table has no island 0");
    if (UIManager* hud = UIManager::instance) hud->StartCoroutine(hud->Consume_Resource(Amount(kFirstIslandPrice)));
    if (islands.Owns(0)) {
        const Amount bonus = Amount::Parse(islands.gold[0]) * Amount(kFirstIslandBonus) / Amount(100);
        islands.GetCharacterGoldBonus(0, bonus, kFirstIslandBonus);
    }
    leave = engine::Sequence::Create();
    leave->Append(engine::DOScale(transform(), 1.2f, 0.25f));
    leave->Append(engine::DOScale(transform(), 0.0f, 0.25f));
    leave->SetLink(gameObject->LifeToken());
    if (WorldIslandCanvas::purchase) WorldIslandCanvas::purchase->New_World(0);
    if (engine::GameObject* popup = OpenPopup())
        if (auto* pop = popup->GetComponent<IslandPop>()) pop->InActive();
    // At the next tween update: what starts once the tutorial is over, and its end.
    auto end = engine::Sequence::Create();
    end->AppendCallback([this] {
        if (Managers::instance && Managers::instance->gameManager) Managers::instance->gameManager->RandomRewardBox();
        if (auto* ads = Quillory::AdsManager::instance) ads->InterstitialSequence();
        EndTutorial();
    });
    end->SetLink(gameObject->LifeToken());
}

void TutorialGuide::EndTutorial() {
    ReportStage(true);
    if (engine::Settings* settings = engine::Settings::Current()) settings->SetInt(kClear, 1);
    RemoveGuide();
}
