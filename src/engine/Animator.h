#pragma once
// The animator: a small state machine of timed clips, driven by bool, float and trigger
// parameters and described as data (an AnimatorController, in code or read from JSON).
//
// Each state plays one clip. A clip has a length and may loop; it holds float curves, each
// bound by its property name to a setter a component registers ("alpha", "height"), and named
// events on its timeline that handlers registered by name receive.
//
// Every late update (after the routines and tweens of the frame) the animator:
//   1. advances the state's time by dt x its speed (x the animator's speed, x a float
//      parameter when the state names one);
//   2. sets every bound curve of the clip at that time (a non-looping clip holds its end);
//   3. fires the events whose time was crossed: an event at t fires on the first update whose
//      time reaches t, once per loop; events at 0 fire on the state's first update;
//   4. takes at most one transition: those from the current state in their order, then those
//      from any state. A transition is taken when all its conditions hold and its exit time (a
//      normalised time, 1 = the clip's end) is reached, if it has one. The triggers it tested
//      are consumed. The target state starts at time 0 and its curves are set at once.
//
// A trigger stays set until a transition consumes it (or ResetTrigger); SetBool on a trigger
// sets or clears it as a bool would (workers whose "Action" is a trigger share the common
// work start with those whose "Action" is a bool). Events may carry an int parameter
// ("FootPrint" names the foot) for handlers that take one. Unknown parameter
// names log one line and change nothing. An event nothing handles logs one line, once per name.
// Disabled or inactive, the animator does nothing; enabled again it starts over from the
// default state with the default parameters, unless keepStateOnDisable is set.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Events.h"

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
};

// A float over time, linear between its keys and flat outside them.
struct AnimationCurve {
    std::string property;
    std::vector<Keyframe> keys;  // in increasing time
    float Evaluate(float time) const;
    // The same value, starting from the stretch between keys `segment` and `segment + 1` (the
    // one the last call ended in: a clip's time moves on a little each frame) and looking
    // further only when time has left it; segment is left at the stretch used.
    float Evaluate(float time, std::size_t& segment) const;
};

struct AnimationEvent {
    float time = 0;
    std::string name;
    int intParameter = 0;  // handed to handlers that take one (a foot's number, say)
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;
};

enum class AnimatorParameterType { Bool, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // a bool's or trigger's is 0 or 1
};

// If / IfNot test a bool (If also a trigger); Greater / Less compare a float with threshold.
enum class ConditionMode { If, IfNot, Greater, Less };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr const char* kAnyState = "Any State";
    std::string from;  // a state's name, or kAnyState
    std::string to;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;  // normalised; needs at least this or a condition
};

struct AnimatorState {
    std::string name;
    std::string clip;
    float speed = 1;
    std::string speedParameter;  // a float parameter multiplying speed; empty: none
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    // Throws std::invalid_argument naming the first broken reference or value.
    void Validate() const;
    // Reads the JSON form and validates it; throws std::invalid_argument naming the member that
    // is missing or wrong. Every list may be left out but "states":
    //   {"parameters": [{"name": "Walk", "type": "bool" | "float" | "trigger", "default": 0}],
    //    "clips": [{"name": "walk", "length": 0.5, "loop": true,
    //               "curves": [{"property": "height", "keys": [[0, 0], [0.25, 1]]}],
    //               "events": [{"time": 0.25, "name": "Step", "int": 0}]}],
    //    "states": [{"name": "Walk", "clip": "walk", "speed": 1, "speedParameter": "Speed"}],
    //    "defaultState": "Walk",
    //    "transitions": [{"from": "Idle" | "Any State", "to": "Walk", "exitTime": 1,
    //                     "conditions": [{"parameter": "Walk", "mode": "if" | "ifNot" | "greater"
    //                                     | "less", "threshold": 0}]}]}
    static AnimatorController FromJson(const std::string& text);

    const AnimatorParameter* FindParameter(const std::string& name) const;
    const AnimationClip* FindClip(const std::string& name) const;
    const AnimatorState* FindState(const std::string& name) const;
};

class Animator : public Component {
public:
    float speed = 1;
    bool keepStateOnDisable = false;

    // Validates the controller (throws std::invalid_argument) and starts its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return definition.get(); }

    // Where a curve of that property name writes its value (several setters may share one).
    void Bind(const std::string& property, std::function<void(float)> setter);
    // The same for a setter whose result only the picture shows and nothing else reads (a
    // limb's swing): while nothing draws the frames (Engine::FramesDrawn) a property with only
    // such setters is not set. The pose keeps the value given last, so once frames are drawn
    // the property is set as soon as its curve gives another.
    void BindPose(const std::string& property, std::function<void(float)> setter);
    // Who hears an event of that name; the second form also hears the event's int parameter.
    ListenerId AddEventHandler(const std::string& event, std::function<void()> handler);
    ListenerId AddEventHandler(const std::string& event, std::function<void(int)> handler);
    void RemoveEventHandler(ListenerId id);

    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;

