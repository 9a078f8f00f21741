#pragma once
// What the five house kinds share: their minions (one worker and one work spot per slot, 1 to
// 5 an island, each bought with happiness and shortening the cycle by a second) and the
// milestone visuals of upgrades to level 10, 20, 30, 40 and 50. A kind says only what differs:
// its templates, delays, pop-up, quest type, level-50 effect and how a worker meets its spot.

#include <optional>
#include <vector>

#include "production/Builder.h"
#include "production/House_Effect.h"

class AI_Script;

class MinionHouse : public Builder {
public:
    static constexpr int kMaxMinions = 5;
    static constexpr const char* kMinionCostColumn = "MINION COST";

    struct Kind {
        const char* workerPath;
        const char* spotPath;
        bool spotTakesRotation;
        float loadDelay;                // before a loaded worker starts
        std::optional<float> buyDelay;  // before a bought one starts; none: at once
        bool popUp;                     // the new spot springs up when bought
        int questType;
        House_Effect::Effect_Type landmarkEffect;  // how level 50 comes into view
        float landmarkCameraSize;
        bool landmarkCameraOnHouse;  // the camera follows the house object, not `center`
    };

    // Common activation, the stored minions, and the minion button's action.
    void MinionSetting() override;
    // Recreates stored minion i (no particle, no pop-up), started after the load delay.
    void LoadMinion(int i);
    // Buys the next minion: the camera flies to its slot and Add makes it 1 s later. A house
    // that has (or has bought) 5 ignores it.
    void AddMinion() override;
    // Makes the minion bought last, in the next free slot.
    void Add();
    // The common upgrade, then the milestone step.
    void Upgrade() override;

    bool MinionButtonEnabled() const override;
    int MinionCost() const override;
    int Minions() const override;

    // The workers and spots made so far, in slot order.
    const std::vector<AI_Script*>& workers() const { return workerList; }
    const std::vector<engine::GameObject*>& spots() const { return spotList; }

protected:
    virtual const Kind& kind() const = 0;
    // Points the worker at its spot (and whatever else the kind links).
    virtual void Link(engine::GameObject* worker, engine::GameObject* spot, int slot) = 0;
    // Level 30's own step; by default the common one.
    virtual void ThirtiethLevel();
    void Milestone(int index, House_Effect::Effect_Type type);
    void CircleEffect();

private:
    struct Made {
        AI_Script* worker = nullptr;
        engine::GameObject* spot = nullptr;
    };
    // Builds slot's worker and spot and links them; none when a template is missing.
    std::optional<Made> Make(int slot);
    void StartWorker(AI_Script* worker, std::optional<float> delay);
    engine::Routine StartLater(AI_Script* worker, float seconds);
    int StoredMinions() const;

    int bought = 0;  // paid for, not made yet (Add runs 1 s after the purchase)
    std::vector<AI_Script*> workerList;
    std::vector<engine::GameObject*> spotList;
};
