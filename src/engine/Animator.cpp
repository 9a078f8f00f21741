/*
 * Plays clips through a state machine that is described by data. FromJson reads a controller and
 * Validate rejects one whose names or values do not fit together; SetController then compiles it
 * into indices and pointers, so that stepping needs no search by name. Each LateUpdate moves the
 * time on, hands the curve values to the bound setters, fires the events passed and takes at most
 * one transition. Setters and handlers are outside code that may call back into the animator,
 * which is why several steps check the current state again. Version counters for parameters and
 * bindings tell when cached results are out of date.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Past this many loops in one step (a huge dt on a short clip) the rest are skipped.
constexpr int kMaxLoopsPerStep = 64;

// Parsing and validation both report through this exception, with the place in the data at the
// front of most messages. Being noreturn, it lets callers use a checked value straight after the
// test.
[[noreturn]] void Fail(const std::string& what) {
    throw std::invalid_argument(what);
}

// ParseType compares against these same words, so the spelling in the JSON and in the messages
// comes from one place.
const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "";
}

// ---- JSON ----

const Json& Member(const Json& object, const char* key, const std::string& where) {
    if (!object.is_object() || !object.contains(key)) Fail(where + ": no \"" + key + "\"");
    return object.at(key);
}

std::string Text(const Json& object, const char* key, const std::string& where) {
    const Json& value = Member(object, key, where);
    if (!value.is_string()) Fail(where + "." + key + ": not a string");
    return value.get<std::string>();
}

float Number(const Json& value, const std::string& where) {
    if (!value.is_number()) Fail(where + ": not a number");
    return value.get<float>();
}

// The fallback is for a missing key only; a value of the wrong type still fails.
float NumberOr(const Json& object, const char* key, float fallback, const std::string& where) {
    return object.contains(key) ? Number(object.at(key), where + "." + key) : fallback;
}

// A missing list counts as an empty one. The empty array is static because the result is a
// reference that must outlive the call.
const Json& ArrayOr(const Json& object, const char* key, const std::string& where) {
    static const Json empty = Json::array();
    if (!object.contains(key)) return empty;
    const Json& value = object.at(key);
    if (!value.is_array()) Fail(where + "." + key + ": not an array");
    return value;
}

std::string Where(const std::string& list, size_t index) {
    return list + "[" + std::to_string(index) + "]";
}

AnimatorParameterType ParseType(const std::string& name, const std::string& where) {
    for (auto type :
         {AnimatorParameterType::Bool, AnimatorParameterType::Float, AnimatorParameterType::Trigger})
        if (name == TypeName(type)) return type;
    Fail(where + ".type: \"" + name + "\" is not bool, float or trigger");
}

// The names are case-sensitive, and an unknown one fails instead of falling back to a default
// mode.
ConditionMode ParseMode(const std::string& name, const std::string& where) {
    static const std::map<std::string, ConditionMode> modes = {{"if", ConditionMode::If},
                                                               {"ifNot", ConditionMode::IfNot},
                                                               {"greater", ConditionMode::Greater},
                                                               {"less", ConditionMode::Less}};
    auto found = modes.find(name);
    if (found == modes.end()) Fail(where + ".mode: \"" + name + "\" is not if, ifNot, greater or less");
    return found->second;
}

AnimationClip ParseClip(const Json& json, const std::string& where) {
    AnimationClip clip;
    clip.name = Text(json, "name", where);
    clip.length = Number(Member(json, "length", where), where + ".length");
    if (json.contains("loop")) {
        if (!json.at("loop").is_boolean()) Fail(where + ".loop: not true or false");
        clip.loop = json.at("loop").get<bool>();
    }
    const Json& curves = ArrayOr(json, "curves", where);
    for (size_t i = 0; i < curves.size(); ++i) {
        std::string at = Where(where + ".curves", i);
        AnimationCurve curve;
        curve.property = Text(curves[i], "property", at);
        const Json& keys = Member(curves[i], "keys", at);
        if (!keys.is_array()) Fail(at + ".keys: not an array");
        for (size_t k = 0; k < keys.size(); ++k) {
            std::string key = Where(at + ".keys", k);
            // Each key is a two-number array: [0.5, 3] is the value 3 at time 0.5.
            if (!keys[k].is_array() || keys[k].size() != 2) Fail(key + ": not a [time, value] pair");
            curve.keys.push_back({Number(keys[k][0], key), Number(keys[k][1], key)});
        }
        clip.curves.push_back(std::move(curve));
    }
    const Json& events = ArrayOr(json, "events", where);
    for (size_t i = 0; i < events.size(); ++i) {
        std::string at = Where(where + ".events", i);
        AnimationEvent event{Number(Member(events[i], "time", at), at + ".time"),
                             Text(events[i], "name", at)};
        // The number is read as a float and its fraction dropped, so 2.7 arrives as 2. Without the
        // key the event keeps its default parameter.
        if (events[i].contains("int"))
            event.intParameter = static_cast<int>(Number(events[i].at("int"), at + ".int"));
        clip.events.push_back(std::move(event));
    }
    return clip;
}

AnimatorTransition ParseTransition(const Json& json, const std::string& where) {
    AnimatorTransition transition;
    transition.from = Text(json, "from", where);
    transition.to = Text(json, "to", where);
    // Left unset when the key is missing, which is not the same as 0: an unset exit time puts no
    // limit on the time at all.
    if (json.contains("exitTime")) transition.exitTime = Number(json.at("exitTime"), where + ".exitTime");
    const Json& conditions = ArrayOr(json, "conditions", where);
    for (size_t i = 0; i < conditions.size(); ++i) {
        std::string at = Where(where + ".conditions", i);
        AnimatorCondition condition;
        condition.parameter = Text(conditions[i], "parameter", at);
        condition.mode = ParseMode(Text(conditions[i], "mode", at), at);
        condition.threshold = NumberOr(conditions[i], "threshold", 0, at);
        transition.conditions.push_back(std::move(condition));
    }
    return transition;
}

// ---- validation ----

void ValidateCondition(const AnimatorController& c, const AnimatorCondition& condition,
                       const std::string& where) {
    const AnimatorParameter* p = c.FindParameter(condition.parameter);
    if (!p) Fail(where + ": no parameter \"" + condition.parameter + "\"");
    // Greater and less compare numbers, so they need a float. A bool takes if and ifNot, a trigger
    // only if, since taking the transition is what clears it.
    bool onFloat = condition.mode == ConditionMode::Greater || condition.mode == ConditionMode::Less;
    bool fits = onFloat
                    ? p->type == AnimatorParameterType::Float
                    : (p->type == AnimatorParameterType::Bool ||
                       (p->type == AnimatorParameterType::Trigger && condition.mode == ConditionMode::If));
    if (!fits) Fail(where + ": the mode does not go with the " + TypeName(p->type) + " \"" + p->name + "\"");
}

// Equal times pass, which allows a step: with two keys at time 1 inside a curve, Evaluate gives
// the later key's value from time 1 on.
bool Ascending(const std::vector<Keyframe>& keys) {
    return std::is_sorted(keys.begin(), keys.end(),
                          [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

}  // namespace

// ---- data ----

namespace {
// The value at t on the straight line from key a to key b.
float Between(const Keyframe& a, const Keyframe& b, float t) {
    // From (0, 0) to (2, 10), t = 0.5 gives 0 + 10 * 0.5 / 2 = 2.5. Keys at the same time would
    // divide by zero, so the second key's value is taken.
    float span = b.time - a.time;
    return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
}
}  // namespace

// Outside its keys the curve holds the first or last value, and without keys it is 0. These early
// returns also make sure that the search below finds a key with another one before it. The keys
// must be sorted by time, which Validate checks.
float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float value, const Keyframe& k) { return value < k.time; });
    return Between(*(next - 1), *next, t);
}

// Gives the same value as the other Evaluate but remembers in segment where it found it. Time
// mostly moves on by small steps, so the next call usually hits the same stretch and needs no
// search.
float AnimationCurve::Evaluate(float t, std::size_t& segment) const {
    if (keys.size() < 2 || t <= keys.front().time || t >= keys.back().time) return Evaluate(t);
    // Inside: the stretch whose first key is at or before t and whose second is after it is
    // the one the search above finds, so the value is the same to the bit.
    const auto holds = [&](std::size_t i) {
        return i + 1 < keys.size() && keys[i].time <= t && t < keys[i + 1].time;
    };
    // The remembered stretch is only a hint: after a loop, a restart or a large step it no longer
    // holds t, and the search puts it right.
    if (!holds(segment)) {
        auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                     [](float value, const Keyframe& k) { return value < k.time; });
        segment = static_cast<std::size_t>(next - keys.begin()) - 1;
    }
    return Between(keys[segment], keys[segment + 1], t);
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
    for (const auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// The first match wins. Validate does not look for clips that share a name, so a later one of the
// same name is never reached.
const AnimationClip* AnimatorController::FindClip(const std::string& name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// Throws at the first thing that does not fit. Compile relies on this having passed: it looks
// names up with at() and uses the clip pointers without checking them.
void AnimatorController::Validate() const {
    if (states.empty()) Fail("the controller has no state");
    if (!defaultState.empty() && !FindState(defaultState))
        Fail("defaultState: no state \"" + defaultState + "\"");
    // Parameters and states are looked up by name in maps when compiled, so a repeated name would
    // hide one of the two.
    std::set<std::string> seen;
    for (const auto& p : parameters)
        if (!seen.insert(p.name).second) Fail("parameters: \"" + p.name + "\" is there twice");
    for (const auto& clip : clips) {
        std::string where = "clip \"" + clip.name + "\"";
        // Times are divided by the length. The negated test turns down NaN as well as zero and
        // negative lengths.
        if (!(clip.length > 0)) Fail(where + ": its length must be above 0");
        for (const auto& curve : clip.curves)
            if (curve.keys.empty() || !Ascending(curve.keys))
                Fail(where + ", curve \"" + curve.property + "\": keys must exist and rise in time");
    }
    seen.clear();
    for (const auto& state : states) {
        std::string where = "state \"" + state.name + "\"";
        if (!seen.insert(state.name).second) Fail(where + " is there twice");
        if (!FindClip(state.clip)) Fail(where + ": no clip \"" + state.clip + "\"");
        if (!state.speedParameter.empty()) {
            const AnimatorParameter* p = FindParameter(state.speedParameter);
            if (!p || p->type != AnimatorParameterType::Float)
                Fail(where + ": no float parameter \"" + state.speedParameter + "\"");
        }
    }
    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        std::string where = Where("transitions", i);
        if (t.from != AnimatorTransition::kAnyState && !FindState(t.from))
            Fail(where + ": no state \"" + t.from + "\"");
        if (!FindState(t.to)) Fail(where + ": no state \"" + t.to + "\"");
        // With neither, the transition would hold on the very first try and its state would never
        // get to play.
        if (t.conditions.empty() && !t.exitTime) Fail(where + ": needs a condition or an exit time");
        for (const auto& condition : t.conditions) ValidateCondition(*this, condition, where);
    }
}

AnimatorController AnimatorController::FromJson(const std::string& text) {
    // The last argument turns off the parser's own exceptions; bad text comes back as a discarded
    // value, and the next line reports it like every other error.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) Fail("not a JSON object");
    AnimatorController c;
    const Json& parameters = ArrayOr(json, "parameters", "controller");
    for (size_t i = 0; i < parameters.size(); ++i) {
        std::string at = Where("parameters", i);
        AnimatorParameter p;
        p.name = Text(parameters[i], "name", at);
        p.type = ParseType(Text(parameters[i], "type", at), at);
        if (parameters[i].contains("default")) {
            const Json& value = parameters[i].at("default");
            // Values of all types are stored as floats, so true becomes 1 and false 0. A plain
            // number is accepted for a bool too.
            p.defaultValue =
                value.is_boolean() ? (value.get<bool>() ? 1.f : 0.f) : Number(value, at + ".default");
        }
        c.parameters.push_back(std::move(p));
    }
    const Json& clips = ArrayOr(json, "clips", "controller");
    for (size_t i = 0; i < clips.size(); ++i) c.clips.push_back(ParseClip(clips[i], Where("clips", i)));
    const Json& states = ArrayOr(json, "states", "controller");
    for (size_t i = 0; i < states.size(); ++i) {
        std::string at = Where("states", i);
        AnimatorState s;
        s.name = Text(states[i], "name", at);
        s.clip = Text(states[i], "clip", at);
        s.speed = NumberOr(states[i], "speed", 1, at);
        if (states[i].contains("speedParameter")) s.speedParameter = Text(states[i], "speedParameter", at);
        c.states.push_back(std::move(s));
    }
    const Json& transitions = ArrayOr(json, "transitions", "controller");
    for (size_t i = 0; i < transitions.size(); ++i)
        c.transitions.push_back(ParseTransition(transitions[i], Where("transitions", i)));
    if (json.contains("defaultState")) c.defaultState = Text(json, "defaultState", "controller");
    // The lists are optional while reading; what must be there, such as at least one state, is
    // checked here on the whole controller.
    c.Validate();
    return c;
}

// ---- the component ----

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Done before anything is changed, so that a controller that fails leaves the present one
    // playing. Null is allowed and leaves the animator with no state, which makes Step do nothing.
    if (controller) controller->Validate();
    definition = std::move(controller);
    // A new controller, or the same one started over, sets every bound property afresh.
    for (auto& [property, bound] : bindings) bound.last.reset();
    Compile();
    ResetParameters();
    current = -1;
    if (!states.empty()) {
        const std::string& first = definition->defaultState;
        // Validate has turned down an unknown default, so the first state is the start when no
        // default is named.
        int start = 0;
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].state->name == first) start = static_cast<int>(i);
        Enter(start);
    }
}

// The compiled states point into the definition, which the shared pointer keeps alive; they have
// to be rebuilt whenever it is replaced. Bindings and handlers are left alone and carry over to
// the next controller.
void Animator::Compile() {
    states.clear();
    anyState.clear();
    parameterIndex.clear();
    if (!definition) return;
    const AnimatorController& c = *definition;
    for (size_t i = 0; i < c.parameters.size(); ++i)
        parameterIndex[c.parameters[i].name] = static_cast<int>(i);
    std::map<std::string, int> stateIndex;
    for (const auto& s : c.states) {
        stateIndex[s.name] = static_cast<int>(states.size());
        int speedParameter = s.speedParameter.empty() ? -1 : parameterIndex.at(s.speedParameter);
        states.push_back({&s, c.FindClip(s.clip), speedParameter, {}, {}, {}, ~0u});
        // Looking the event up creates an empty handler list if there is none yet. A handler added
        // later lands in that same list and is found without compiling again, so entries must stay
        // in place while states point to them.
        for (const auto& e : states.back().clip->events)
            states.back().events.push_back({e.time, e.intParameter, &handlers[e.name], &e.name});
    }
    for (const auto& t : c.transitions) {
        CompiledTransition compiled{stateIndex.at(t.to), {}, t.exitTime};
        for (const auto& condition : t.conditions)
            compiled.conditions.push_back(
                {parameterIndex.at(condition.parameter), condition.mode, condition.threshold});
        // Both lists keep the order of the definition, and that order is the priority: the first
        // transition that holds is taken.
        if (t.from == AnimatorTransition::kAnyState)
            anyState.push_back(std::move(compiled));
        else
            states[stateIndex.at(t.from)].transitions.push_back(std::move(compiled));
    }
}

void Animator::ResetParameters() {
    values.clear();
    // Makes a quiet spell noted by TakeTransition invalid, since it was worked out from the old
    // values.
    ++parametersVersion;
    if (!definition) return;
    for (const auto& p : definition->parameters) values.push_back(p.defaultValue);
}

// Starts a state at time 0, even if it is the one already playing. The curves are applied at once,
// so the new state shows without waiting for the next step; its events wait for that step, and
// fresh lets those at time 0 fire then.
void Animator::Enter(int state) {
    current = state;
    time = 0;
    fresh = true;
    const CompiledState& entered = states[state];
    // Copies of what each step reads, so that an uneventful step need not go through the state and
    // its clip.
    playing = {entered.clip->length, entered.state->speed, entered.speedParameter, entered.clip->loop,
               !entered.events.empty()};
    // No bindings version is meant by this value, so ApplyCurves cannot skip the new clip on what
    // it learnt about the last one.
    posesOnlyFor = ~0u;
    eventsAfter = std::numeric_limits<float>::infinity();  // nothing known of this clip yet
    quiet = false;
    ApplyCurves();
}

void Animator::Bind(const std::string& property, std::function<void(float)> setter) {
    AddSetter(property, std::move(setter), false);
}

void Animator::BindPose(const std::string& property, std::function<void(float)> setter) {
    AddSetter(property, std::move(setter), true);
}

void Animator::AddSetter(const std::string& property, std::function<void(float)> setter, bool pose) {
    // Setters are being called from these very lists, and adding to one would break the loop over
    // it. The bind waits until ApplyCurves has finished.
    if (applyingCurves) {
        pendingBinds.push_back({property, std::move(setter), pose});
        return;
    }
    Bound& bound = bindings[property];
    bound.setters.push_back(std::move(setter));
    // One setter that is not a pose setter is enough to have the property set on undrawn frames
    // too.
    bound.onlyPose = bound.onlyPose && pose;
    bound.last.reset();  // the new setter is given the next value, whatever it is
    // Tells FindTargets that the targets it stored for each state are out of date.
    ++bindingsVersion;
}

ListenerId Animator::AddEventHandler(const std::string& event, std::function<void()> handler) {
    return AddEventHandler(event, [h = std::move(handler)](int) { h(); });
}

ListenerId Animator::AddEventHandler(const std::string& event, std::function<void(int)> handler) {
    // An id from one event's list says nothing about which event it belongs to. Callers get an id
    // counted across all events, and handlerIds leads from it to the event and the id there.
    ListenerId own = ++lastHandlerId;
    handlerIds[own] = {event, handlers[event].Add(std::move(handler))};
    return own;
}

void Animator::RemoveEventHandler(ListenerId id) {
    auto found = handlerIds.find(id);
    // An unknown id, or one removed before, is ignored.
    if (found == handlerIds.end()) return;
    handlers[found->second.first].Remove(found->second.second);
    handlerIds.erase(found);
}

// Gives -1 and logs a warning when the name is unknown or has another type. The map is empty
// without a controller, so definition is only read when there is one.
int Animator::ParameterIndex(const std::string& name, AnimatorParameterType type, const char* what) const {
    auto found = parameterIndex.find(name);
    if (found != parameterIndex.end() && definition->parameters[found->second].type == type)
        return found->second;
    LogWarning(std::string("animator: ") + what + " on \"" + name + "\", which is no " + TypeName(type) +
               " parameter; nothing changes");
    return -1;
}

// GetBool makes no such exception: asked for a trigger, it logs a warning and answers false.
void Animator::SetBool(const std::string& name, bool value) {
    // A trigger is a bool that a transition clears: setting it as a bool sets or clears it.
    auto found = parameterIndex.find(name);
    if (found != parameterIndex.end() &&
        definition->parameters[found->second].type == AnimatorParameterType::Trigger) {
        SetValue(found->second, value ? 1.f : 0.f);
        return;
    }
    if (int i = ParameterIndex(name, AnimatorParameterType::Bool, "SetBool"); i >= 0)
        SetValue(i, value ? 1.f : 0.f);
}

void Animator::SetFloat(const std::string& name, float value) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Float, "SetFloat"); i >= 0) SetValue(i, value);
}

void Animator::SetTrigger(const std::string& name) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) SetValue(i, 1);
}

void Animator::ResetTrigger(const std::string& name) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) SetValue(i, 0);
}

// Game code sets most parameters every frame to what they already are: only a change can let
// a transition through that did not hold before.
void Animator::SetValue(int parameter, float value) {
    if (values[parameter] == value) return;
    values[parameter] = value;
    ++parametersVersion;
}

bool Animator::GetBool(const std::string& name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && values[i] != 0;
}

float Animator::GetFloat(const std::string& name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? values[i] : 0.f;
}

// Jumps at once, whatever the transitions say, and keeps all parameters and set triggers. Naming
// the state already playing starts it over.
void Animator::Play(const std::string& state) {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].state->name == state) {
            Enter(static_cast<int>(i));
            return;
        }
    LogWarning("animator: Play asked for \"" + state + "\", which is no state; it stays where it is");
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return current >= 0 ? states[current].state->name : none;
}

// Counts whole loops as well: with a clip of length 2, time 5 gives 2.5. It goes on past 1 for a
// clip that does not loop too, so an exit time above 1 can be reached either way.
float Animator::normalizedTime() const {
    return current >= 0 ? time / playing.length : 0.f;
}

// Pairs the clip's curves with the bound properties once and keeps the result until a bind changes
// bindingsVersion. Curves that nobody bound are left out, and gameTargets counts those that must
// be set even when nothing is drawn.
void Animator::FindTargets(CompiledState& state) {
    if (state.targetsFor == bindingsVersion) return;
    state.targets.clear();
    state.gameTargets = 0;
    for (const auto& curve : state.clip->curves)
        if (auto bound = bindings.find(curve.property); bound != bindings.end()) {
            state.targets.push_back({&curve, &bound->second});
            if (!bound->second.onlyPose) ++state.gameTargets;
        }
    state.targetsFor = bindingsVersion;
}

void Animator::SetTargets(CompiledState& state, bool drawn) {
    const AnimationClip& clip = *state.clip;
    // With length 2 and time 5 a looping clip is read at 1, while any other stays at its end, 2.
    float at = clip.loop ? std::fmod(time, clip.length) : std::min(time, clip.length);
    for (CurveTarget& target : state.targets) {
        Bound& bound = *target.bound;
        // The last value stays as it was, so the first drawn frame brings the pose up to date.
        if (!drawn && bound.onlyPose) continue;
        const float value = target.curve->Evaluate(at, target.segment);
        // Setters hear of changes only. An empty last value equals nothing, so after a reset the
        // next value always goes through.
        if (bound.last == value) continue;
        bound.last = value;
        for (const auto& setter : bound.setters) setter(value);
    }
}

// Sets the current state's properties for the present time. On an undrawn frame pose properties
// are skipped, and a clip that has nothing else returns early for as long as the bindings stay the
// same.
void Animator::ApplyCurves() {
    const bool drawn = Engine::CurrentFramesDrawn();
    if (!drawn && posesOnlyFor == bindingsVersion) return;
    CompiledState& state = states[current];
    FindTargets(state);
    posesOnlyFor = state.gameTargets == 0 ? bindingsVersion : ~0u;
    // A count and not a flag, because a setter may call Play, which comes back here through Enter.
    // Only the outermost call adds the waiting binds.
    ++applyingCurves;
    if (drawn || state.gameTargets > 0) SetTargets(state, drawn);
    if (--applyingCurves > 0 || pendingBinds.empty()) return;
    // Taken out of the member first, so the loop runs over a list that nothing else touches. The
    // new setters get their first value the next time the curves are applied.
    auto pending = std::move(pendingBinds);
    pendingBinds.clear();
    for (auto& bind : pending) AddSetter(bind.property, std::move(bind.setter), bind.pose);
}

void Animator::Fire(const CompiledEvent& event) {
    if (!event.handlers->Empty()) {
        event.handlers->Invoke(event.intParameter);
        return;
    }
    // insert succeeds only the first time, so a looping clip does not log the same event name
    // again and again.
    if (unhandledLogged.insert(*event.name).second)
        LogWarning("animator: the event \"" + *event.name + "\" has no handler on \"" + gameObject->name +
                   "\"");
}

// The earliest event time after begin (infinity: none), found again only when begin has left
// the stretch [eventsAfter, nextEvent) the last search covered.
float Animator::NextEventAfter(float begin) {
    // With events at 0.2 and 0.8, a search from 0.3 finds 0.8 and also answers for 0.5. A begin of
    // 0.8 or later, or one that went back to a loop's start, needs a new search.
    if (begin >= eventsAfter && begin < nextEvent) return nextEvent;
    eventsAfter = begin;
    nextEvent = std::numeric_limits<float>::infinity();
    for (const auto& e : states[current].events)
        if (e.time > begin) nextEvent = std::min(nextEvent, e.time);
    return nextEvent;
}

// Whether the step from `from` to `to` (not the state's first) stays inside one loop and
// crosses no event time: the same stretch, in the same float arithmetic, the full walk below
// would look at.
bool Animator::NoEventIn(float from, float to) {
    if (!playing.loop) return NextEventAfter(from) > std::min(to, playing.length);
    float loopStart = std::floor(from / playing.length) * playing.length;
    float loopEnd = loopStart + playing.length;
    // Events at the start of the next loop may be due then, which only the full walk handles.
    // Rounding can also put loopStart just past from, and that case goes the same way.
    if (loopStart > from || loopEnd <= to) return false;  // a loop's start is in the step
    float begin = std::max(from, loopStart) - loopStart;
    float end = std::min(to, loopEnd) - loopStart;
    return NextEventAfter(begin) > end;
}

// Events in (from, to] of the clip's time, and at `from` too on the state's first update. A
// looping clip's times are taken in each loop crossed.
void Animator::FireEvents(float from, float to, bool fromStart) {
    // The first update always takes the full walk, because an event exactly at its start counts
    // and the shortcut looks only past it.
    if (!playing.hasEvents || (!fromStart && NoEventIn(from, to))) return;
    const int state = current;
    const CompiledState& compiled = states[state];
    const AnimationClip& clip = *compiled.clip;
    // Fires the events of one stretch within a single loop, in the order they are listed. False
    // means that a handler changed the state or disabled the animator, and the rest of the step
    // must be dropped.
    auto fireIn = [&](float begin, float end, bool inclusive) {
        for (const auto& e : compiled.events) {
            bool after = inclusive ? e.time >= begin : e.time > begin;
            if (after && e.time <= end) Fire(e);
            // A handler may have moved the animator on (Play) or taken its object down.
            if (current != state || !isActiveAndEnabled()) return false;
        }
        return true;
    };
    if (!clip.loop) {
        // Once the clip has ended, from lies beyond its length and the stretch is empty, so an
        // event at the very end fires once.
        fireIn(from, std::min(to, clip.length), fromStart);
        return;
    }
    // With length 2, a step from 1.5 to 4.5 is walked as 1.5 to 2, then 0 to 2, then 0 to 0.5. An
    // event at 1.8 fires twice in it, and so does one at 0.
    float loopStart = std::floor(from / clip.length) * clip.length;
    for (int n = 0; n < kMaxLoopsPerStep && loopStart <= to; ++n, loopStart += clip.length) {
        float begin = std::max(from, loopStart) - loopStart;
        float end = std::min(to, loopStart + clip.length) - loopStart;
        // A loop's start is its time 0: events there fire once the loop is entered.
        bool inclusive = fromStart || loopStart > from;
        // A step that ends exactly on a loop's start has begin and end both 0 there and still
        // fires the events at 0. The next step begins at that point without being inclusive, so
        // they do not fire again.
        if (end < begin || (begin == end && !inclusive)) continue;
        if (!fireIn(begin, end, inclusive)) return;
        fromStart = false;
    }
}

// Both parts must hold. The exit time is a lower limit, not a moment to be hit: once passed, the
// transition can be taken at any later step when its conditions come true.
bool Animator::Holds(const CompiledTransition& t) const {
    if (t.exitTime && normalizedTime() < *t.exitTime) return false;
    return ConditionsHold(t);
}

// All conditions must hold, and an empty list does. Greater and less are strict, so a value equal
// to the threshold meets neither.
bool Animator::ConditionsHold(const CompiledTransition& t) const {
    for (const auto& c : t.conditions) {
        float v = values[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v != 0;
                break;
            case ConditionMode::IfNot:
                ok = v == 0;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::TryTransitions(const std::vector<CompiledTransition>& transitions) {
    for (const auto& t : transitions) {
        if (!Holds(t)) continue;
        // Only the triggers of the transition taken are used up; others stay set for later. This
        // comes before Enter, whose setters may set a trigger anew, and that one must not be lost.
        for (const auto& c : t.conditions)
            if (definition->parameters[c.parameter].type == AnimatorParameterType::Trigger)
                SetValue(c.parameter, 0);
        Enter(t.to);
        return true;
    }
    return false;
}

// Called when no transition held: the earliest exit time among those whose conditions hold
// (NaN when one of them compares with nothing, so that it is always tried).
float Animator::EarliestExit() const {
    float earliest = std::numeric_limits<float>::infinity();
    for (const auto* list : {&states[current].transitions, &anyState})
        for (const auto& t : *list)
            if (t.exitTime && ConditionsHold(t) && !(*t.exitTime >= earliest)) earliest = *t.exitTime;
    return earliest;
}

// Tries the state's own transitions before those from any state. When none holds, nothing can
// change until a parameter does or the time reaches the earliest exit, so the steps until then
// return at once. With length 2 and a single exit time of 0.9, that is until time 1.8.
void Animator::TakeTransition() {
    if (quiet && quietVersion == parametersVersion && normalizedTime() < quietUntil) return;
    if (TryTransitions(states[current].transitions) || TryTransitions(anyState)) return;
    quiet = true;
    quietVersion = parametersVersion;
    quietUntil = EarliestExit();
}

void Animator::Step(float dt) {
    if (current < 0) return;
    // The animator's speed, the state's speed and the speed parameter multiply: 1 * 2 * 0.5 runs
    // at normal pace.
    float rate = speed * playing.speed * (playing.speedParameter >= 0 ? values[playing.speedParameter] : 1.f);
    float from = time;
    bool fromStart = fresh;
    // A negative rate holds the clip still and does not play it backwards. Events and transitions
    // rely on time never going back within a state.
    time += std::max(0.f, dt * rate);
    // Cleared before outside code runs: a Play from a setter or handler sets it again for the
    // state it enters.
    fresh = false;
    int entered = current;
    ApplyCurves();
    FireEvents(from, time, fromStart);
    // A step that has already led to another state, or to a disabled animator, does not go on to
    // take a transition as well.
    if (current != entered || !isActiveAndEnabled()) return;
    TakeTransition();
}

// The first enable does nothing, so a controller set beforehand plays on from where it is. After a
// disable the controller starts over, with its default state and default parameters, unless
// keepStateOnDisable asks for everything to be kept.
void Animator::OnEnable() {
    if (!wasDisabled || keepStateOnDisable || !definition) return;
    SetController(definition);
}

void Animator::OnDisable() {
    wasDisabled = true;
}

void Animator::LateUpdate() {
    Step(Time::deltaTime());
}

}  // namespace engine
