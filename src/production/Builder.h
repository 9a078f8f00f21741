#pragma once
// The production house of one island: runs the island's fill cycle, hands its yield of gold to
// the player (by a tap or automatically) and performs the island's gold-paid upgrade. The five
// house kinds derive from it and add their minions and milestone visuals.
//
// Everything the house shows is a working copy of the island's numbers in the map record; the
// house follows the record's change event while it is enabled. It is the tap target of its
// island, and tells the game manager of its upgrades through its own events.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/Amount.h"
#include "economy/MapData.h"
#include "editing/TapTarget.h"
#include "engine/Component.h"
#include "engine/Events.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Image;
class Sequence;
class Text;
class Transform;
}  // namespace engine

class House_Effect;
class Get_Gold;

class Builder : public engine::Component, public TapTarget {
public:
    struct Info {
        int islandNumber = 0;
        std::string sprite;  // the house picture the upgrade panel shows
        std::string name;    // the island info text Read_Info builds, not a bare name
        int level = 0;
        float time = 0;  // cycle time in seconds
        Amount gold;     // yield per cycle
        Amount upgrade;  // next upgrade's cost
        engine::Text* goldText = nullptr;
        engine::Action<> upgradeEvent;
        engine::Action<> autoUpgradeEvent;
        engine::Action<> minionUpgradeEvent;
    };

    enum class Type { Lumber_House = 0, Stone_House = 1, Fish_House = 2, Milk_House = 3, Farmer_House = 4 };

    struct OBJ {
        engine::Transform* house = nullptr;  // bounced on collect; the upgrade particle's origin
        engine::GameObject* subject = nullptr;
        engine::Transform* startPosition = nullptr;
        std::vector<engine::Transform*> jobPosition;  // one work spot per minion slot, >= 5
        engine::Transform* canvasPositon = nullptr;   // world canvas with the fill bar; coins start here
        engine::Image* time_Fill = nullptr;
        bool autoResource = false;
    };

    Info info;
    Type type = Type::Lumber_House;
    OBJ oBJ;
    House_Effect* house_Effect = nullptr;
    engine::Transform* center = nullptr;  // where the follow camera centres on milestone upgrades
    std::shared_ptr<engine::Sequence> resource_Sequence;
    // Raised after a paid upgrade, and after the island became automatic by a cost reduction.
    engine::Action<Builder&> upgraded;
    engine::Action<Builder&> madeAutomatic;
    // Raised when a minion is bought, with its quest type (the game manager counts it).
    engine::Action<Builder&, int> minionBought;
    // The follow camera's trip: take the size, follow the target, and run the action 1 s
    // later. The game manager sets it for every house it follows; without it the action
    // simply runs 1 s later.
    std::function<void(float size, engine::Transform* target, std::function<void()> action)> followCam;

    void OnEnable() override;
    void OnDisable() override;

    // Activation, once per island activation: Resource_Setting, then Read_Info.
    virtual void MinionSetting();
    // The common upgrade, if the player can pay it. The kinds add their milestone step.
    virtual void Upgrade();
    // Minions, for the houses that have them (the five kinds): buys the next one; whether the
    // minion button may be pressed now (fewer than 5 minions, bought ones on their way
    // included, and happiness for the next); the next one's price in happiness; how many the
    // island has or has bought.
    virtual void AddMinion() {}
    virtual bool MinionButtonEnabled() const { return false; }
    virtual int MinionCost() const { return 0; }
    virtual int Minions() const { return 0; }

    void Resource_Setting();
    void Read_Info();
    // Starts one fill cycle (fill 0 -> 1 linearly over info.time, then Resource_Get).
    std::shared_ptr<engine::Sequence> Resource_Sequence();
    // End of a cycle: the automatic collect, when on. True when it collected.
    bool Resource_Get();
    // Tap collect: only a full bar (fill amount exactly 1) is collected; anything else is ignored.
    void Button_Resource_Get();
    engine::Routine Passivity_Get();
    void Passivity_Insert(Get_Gold* coin);
    void Auto_Get();
    void Combine();
    // Shows the level stage (level / 10) through house_Effect.
    void LoadLevel();
    void AutoUpgrade();

    void SetGoldLabel(const std::string& text);

    // TapTarget: a tap collects a full bar.
    TapOrder Order() const override { return TapOrder::House; }
    void OnTapped() override { Button_Resource_Get(); }

protected:
    // Steps 1 to 8 of the upgrade: false (and nothing happens) when the player cannot pay.
    bool PayUpgrade();
    // Flies the camera (see followCam), then the action.
    void FollowCam(float size, engine::Transform* target, std::function<void()> action);

private:
    engine::Routine RunLater(float seconds, std::function<void()> action);
    // Scale Y 0.8 / 1.2 / 1 over 0.25 + 0.15 + 0.1 s.
    std::shared_ptr<engine::Sequence> Bounce();
    // Refreshes the copies of this house's island from the record.
    void OnIslandChanged(int number, MapData::Island::Change change);

    engine::RoutineHandle passivity_Routine;
    std::optional<engine::ListenerId> islandListener;
};
