#pragma once
// A minion: an animated worker that walks from its home point beside the house to its work
// spot, works there, walks home, rests and goes out again for as long as the game runs. It is
// scenery only: nothing it does pays gold or changes a number of the economy.
//
// It walks with its navigation agent and plays its animator, whose parameters are set by name
// ("Move", "Action", "Ready"); the work clips call the worker back through named key events.
// The five kinds derive from it and say how their work starts and what their key events do.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class NavMeshAgent;
class ParticleSystem;
class Sequence;
class Transform;
}  // namespace engine

class AI_Script : public engine::Component {
public:
    enum class Job { LUMBER = 0, MINER = 1, FISH = 2, MILK = 3, SCARECROW = 4 };
    enum class State { IDLE = 0, WORK = 1 };

    static constexpr const char* kMove = "Move";
    static constexpr const char* kAction = "Action";
    static constexpr const char* kReady = "Ready";
    // The events every worker's clips may call.
    static constexpr const char* kFootPrintEvent = "FootPrint";
    static constexpr const char* kKeyEvent = "Animation_Key_Event";

    Job job = Job::LUMBER;
    State state = State::IDLE;
    engine::Animator* animator = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    std::vector<engine::ParticleSystem*> footPrint;
    engine::Transform* startPos = nullptr;  // the work place: the spot's jobPosition
    engine::Transform* endPos = nullptr;    // the home point: the house's startPosition
    engine::RoutineHandle idle, work, home;

    // Looks up the animator and the agent and starts hearing the clips' events.
    void Awake() override;

    virtual void IDLE();
    virtual void WORK();
    virtual void Home();
    void FootPrint(int i);

    // Starts the behaviour: by default the idle task.
    virtual void Load_State();
    // Back at the home point, every task stopped, started again.
    virtual void ResetState();

    // The idle task: wait 0.5 s, walk out, and start work on arrival.
    void StartIdle();
    // The home task: walk home, and 0.5 s after arrival start the idle task.
    void StartHome();
    // How the kind's work starts, on arrival at the work place.
    virtual void WorkStart() = 0;

protected:
    // Where the kinds hear their own key events.
    virtual void HearEvents(engine::Animator& clips) = 0;
    // Turns to face the point over the time, then runs done. flat keeps the worker upright
    // (it faces the point at its own height); otherwise it faces the point itself.
    void Face(engine::Vector3 point, float seconds, bool flat, std::function<void()> done);
    // Runs fn after the given seconds, as a timed step of this worker.
    void After(float seconds, std::function<void()> fn);

private:
    engine::Routine IdleTask();
    engine::Routine HomeTask();
    engine::Routine Delayed(float seconds, std::function<void()> fn);
    bool Arrived() const;
    engine::WaitUntil UntilArrived() const;
    void Walk(engine::Transform* to);
};
