#pragma once
// A villager: wanders the villagers' walking surface, sits on free benches for a while, and
// every 60 s grows a heart over its head that a tap turns into happiness. A tap with no heart
// ready follows the villager in watch mode instead. Two villagers may meet and talk
// (SendTalk / PostTalk, paired by Conversations).
//
// Every activity is a routine whose handle is kept (move, chair, talk, work), so that what
// starts another can stop it. The villager's clips call the hooks at the bottom (Agent_Move,
// EndAnimation_RandomState, Chair_SitUp, FootPrint) through animation events of those names.

#include <functional>
#include <string>
#include <vector>

#include "editing/TapTarget.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
class ParticleSystem;
class Transform;
}  // namespace engine

class Interaction;

class Human : public engine::Component, public TapTarget {
public:
    struct Info {
        int number = 0;      // the villager's row of the language table
        std::string sprite;  // the portrait's sprite name
    };
    enum class State { MOVE = 0, WORK = 1, SIT = 2, TALK = 3, SPAWN = 4 };

    static constexpr float kWalkSpeed = 3;
    static constexpr float kRunSpeed = 6;
    static constexpr float kArrived = 0.1f;   // remaining distance of a finished walk
    static constexpr float kTalkReach = 5;    // how near two villagers talk
    static constexpr int kWanderReach = 50;   // a wander goes -50..49 on each axis
    static constexpr float kWatchSize = 40;   // the watch camera's size on a tapped villager
    static constexpr int kHappinessMin = 5;   // a collection, inclusive
    static constexpr int kHappinessMax = 20;
    static constexpr float kHappinessDelay = 60;

    // Watch mode on a tapped villager (the game manager's WatchCam with the HUD's switch); the
    // game manager sets it while the scene lives.
    static inline std::function<void(Human&)> watch;

    Info info;
    State state = State::MOVE;
    engine::Animator* animator = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    engine::RoutineHandle move;
    engine::RoutineHandle work;
    engine::RoutineHandle chair;
    engine::RoutineHandle talk;
    engine::RoutineHandle happiness;  // the 60 s heart timer
    std::vector<engine::ParticleSystem*> footPrint;
    engine::GameObject* happinessIcon = nullptr;
    bool isHappiness = false;

    void Awake() override;
    void OnDestroy() override;

    void StartState();
    void RandomState();
    void RandomMoveType();
    void SpawnCharacter();
    void Get_Happiness();
    bool HappinessCheck() const { return state != State::SIT && state != State::TALK; }
    void Passivity_Get();
    // One collection's worth: 5 to 20, each equally likely.
    static int DrawHappiness();

    // Sent to a piece of garbage (the garbage popup's Confirm): runs to it, picks it up and
    // hands it in; the routine's handle is `work`.
    static constexpr float kPickupReach = 3;  // remaining distance at which the pickup starts
    // A piece further than this from where the walk ended lies where no walk reaches (another
    // island, off the walking surface): the villager gives up instead of picking it up from afar.
    static constexpr float kOutOfReach = 10;
    void Garbage(engine::Transform* target);
    // Pays the piece's gold above the heart, frees its entry and spot, tells the quest count;
    // then wanders on. Nothing is paid for an object that is no recorded piece.
    void GarbargeAppend(engine::GameObject* target);

    void SendTalk(engine::Vector3 pos);
    void PostTalk(engine::Transform* target);
    void Talking();

    // Clip hooks.
    void Agent_Move();
    void EndAnimation_RandomState();
    void Chair_SitUp();
    void FootPrint(int i);

    // TapTarget.
    TapOrder Order() const override { return TapOrder::Villager; }
    void OnTapped() override { Get_Happiness(); }

    // The routines, public for the tests that step them.
    engine::Routine Move();
    engine::Routine ChairSearch();
    engine::Routine Sit(Interaction* seat);
    engine::Routine SpawnWalk();
    engine::Routine HappinessTimer();
    engine::Routine Visit(engine::Vector3 pos);
    engine::Routine Host(engine::Transform* target);
    engine::Routine Pickup(engine::Transform* target);

    // The seat being walked to or sat on, nullptr otherwise.
    Interaction* seat() const { return heldSeat; }

private:
    engine::WaitUntil UntilWithin(float reach) const;
    void StartHappinessTimer();
    void ReleaseSeat();
    void ReleaseSeat(Interaction* seat);
    void SetMove(bool moving);
    void GiveUp(engine::Transform* target);

    Interaction* heldSeat = nullptr;
};
