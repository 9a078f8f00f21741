/*
 * Builds the animation state machines of the workers as JSON text and parses each into a
 * controller. Every machine starts in Idle, goes to a moving state while "Move" is true, and
 * enters its work state from Idle on a trigger. The three controllers for people join shared idle
 * and walk clips with a work clip of their own, while the scarecrow has a full set for its
 * different body. Clip events mark the moments, such as a hit or a landing, that other code can
 * act on. Clip, state and parameter names tie the pieces together, so a rename has to be made in
 * each piece that uses the name.
 */
#include "content/workers/WorkerControllers.h"

#include <string>

namespace content::workers {

namespace {

using Controller = std::shared_ptr<const engine::AnimatorController>;

Controller Make(const std::string& json) {
    return std::make_shared<const engine::AnimatorController>(engine::AnimatorController::FromJson(json));
}

// Standing and walking, shared by the people.
const char* kIdleClip = R"({"name": "idle", "length": 2, "loop": true, "curves": [
    {"property": "body.y", "keys": [[0, 0], [1, 0.04], [2, 0]]},
    {"property": "armL", "keys": [[0, 0], [1, -4], [2, 0]]},
    {"property": "armR", "keys": [[0, 0], [1, -4], [2, 0]]},
    {"property": "legL", "keys": [[0, 0]]}, {"property": "legR", "keys": [[0, 0]]},
    {"property": "body.rx", "keys": [[0, 0]]}]})";

// Each arm swings against the leg on its own side, and the first and last keys match so that the
// loop doesn't jump. The two FootPrint events come 0.3 seconds apart, when the body is at its
// highest, and their int tells the two steps apart.
const char* kWalkClip = R"({"name": "walk", "length": 0.6, "loop": true, "curves": [
    {"property": "legL", "keys": [[0, 28], [0.3, -28], [0.6, 28]]},
    {"property": "legR", "keys": [[0, -28], [0.3, 28], [0.6, -28]]},
    {"property": "armL", "keys": [[0, -22], [0.3, 22], [0.6, -22]]},
    {"property": "armR", "keys": [[0, 22], [0.3, -22], [0.6, 22]]},
    {"property": "body.y", "keys": [[0, 0], [0.15, 0.1], [0.3, 0], [0.45, 0.1], [0.6, 0]]},
    {"property": "body.rx", "keys": [[0, 4]]}],
  "events": [{"time": 0.15, "name": "FootPrint", "int": 0}, {"time": 0.45, "name": "FootPrint", "int": 1}]})";

// Returns a bare fragment, with no outer braces and no comma at either end, so the caller adds
// those. workClip has to be the name of a clip in the caller's list, and workState the name its
// transitions use; both go in unescaped.
std::string PeopleStates(const std::string& workState, const std::string& workClip) {
    return R"("states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk"},
        {"name": ")" +
           workState + R"(", "clip": ")" + workClip + R"("}], "defaultState": "Idle")";
}

// A fragment for the inside of a parameters array. "Action" is a bool here because the hitters
// stay at work for as long as it holds; the milker and the scarecrow declare their own list, where
// it is a trigger.
const char* kBools = R"({"name": "Move", "type": "bool"}, {"name": "Action", "type": "bool"},
    {"name": "Ready", "type": "trigger"})";

// Chopping and mining: both arms up over the head, a swing down onto the work, the hit.
std::string SwingClip(float raise) {
    // The raised arm angle goes in as decimal text, so -160 becomes "-160.000000", which is still
    // a valid JSON number. Only the key at 0.4 uses it; the hit at 0.6 has the same pose for any
    // raise.
    const std::string r = std::to_string(raise);
    return R"({"name": "swing", "length": 0.9, "loop": true, "curves": [
        {"property": "armL", "keys": [[0, -15], [0.4, )" +
           r + R"(], [0.6, -35], [0.9, -15]]},
        {"property": "armR", "keys": [[0, -15], [0.4, )" +
           r + R"(], [0.6, -35], [0.9, -15]]},
        {"property": "body.rx", "keys": [[0, 0], [0.4, -12], [0.6, 18], [0.9, 0]]},
        {"property": "body.y", "keys": [[0, 0], [0.6, -0.08], [0.9, 0]]},
        {"property": "legL", "keys": [[0, 8]]}, {"property": "legR", "keys": [[0, -8]]}],
      "events": [{"time": 0.6, "name": "Animation_Key_Event"}]})";
}

// Walk while "Move"; "Ready" starts the work, which loops until "Action" goes false.
std::string HitterJson(float raise) {
    // "Action" must already be true when "Ready" fires, or the condition for leaving Work holds as
    // soon as it is entered. While Work loops, the hit event comes 0.6 seconds into each 0.9
    // second swing: at 0.6, 1.5, 2.4 and so on. The std::string at the front is needed because two
    // C strings can't be joined with +.
    return std::string(R"({"parameters": [)") + kBools + R"(], "clips": [)" + kIdleClip + "," + kWalkClip +
           "," + SwingClip(raise) + "], " + PeopleStates("Work", "swing") + R"(, "transitions": [
        {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Move", "mode": "if"}]},
        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Move", "mode": "ifNot"}]},
        {"from": "Idle", "to": "Work", "conditions": [{"parameter": "Ready", "mode": "if"}]},
        {"from": "Work", "to": "Idle", "conditions": [{"parameter": "Action", "mode": "ifNot"}]},
        {"from": "Work", "to": "Walk", "conditions": [{"parameter": "Move", "mode": "if"}]}]})";
}

}  // namespace

