/*
 * Keeps the player's place in the quest chain and the progress of the current quest. Progress
 * arrives in two ways: game events go through Count, which adds one to the saved counter, and the
 * Check_ methods recompute it from the map and store it through SetProgress. Both can light the
 * red dot through the registered scene. The saved record holds the level and the counter, so they
 * are read from it at each use, and NextQuest alone moves the level on.
 */
#include "progression/MainQuest.h"

#include "economy/LoadManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "progression/TutorialGuide.h"

namespace {

PlayerData::Resource* Progress() {
    return LoadManager::instance ? &LoadManager::instance->player.resource : nullptr;
}

// The counter as a number; a counter that is no decimal integer stops the counting (logged).
std::optional<Amount> Parsed(const std::string& text, const char* what) {
    std::optional<Amount> value = Amount::TryParse(text);
    if (!value) {
        std::string line = "MainQuest: ";
        line.append(what).append(" \"").append(text).append("\" is no whole number");
        engine::LogError(line);
    }
    return value;
}

}  // namespace

// ---- Quest ----

void MainQuest::Quest::Init() {
    // An unreadable counter starts as 0 and an unreadable target as 1. The check runs last so that
    // it can replace the stored progress; it writes through Current(), so its result reaches this
    // quest only while this is the current one.
    PlayerData::Resource* progress = Progress();
    big_CurrentIndex = progress ? Amount::TryParse(progress->quest_Currenty).value_or(Amount{}) : Amount{};
    big_MaxIndex = Amount::TryParse(maximum).value_or(Amount{1});
    questCheckEvent.Invoke();
}

// ---- the chain ----

void MainQuest::Awake() {
    // The load manager has to exist by now, since the chain registers and subscribes only here.
    if (LoadManager::instance) {
        LoadManager::instance->mainQuest = this;
        Follow();
    }
}

void MainQuest::OnDestroy() {
    Unfollow();
    // Cleared only while it still points here, so that another chain registered since then stays
    // in place.
    if (LoadManager::instance && LoadManager::instance->mainQuest == this) LoadManager::instance->mainQuest = nullptr;
}

void MainQuest::Follow() {
    GameEvents& events = LoadManager::instance->events;
    // The event's number is the quest type itself, so a number that differs from the current
    // quest's type counts nothing.
    islandListener = events.islandEvent.Add([this](int type) { Count(static_cast<Type>(type)); });
    minionListener = events.minionEvent.Add([this](int type) { Count(static_cast<Type>(type)); });
    garbageListener = events.garbageEvent.Add([this] { GarbageCount(); });
}

void MainQuest::Unfollow() {
    if (!LoadManager::instance) return;
    GameEvents& events = LoadManager::instance->events;
    if (islandListener) events.islandEvent.Remove(*islandListener);
    if (minionListener) events.minionEvent.Remove(*minionListener);
    if (garbageListener) events.garbageEvent.Remove(*garbageListener);
    // Forgetting the ids makes a second call harmless.
    islandListener = minionListener = garbageListener = std::nullopt;
}

void MainQuest::SetQuests(std::vector<Quest> chain) {
    quests = std::move(chain);
    // The entries point into the chain just replaced. Until the table is filled again
    // CurrentType() has no value, and Count ignores events.
    questTypeDictionary.clear();
    for (Quest& quest : quests) {
        // Keeps a quest that arrives already wired from running its check twice.
        quest.questCheckEvent.RemoveAll();
        const int i = quest.island;
        switch (quest.check) {
            case Check::IslandIsBuy: quest.questCheckEvent.Add([this, i] { Check_IslandIsBuy(i); }); break;
            case Check::IslandLevel: quest.questCheckEvent.Add([this, i] { Check_IslandLevel(i); }); break;
            case Check::IslandMinionCount:
                quest.questCheckEvent.Add([this, i] { Check_IslandMinionCount(i); });
                break;
            case Check::None: break;
        }
    }
}

int MainQuest::QuestLevel() const {
    const PlayerData::Resource* progress = LoadManager::instance ? &LoadManager::instance->player.resource : nullptr;
    return progress ? progress->questLevel : 0;
}

bool MainQuest::Done() const {
    // A negative level counts as done too, which keeps Current() from indexing outside the chain.
    return QuestLevel() < 0 || QuestLevel() >= static_cast<int>(quests.size());
}

MainQuest::Quest* MainQuest::Current() {
    return Done() ? nullptr : &quests[static_cast<std::size_t>(QuestLevel())];
}

