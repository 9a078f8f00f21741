#pragma once
// The main quest chain: one quest is current (the player's `questLevel`), game events raise
// its counter (`quest_Currenty`), and once the counter reaches the quest's `maximum` the HUD's
// quest button shows a pulsing red dot; the quest popup pays the reward and moves on.
//
// It lives on the persistence component's object (kept across scene loads, as the records
// are), filled by the content from assets/quests.json, and is LoadManager::mainQuest. It
// counts what the game manager's hooks raise on LoadManager::events; what it needs from the
// scene (the red dot, the rewards) the game manager registers: `scene` and each quest's
// `rewardActionEvent`.
//
// After the last quest is rewarded the chain is done: `Current()` is nullptr, `Done()` is
// true, the hooks count nothing and the popup says so (the quest table's row after the last
// quest). A saved `questLevel` past the chain is kept as it is and counts as done.
//
// What others may call: NextQuest() (the popup's confirm, the tutorial), Current(),
// CurrentType(), Done(), RedDotCheck(), the three Check_ operations, OnReward().

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "economy/Amount.h"
#include "engine/Component.h"
#include "engine/Events.h"

namespace engine {
class Button;
}

class MainQuest : public engine::Component {
public:
    enum class Type : std::int32_t {
        Island_Wood = 0,
        Island_Stone = 1,
        Island_Fish = 2,
        Island_Farm = 3,
        Island_Milk = 4,
        Minion_Wood = 5,
        Minion_Stone = 6,
        Minion_Fish = 7,
        Minion_Farm = 8,
        Minion_Milk = 9,
        Garbage = 10,
        Get_Gold = 11,
    };
    static constexpr int kTypeCount = 12;

    // What a quest pays, as the game manager's reward operations take it.
    struct Reward {
        enum class Kind { Gold, Ticket, Happiness };
        Kind kind = Kind::Gold;
        std::string amount = "0";  // decimal; tickets and happiness fit 32 bits
    };

    // Which check recomputes a quest's progress from the map when its popup opens.
    enum class Check { None, IslandIsBuy, IslandLevel, IslandMinionCount };

    struct Quest {
        std::string name;
        Type type = Type::Garbage;
        std::string maximum = "1";  // plain decimal, no sign, no leading zeros
        std::string getReward;      // the reward's label in the popup
        std::string rewardSprite;   // the reward's picture
        Amount big_CurrentIndex;
        Amount big_MaxIndex;
        engine::Action<> rewardActionEvent;  // set by the game manager at scene start
        engine::Action<> questCheckEvent;    // made from `check` and `island` when loaded
        Reward reward;
        Check check = Check::None;
        int island = 0;

        // Progress and target from the records, then the check.
        void Init();
    };

    // What the chain asks of the scene; the game manager registers itself while it lives.
    class Scene {
    public:
        virtual ~Scene() = default;
        // Starts the red dot's pulse on the quest button.
        virtual void QuestRedDot() = 0;
        // Whether the red dot is pulsing now.
        virtual bool QuestRedDotLit() const = 0;
    };

    std::vector<Quest> quests;
    // Each quest's type in chain order, filled at scene start; its entry at `questLevel` is
    // the current quest's.
    std::vector<std::pair<const Quest*, Type>> questTypeDictionary;
    Scene* scene = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // The chain as the content made it; each quest's check event is wired here.
    void SetQuests(std::vector<Quest> chain);

    // The current quest, or nullptr once the chain is done.
    Quest* Current();
    std::optional<Type> CurrentType() const;
    bool Done() const;
    int QuestLevel() const;

    // Pays the current quest and moves on: counter "0", the reward, questLevel + 1.
    void NextQuest();
    // The button runs NextQuest and then `action` (one listener: the reward closes the popup,
    // which clears the button's listeners).
    void OnReward(engine::Button* button, std::function<void()> action);

    void Check_IslandIsBuy(int i);
    void Check_IslandLevel(int i);
    void Check_IslandMinionCount(int i);
    // Lights the red dot if the current quest is complete and it is not lit already.
    void RedDotCheck();

    // The counting hooks' common step: one more for the current quest if it is of `type`;
    // true exactly when the counter now reads the target (the red dot is started then).
    bool Count(Type type);
    // A piece of garbage picked up: counted as Garbage; on reaching the target during the
    // tutorial, its next step comes under the HUD.
    void GarbageCount();

private:
    void Follow();
    void Unfollow();
    void SetProgress(const Amount& progress);
    void LightRedDot();

    std::optional<engine::ListenerId> islandListener, minionListener, garbageListener;
};