// The JSON is built and parsed on the first call only; later calls return the same controller.
Controller LumberController() {
    static const Controller c = Make(HitterJson(-160));
    return c;
}

// Differs from the lumber controller only in the arms' top angle, which goes 15 further.
Controller MinerController() {
    static const Controller c = Make(HitterJson(-175));
    return c;
}

// The cast, a long wait while the float bobs, the pull and the catch held up.
Controller FisherController() {
    // The clip doesn't loop: one "Ready" gives one cast and one catch, and exitTime 1 returns to
    // Idle at the clip's end. The right arm holds -55 from 0.6 to 8.2, which is the wait, and Pull
    // fires at 8.35 as the arm reaches -150. The key event sits at 9.9, just inside the 10 second
    // clip, so it comes before that exit. No transition here reads "Action", so clearing it
    // doesn't end the fishing, but "Move" does, and the events still ahead are then lost.
    static const Controller c = Make(std::string(R"({"parameters": [)") + kBools + R"(], "clips": [)" +
                                     kIdleClip + "," + kWalkClip + R"(,
        {"name": "fishing", "length": 10, "curves": [
            {"property": "armR", "keys": [[0, -40], [0.4, -150], [0.6, -55], [8.2, -55], [8.35, -150],
                                          [9.2, -120], [10, -50]]},
            {"property": "armL", "keys": [[0, -30], [0.6, -45], [8.35, -70], [10, -30]]},
            {"property": "body.rx", "keys": [[0, 0], [0.4, -10], [0.6, 10], [1.2, 4], [8.35, -8], [10, 0]]},
            {"property": "body.y", "keys": [[0, 0], [5, -0.05], [8.2, 0], [10, 0]]},
            {"property": "legL", "keys": [[0, 0]]}, {"property": "legR", "keys": [[0, 0]]}],
          "events": [{"time": 0.6, "name": "Throw"}, {"time": 1.6, "name": "Swipe"},
                     {"time": 8.35, "name": "Pull"}, {"time": 9.9, "name": "Animation_Key_Event"}]}], )" +
                                     PeopleStates("Fishing", "fishing") + R"(, "transitions": [
        {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Move", "mode": "if"}]},
        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Move", "mode": "ifNot"}]},
        {"from": "Idle", "to": "Fishing", "conditions": [{"parameter": "Ready", "mode": "if"}]},
        {"from": "Fishing", "to": "Walk", "conditions": [{"parameter": "Move", "mode": "if"}]},
        {"from": "Fishing", "to": "Idle", "exitTime": 1}]})");
    return c;
}