std::optional<MainQuest::Type> MainQuest::CurrentType() const {
    const int level = QuestLevel();
    if (level < 0 || level >= static_cast<int>(questTypeDictionary.size())) return std::nullopt;
    return questTypeDictionary[static_cast<std::size_t>(level)].second;
}

void MainQuest::NextQuest() {
    PlayerData::Resource* progress = Progress();
    Quest* quest = Current();
    if (!progress || !quest) {
        engine::LogError("MainQuest: every quest is done; nothing to reward");
        return;
    }
    // The level rises only after the reward, so the reward's listeners still find the finished
    // quest current, with its counter already at 0.
    progress->quest_Currenty = Amount{}.ToString();  // "0"
    quest->rewardActionEvent.Invoke();
    progress->questLevel += 1;
}

void MainQuest::OnReward(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    button->onClick.Add([this, action = std::move(action)] {
        // The quest moves on first, so the action already sees the next one as current.
        NextQuest();
        if (action) action();
    });
}

// ---- counting ----

bool MainQuest::Count(Type type) {
    PlayerData::Resource* progress = Progress();
    const Quest* quest = Current();
    // A missing current type equals no type, so the comparison also covers a table that is still
    // empty.
    if (!progress || !quest || CurrentType() != type) return false;
    const std::optional<Amount> count = Parsed(progress->quest_Currenty, "the quest counter");
    if (!count) return false;
    // With a maximum of "3", the step from "2" to "3" lights the dot and returns true; a further
    // step to "4" returns false.
    progress->quest_Currenty = (*count + Amount{1}).ToString();
    // Only the count that lands on the target lights the dot; those past it read differently.
    if (progress->quest_Currenty != quest->maximum) return false;
    LightRedDot();
    return true;
}

void MainQuest::GarbageCount() {
    // During the tutorial the quest's completion brings the guide of the level reached.
    if (Count(Type::Garbage)) TutorialGuide::ShowStoredGuide();
}

// ---- checks ----

void MainQuest::Check_IslandIsBuy(int i) {
    const MapData::Island* islands = LoadManager::instance ? &LoadManager::instance->mapData.island : nullptr;
    // Ownership is tested before the index is used. Unlike the level and minion checks, which keep
    // the old progress for an island not owned, this one sets it to 0.
    const bool owned = islands && islands->Owns(i) && islands->activity[static_cast<std::size_t>(i)];
    SetProgress(Amount{owned ? 1 : 0});
}

void MainQuest::Check_IslandLevel(int i) {
    const MapData::Island* islands = LoadManager::instance ? &LoadManager::instance->mapData.island : nullptr;
    Quest* quest = Current();
    if (!quest) return;
    // The level replaces the counter rather than adding to it, so repeating the check does not
    // inflate the progress.
    SetProgress(islands && islands->Owns(i) ? Amount{islands->level[static_cast<std::size_t>(i)]}
                                            : quest->big_CurrentIndex);
}

void MainQuest::Check_IslandMinionCount(int i) {
    const MapData::Island* islands = LoadManager::instance ? &LoadManager::instance->mapData.island : nullptr;
    Quest* quest = Current();
    if (!quest) return;
    SetProgress(islands && islands->Owns(i) ? Amount{islands->minionCount[static_cast<std::size_t>(i)]}
                                            : quest->big_CurrentIndex);
}

void MainQuest::SetProgress(const Amount& value) {
    Quest* quest = Current();
    PlayerData::Resource* progress = Progress();
    if (!quest || !progress) return;
    // The quest's own copy and the saved counter are set together, and before the dot check, which
    // reads the saved one.
    quest->big_CurrentIndex = value;
    progress->quest_Currenty = value.ToString();
    RedDotCheck();
}

void MainQuest::RedDotCheck() {
    const Quest* quest = Current();
    const PlayerData::Resource* progress = Progress();
    // A dot already pulsing is left alone, so its pulse is not started again.
    if (!quest || !progress || (scene && scene->QuestRedDotLit())) return;
    const std::optional<Amount> count = Parsed(progress->quest_Currenty, "the quest counter");
    const std::optional<Amount> target = Parsed(quest->maximum, "the quest target");
    // Checks can jump past the target, so this compares with at least: level 12 completes a quest
    // for 10, where the equality used in Count would miss it.
    if (count && target && *count >= *target) LightRedDot();
}

void MainQuest::LightRedDot() {
    // With no scene registered the progress is still kept, and a later RedDotCheck can light the
    // dot.
    if (scene) scene->QuestRedDot();
}