    // Jumps to a state at time 0 (logs and stays for an unknown name).
    void Play(const std::string& state);
    // The current state's name, empty without a controller.
    const std::string& currentState() const;
    bool IsInState(const std::string& state) const { return currentState() == state; }
    // Seconds into the state, and the same in lengths of its clip (past 1 for a held clip).
    float stateTime() const { return time; }
    float normalizedTime() const;

    // Advances by dt as a late update would; for tools and tests that step an animator alone.
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct CompiledCondition {
        int parameter;
        ConditionMode mode;
        float threshold;
    };
    struct CompiledTransition {
        int to;
        std::vector<CompiledCondition> conditions;
        std::optional<float> exitTime;
    };
    // A property's setters and the value they were given last (none before the first). A
    // curve that gives them that value again leaves them alone: a limb held still by its clip
    // keeps the pose it has, and nothing under it needs placing again.
    struct Bound {
        std::vector<std::function<void(float)>> setters;
        std::optional<float> last;
        bool onlyPose = true;  // every setter was bound with BindPose
    };
    // A curve of the state's clip, the bound property it drives and the stretch of the curve
    // the clip's time was in last.
    struct CurveTarget {
        const AnimationCurve* curve;
        Bound* bound;
        std::size_t segment = 0;
    };
    // A clip's event with its handlers found once: the list stays where it is in the map (an
    // entry is made for every event name, so a handler added later joins the same list).
    struct CompiledEvent {
        float time;
        int intParameter;
        Action<int>* handlers;
        const std::string* name;
    };
    struct CompiledState {
        const AnimatorState* state;
        const AnimationClip* clip;
        int speedParameter;  // -1: none
        std::vector<CompiledTransition> transitions;
        std::vector<CompiledEvent> events;  // the clip's, in its order
        // The clip's bound curves, looked up again only after a new Bind (not every frame).
        std::vector<CurveTarget> targets;
        unsigned targetsFor = ~0u;  // the bindingsVersion they were looked up for
        int gameTargets = 0;        // targets with a setter that is no pose's
    };

    void Compile();
    void ResetParameters();
    void Enter(int state);
    int ParameterIndex(const std::string& name, AnimatorParameterType type, const char* what) const;
    void AddSetter(const std::string& property, std::function<void(float)> setter, bool pose);
    void ApplyCurves();
    void FindTargets(CompiledState& state);
    void SetTargets(CompiledState& state, bool drawn);
    void FireEvents(float from, float to, bool fromStart);
    bool NoEventIn(float from, float to);
    float NextEventAfter(float begin);
    void Fire(const CompiledEvent& event);
    bool ConditionsHold(const CompiledTransition& transition) const;
    bool Holds(const CompiledTransition& transition) const;
    bool TryTransitions(const std::vector<CompiledTransition>& transitions);
    void TakeTransition();
    float EarliestExit() const;
    void SetValue(int parameter, float value);

    // What a frame reads of the state it plays, copied here when the state is entered: a
    // frame between events reads nothing but this block (and the parameters).
    struct Playing {
        float length = 1;  // the clip's
        float speed = 1;   // the state's
        int speedParameter = -1;
        bool loop = false;
        bool hasEvents = false;
    };
    struct PendingBind {
        std::string property;
        std::function<void(float)> setter;
        bool pose;
    };

    int current = -1;
    float time = 0;
    bool fresh = true;  // the state's events at 0 are still to fire
    bool quiet = false;
    Playing playing;
    // The earliest event of the state's clip after the clip time eventsAfter: nextEvent holds for
    // any time from eventsAfter up to it, so a frame between events compares once and is done.
    float eventsAfter = 0;
    float nextEvent = 0;
    // No transition can be taken while the parameters stay as they were at quietVersion and the
    // state's normalised time is below quietUntil (the earliest exit time whose conditions
    // hold); a parameter that changes value moves parametersVersion on.
    unsigned parametersVersion = 0;
    unsigned quietVersion = 0;
    float quietUntil = 0;
    unsigned bindingsVersion = 0;
    // The bindingsVersion at which the state's curves were found to drive only poses, which an
    // undrawn frame leaves alone (~0u: not known).
    unsigned posesOnlyFor = ~0u;
    int applyingCurves = 0;  // depth: a setter may move the animator on (Play), which applies again
    std::vector<float> values;
    std::vector<CompiledState> states;
    // Called straight, with no copy of the list: a Bind made by a setter waits in pending until
    // the curves are applied.
    std::vector<PendingBind> pendingBinds;
    std::map<std::string, Bound> bindings;
    std::shared_ptr<const AnimatorController> definition;
    std::vector<CompiledTransition> anyState;
    std::map<std::string, int> parameterIndex;
    std::map<std::string, Action<int>> handlers;
    std::map<ListenerId, std::pair<std::string, ListenerId>> handlerIds;  // ours -> (event, the action's)
    std::set<std::string> unhandledLogged;
    bool wasDisabled = false;
    ListenerId lastHandlerId = 0;
};

}  // namespace engine
