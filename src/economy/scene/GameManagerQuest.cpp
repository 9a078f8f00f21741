// The game manager's quest side: it wires the chain's rewards at scene start, pulses the red
// dot on the HUD's quest button when the chain says a quest is complete, and pays a reward:
// the quest popup closes and the coins, hearts or tickets fly in from the middle of the screen.

#include "economy/AudioManager.h"
#include "economy/LoadManager.h"
#include "economy/scene/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "progression/QuestPop.h"
#include "progression/RewardObject.h"

using DarazaZorude::Managers;

namespace {

MainQuest* Chain() { return LoadManager::instance ? LoadManager::instance->mainQuest : nullptr; }

// A reward's amount as a count of tickets or hearts; one that is no 32-bit number pays nothing.
std::optional<int> Count(const std::string& amount) {
    const auto value = Amount::TryParse(amount);
    return value ? value->TryToInt32() : std::nullopt;
}

void CloseQuestPopup() {
    Managers* pools = Managers::instance;
    engine::GameObject* open = pools ? pools->currentPopup : nullptr;
    if (!open || !open->activeSelf()) return;
    if (auto* pop = open->GetComponent<QuestPop>()) pop->InActive();
}

}  // namespace

void GameManager::HookQuests() {
    if (LoadManager::instance)
        questStep = LoadManager::instance->startup.Register(StartupStep::QuestRewards, [this] { quest.SetEvent(); });
}

void GameManager::UnhookQuests() {
    if (questStep && LoadManager::instance) LoadManager::instance->startup.Remove(StartupStep::QuestRewards, *questStep);
    questStep.reset();
    if (MainQuest* chain = Chain()) {
        if (chain->scene == this) chain->scene = nullptr;
        // The chain outlives the scene; a rebuilt scene wires it afresh.
        chain->questTypeDictionary.clear();
        for (MainQuest::Quest& q : chain->quests) q.rewardActionEvent.RemoveAll();
    }
    if (sequence) sequence->Kill();
    sequence.reset();
}

void GameManager::Quest::SetEvent() {
    MainQuest* chain = Chain();
    if (!chain) {
        engine::LogError("GameManager: no quest chain to wire");
        return;
    }
    chain->scene = manager;
    chain->questTypeDictionary.clear();
    rewardEvent.clear();
    for (MainQuest::Quest& q : chain->quests) {
        engine::Action<> pay;
        const MainQuest::Reward reward = q.reward;
        GameManager* owner = manager;
        pay.Add([owner, reward] { owner->Reward(reward); });
        rewardEvent.push_back(pay);
        q.rewardActionEvent.RemoveAll();
        q.rewardActionEvent.Add([this, i = rewardEvent.size() - 1] { rewardEvent[i].Invoke(); });
        chain->questTypeDictionary.emplace_back(&q, q.type);
    }
    // The dot lives only in memory: a saved counter already at its target shows it again.
    chain->RedDotCheck();
}

void GameManager::Reward(const MainQuest::Reward& reward) {
    using Kind = MainQuest::Reward::Kind;
    switch (reward.kind) {
        case Kind::Gold: return GoldReward(reward.amount);
        case Kind::Ticket: return TicketReward(Count(reward.amount).value_or(0));
        case Kind::Happiness: return HappinessReward(Count(reward.amount).value_or(0));
    }
}

void GameManager::GoldReward(const std::string& gold) {
    TakeReward();
    if (RewardObject::flows.gold) RewardObject::flows.gold(gold);
}

void GameManager::TicketReward(int ticket) {
    TakeReward();
    if (RewardObject::flows.ticket) RewardObject::flows.ticket(ticket);
}

void GameManager::HappinessReward(int happiness) {
    TakeReward();
    if (RewardObject::flows.happiness) RewardObject::flows.happiness(happiness);
}

void GameManager::TakeReward() {
    if (AudioManager::instance) AudioManager::instance->SFXPlay("Quest Clear");
    RedDotAnimationKill(quest.questRedDot);
    CloseQuestPopup();
}

// ---- the red dot ----

void GameManager::RedDotAnimation(engine::GameObject* obj, engine::GameObject* target) {
    if (sequence) sequence->Kill();
    if (target) target->SetActive(true);
    if (!obj) return;
    engine::Transform* pulsing = obj->transform();
    sequence = engine::Sequence::Create();
    sequence->Append(engine::DOScale(pulsing, 1.2f, 0.25f));
    sequence->Append(engine::DOScale(pulsing, 1.f, 0.25f));
    sequence->SetLoops(-1);
    sequence->SetLink(obj->LifeToken());
}

void GameManager::RedDotAnimationKill(engine::GameObject* target) {
    if (sequence) sequence->Kill();
    sequence.reset();
    if (!target) return;
    target->SetActive(false);
    if (engine::Transform* button = target->transform()->parent()) button->SetLocalScale({1, 1, 1});
}

void GameManager::QuestRedDot() {
    engine::Transform* button = quest.questRedDot ? quest.questRedDot->transform()->parent() : nullptr;
    RedDotAnimation(button ? button->gameObject : nullptr, quest.questRedDot);
}

bool GameManager::QuestRedDotLit() const { return sequence != nullptr; }