// Crouched by the cow, both hands at work; the clip's end sends the milker home.
Controller MilkerController() {
    // Milking starts on "Action", not on "Ready", which no transition here reads. From 0.5 to 2.5
    // the arms swap between -65 and -40 every quarter second, always opposite each other, while
    // body and legs hold the crouch from 0.3 to 2.7. HomeActionkey lies at the clip's full length
    // of 3, the same moment as the exit to Idle, so a change to the length must move the event
    // too.
    static const Controller c = Make(std::string(R"({"parameters": [{"name": "Move", "type": "bool"},
        {"name": "Action", "type": "trigger"}, {"name": "Ready", "type": "trigger"}], "clips": [)") +
                                     kIdleClip + "," + kWalkClip + R"(,
        {"name": "milking", "length": 3, "curves": [
            {"property": "body.y", "keys": [[0, 0], [0.3, -0.45], [2.7, -0.45], [3, 0]]},
            {"property": "legL", "keys": [[0, 0], [0.3, -70], [2.7, -70], [3, 0]]},
            {"property": "legR", "keys": [[0, 0], [0.3, -70], [2.7, -70], [3, 0]]},
            {"property": "body.rx", "keys": [[0, 0], [0.3, 18], [2.7, 18], [3, 0]]},
            {"property": "armL", "keys": [[0, -30], [0.5, -65], [0.75, -40], [1, -65], [1.25, -40],
                                          [1.5, -65], [1.75, -40], [2, -65], [2.25, -40], [2.5, -65], [3, -10]]},
            {"property": "armR", "keys": [[0, -30], [0.5, -40], [0.75, -65], [1, -40], [1.25, -65],
                                          [1.5, -40], [1.75, -65], [2, -40], [2.25, -65], [2.5, -40], [3, -10]]}],
          "events": [{"time": 3, "name": "HomeActionkey"}]}], )" +
                                     PeopleStates("Milking", "milking") + R"(, "transitions": [
        {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Move", "mode": "if"}]},
        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Move", "mode": "ifNot"}]},
        {"from": "Idle", "to": "Milking", "conditions": [{"parameter": "Action", "mode": "if"}]},
        {"from": "Milking", "to": "Walk", "conditions": [{"parameter": "Move", "mode": "if"}]},
        {"from": "Milking", "to": "Idle", "exitTime": 1}]})");
    return c;
}

// Hops along on its pole (moving only between take-off and landing); at the field it twirls
// with its arms out, once to sow and once to reap.
Controller ScarecrowController() {
    // These clips drive "hop" and "spin" in place of the people's body and leg curves, so the
    // shared clips can't be used here. In each 0.7 second hop, JumpStart at 0.1 and JumpEnd at 0.6
    // bound the half second of travel, leaving 0.2 on the ground. The farming spin ends at 360,
    // which faces the same way as the 0 in the stand clip. WheatEffect fires at 0.9, just before
    // the descent, so a "Move" earlier than that skips it. One "Action" plays one twirl, and
    // sowing and reaping each need their own.
    static const Controller c = Make(R"({"parameters": [{"name": "Move", "type": "bool"},
        {"name": "Action", "type": "trigger"}, {"name": "Ready", "type": "trigger"}],
      "clips": [
        {"name": "stand", "length": 2.4, "loop": true, "curves": [
            {"property": "hop", "keys": [[0, 0]]}, {"property": "spin", "keys": [[0, 0]]},
            {"property": "armL", "keys": [[0, 0], [1.2, 6], [2.4, 0]]},
            {"property": "armR", "keys": [[0, 0], [1.2, -6], [2.4, 0]]}]},
        {"name": "hop", "length": 0.7, "loop": true, "curves": [
            {"property": "hop", "keys": [[0, 0], [0.1, -0.12], [0.35, 1.0], [0.6, 0], [0.7, 0]]},
            {"property": "spin", "keys": [[0, 0]]},
            {"property": "armL", "keys": [[0, 0], [0.35, 25], [0.6, -10], [0.7, 0]]},
            {"property": "armR", "keys": [[0, 0], [0.35, -25], [0.6, 10], [0.7, 0]]}],
          "events": [{"time": 0.1, "name": "JumpStart"}, {"time": 0.1, "name": "JumpParticle"},
                     {"time": 0.6, "name": "JumpEnd"}]},
        {"name": "farming", "length": 1.5, "curves": [
            {"property": "hop", "keys": [[0, 0], [0.3, 0.6], [0.9, 0.6], [1.2, 0], [1.5, 0]]},
            {"property": "spin", "keys": [[0, 0], [1.2, 360], [1.5, 360]]},
            {"property": "armL", "keys": [[0, 0], [0.5, 40], [0.9, -30], [1.5, 0]]},
            {"property": "armR", "keys": [[0, 0], [0.5, -40], [0.9, 30], [1.5, 0]]}],
          "events": [{"time": 0.9, "name": "WheatEffect"}]}],
      "states": [{"name": "Idle", "clip": "stand"}, {"name": "Hop", "clip": "hop"},
                 {"name": "Farming", "clip": "farming"}],
      "defaultState": "Idle",
      "transitions": [
        {"from": "Idle", "to": "Hop", "conditions": [{"parameter": "Move", "mode": "if"}]},
        {"from": "Hop", "to": "Idle", "conditions": [{"parameter": "Move", "mode": "ifNot"}]},
        {"from": "Idle", "to": "Farming", "conditions": [{"parameter": "Action", "mode": "if"}]},
        {"from": "Farming", "to": "Hop", "conditions": [{"parameter": "Move", "mode": "if"}]},
        {"from": "Farming", "to": "Idle", "exitTime": 1}]})");
    // Callers share this one const controller, so it can hold nothing that differs between two
    // scarecrows.
    return c;
}

}  // namespace content::workers
