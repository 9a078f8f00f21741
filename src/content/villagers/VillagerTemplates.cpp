/*
 * Assembles the walking villagers and registers a factory for each under "Human/" and its name. A
 * spawn runs the registered lambda, which makes that villager's meshes the first time and keeps
 * them, then Build, which joins body, limbs, animator, agent, collider, heart and Human under one
 * root. Movement comes from a JSON state machine whose curves drive named properties, and Build
 * ties those names to the parts. The cast table supplies names and looks, and its order gives each
 * villager the index that the shop and the portraits use too.
 */
#include "content/villagers/VillagerTemplates.h"

#include <cmath>
#include <memory>

#include "content/villagers/VillagerMeshes.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshAgent.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "villagers/Human.h"
#include "villagers/Info_Character.h"

namespace content::villagers {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// ---- the animator ----

const char* kController = R"({
  "parameters": [
    {"name": "Move", "type": "bool"}, {"name": "Move_Index", "type": "float"},
    {"name": "Sit", "type": "bool"}, {"name": "Touch", "type": "trigger"},
    {"name": "Touch_Index", "type": "float"}, {"name": "Talking", "type": "trigger"},
    {"name": "Talking_Index", "type": "float"}, {"name": "Motion", "type": "float"}],
  "clips": [
    {"name": "idle", "length": 2.4, "loop": true, "curves": [
      {"property": "body.y", "keys": [[0, 0], [1.2, 0.05], [2.4, 0]]},
      {"property": "body.rx", "keys": [[0, 0]]},
      {"property": "armL", "keys": [[0, 0], [1.2, -5], [2.4, 0]]},
      {"property": "armR", "keys": [[0, 0], [1.2, -5], [2.4, 0]]},
      {"property": "legL", "keys": [[0, 0]]}, {"property": "legR", "keys": [[0, 0]]}]},
    {"name": "idle lean", "length": 3, "loop": true, "curves": [
      {"property": "body.y", "keys": [[0, 0], [1.5, 0.03], [3, 0]]},
      {"property": "body.rx", "keys": [[0, 2], [1.5, 8], [3, 2]]},
      {"property": "armL", "keys": [[0, 15]]}, {"property": "armR", "keys": [[0, 15]]},
      {"property": "legL", "keys": [[0, 0]]}, {"property": "legR", "keys": [[0, 0]]}]},
    {"name": "idle stretch", "length": 4, "loop": true, "curves": [
      {"property": "body.y", "keys": [[0, 0], [1.2, 0.1], [2.2, 0.1], [3.2, 0], [4, 0]]},
      {"property": "body.rx", "keys": [[0, 0], [1.2, -6], [2.2, -6], [3.2, 0], [4, 0]]},
      {"property": "armL", "keys": [[0, 0], [1.2, -165], [2.2, -165], [3.2, 0], [4, 0]]},
      {"property": "armR", "keys": [[0, 0], [1.2, -165], [2.2, -165], [3.2, 0], [4, 0]]},
      {"property": "legL", "keys": [[0, 0]]}, {"property": "legR", "keys": [[0, 0]]}]},
    {"name": "idle bounce", "length": 0.8, "loop": true, "curves": [
      {"property": "body.y", "keys": [[0, 0], [0.2, 0.1], [0.4, 0], [0.8, 0]]},
      {"property": "body.rx", "keys": [[0, 0]]},
      {"property": "armL", "keys": [[0, -20], [0.2, -35], [0.4, -20]]},
      {"property": "armR", "keys": [[0, -20], [0.2, -35], [0.4, -20]]},
      {"property": "legL", "keys": [[0, 0]]}, {"property": "legR", "keys": [[0, 0]]}]},
    {"name": "idle tap", "length": 1.2, "loop": true, "curves": [
      {"property": "body.y", "keys": [[0, 0]]}, {"property": "body.rx", "keys": [[0, -2]]},
      {"property": "armL", "keys": [[0, 5]]}, {"property": "armR", "keys": [[0, -10], [0.6, -25], [1.2, -10]]},
      {"property": "legL", "keys": [[0, 0], [0.15, -18], [0.3, 0], [0.45, -18], [0.6, 0]]},
      {"property": "legR", "keys": [[0, 0]]}]},
    {"name": "walk", "length": 0.56, "loop": true, "curves": [
      {"property": "legL", "keys": [[0, 30], [0.28, -30], [0.56, 30]]},
      {"property": "legR", "keys": [[0, -30], [0.28, 30], [0.56, -30]]},
      {"property": "armL", "keys": [[0, -25], [0.28, 25], [0.56, -25]]},
      {"property": "armR", "keys": [[0, 25], [0.28, -25], [0.56, 25]]},
      {"property": "body.y", "keys": [[0, 0], [0.14, 0.09], [0.28, 0], [0.42, 0.09], [0.56, 0]]},
      {"property": "body.rx", "keys": [[0, 3]]}],
     "events": [{"time": 0.14, "name": "FootPrint", "int": 0}, {"time": 0.42, "name": "FootPrint", "int": 1}]},
    {"name": "run", "length": 0.4, "loop": true, "curves": [
      {"property": "legL", "keys": [[0, 45], [0.2, -45], [0.4, 45]]},
      {"property": "legR", "keys": [[0, -45], [0.2, 45], [0.4, -45]]},
      {"property": "armL", "keys": [[0, -50], [0.2, 45], [0.4, -50]]},
      {"property": "armR", "keys": [[0, 45], [0.2, -50], [0.4, 45]]},
      {"property": "body.y", "keys": [[0, 0.05], [0.1, 0.2], [0.2, 0.05], [0.3, 0.2], [0.4, 0.05]]},
      {"property": "body.rx", "keys": [[0, 10]]}],
     "events": [{"time": 0.1, "name": "FootPrint", "int": 0}, {"time": 0.3, "name": "FootPrint", "int": 1}]},
    {"name": "sit down", "length": 0.45, "curves": [
      {"property": "body.y", "keys": [[0, 0], [0.45, -0.3]]},
      {"property": "body.rx", "keys": [[0, 0], [0.2, 10], [0.45, -4]]},
      {"property": "legL", "keys": [[0, 0], [0.45, -80]]}, {"property": "legR", "keys": [[0, 0], [0.45, -80]]},
      {"property": "armL", "keys": [[0, 0], [0.45, -35]]}, {"property": "armR", "keys": [[0, 0], [0.45, -35]]}]},
    {"name": "sitting", "length": 3, "loop": true, "curves": [
      {"property": "body.y", "keys": [[0, -0.3], [1.5, -0.27], [3, -0.3]]},
      {"property": "body.rx", "keys": [[0, -4], [1.5, -1], [3, -4]]},
      {"property": "legL", "keys": [[0, -80], [0.75, -70], [1.5, -80]]},
      {"property": "legR", "keys": [[0, -80], [1.5, -80], [2.25, -70], [3, -80]]},
      {"property": "armL", "keys": [[0, -35]]}, {"property": "armR", "keys": [[0, -35]]}]},
    {"name": "stand up", "length": 0.6, "curves": [
      {"property": "body.y", "keys": [[0, -0.3], [0.35, 0.05], [0.6, 0]]},
      {"property": "body.rx", "keys": [[0, -4], [0.25, 12], [0.6, 0]]},
      {"property": "legL", "keys": [[0, -80], [0.45, 0]]}, {"property": "legR", "keys": [[0, -80], [0.45, 0]]},
      {"property": "armL", "keys": [[0, -35], [0.3, 20], [0.6, 0]]},
      {"property": "armR", "keys": [[0, -35], [0.3, 20], [0.6, 0]]}],
     "events": [{"time": 0.6, "name": "Chair_SitUp"}]},
    {"name": "touch", "length": 0.9, "curves": [
      {"property": "body.y", "keys": [[0, 0], [0.15, -0.12], [0.35, 0.6], [0.55, 0], [0.65, -0.08], [0.9, 0]]},
      {"property": "body.rx", "keys": [[0, 0], [0.35, -8], [0.9, 0]]},
      {"property": "armL", "keys": [[0, 0], [0.3, -165], [0.6, -150], [0.9, 0]]},
      {"property": "armR", "keys": [[0, 0], [0.3, -165], [0.6, -150], [0.9, 0]]},
      {"property": "legL", "keys": [[0, 0], [0.35, 18], [0.55, 0]]},
      {"property": "legR", "keys": [[0, 0], [0.35, -18], [0.55, 0]]}],
     "events": [{"time": 0.9, "name": "Agent_Move"}]},
    {"name": "talk", "length": 2.4, "curves": [
      {"property": "body.y", "keys": [[0, 0], [0.6, 0.06], [1.2, 0], [1.8, 0.06], [2.4, 0]]},
      {"property": "body.rx", "keys": [[0, 0], [0.3, 6], [0.6, 0], [1.5, 6], [1.8, 0], [2.4, 0]]},
      {"property": "armR", "keys": [[0, 0], [0.3, -70], [0.6, -100], [0.9, -70], [1.2, -100], [1.6, -40], [2.4, 0]]},
      {"property": "armL", "keys": [[0, 0], [1.2, -20], [1.6, -60], [2.0, -30], [2.4, 0]]},
      {"property": "legL", "keys": [[0, 0]]}, {"property": "legR", "keys": [[0, 0]]}],
     "events": [{"time": 2.4, "name": "EndAnimation_RandomState"}]}],
  "states": [
    {"name": "Idle", "clip": "idle"}, {"name": "Idle 1", "clip": "idle lean"},
    {"name": "Idle 2", "clip": "idle stretch"}, {"name": "Idle 3", "clip": "idle bounce"},
    {"name": "Idle 4", "clip": "idle tap"}, {"name": "Walk", "clip": "walk"}, {"name": "Run", "clip": "run"},
    {"name": "Sit Down", "clip": "sit down"}, {"name": "Sitting", "clip": "sitting"},
    {"name": "Stand Up", "clip": "stand up"}, {"name": "Touch", "clip": "touch"},
    {"name": "Talk", "clip": "talk"}],
  "defaultState": "Idle",
  "transitions": [
    {"from": "Idle", "to": "Sit Down", "conditions": [{"parameter": "Sit", "mode": "if"}]},
    {"from": "Idle", "to": "Talk", "conditions": [{"parameter": "Talking", "mode": "if"}]},
    {"from": "Idle", "to": "Touch", "conditions": [{"parameter": "Touch", "mode": "if"}]},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Move", "mode": "if"},
                                                  {"parameter": "Move_Index", "mode": "greater", "threshold": 0.5}]},
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Move", "mode": "if"}]},
    {"from": "Idle", "to": "Idle 1", "conditions": [{"parameter": "Motion", "mode": "greater", "threshold": 0.5},
                                                   {"parameter": "Motion", "mode": "less", "threshold": 1.5}]},
    {"from": "Idle 1", "to": "Sit Down", "conditions": [{"parameter": "Sit", "mode": "if"}]},
    {"from": "Idle 1", "to": "Talk", "conditions": [{"parameter": "Talking", "mode": "if"}]},
    {"from": "Idle 1", "to": "Touch", "conditions": [{"parameter": "Touch", "mode": "if"}]},
    {"from": "Idle 1", "to": "Run", "conditions": [{"parameter": "Move", "mode": "if"}, {"parameter": "Move_Index", "mode": "greater", "threshold": 0.5}]},
    {"from": "Idle 1", "to": "Walk", "conditions": [{"parameter": "Move", "mode": "if"}]},
    {"from": "Idle", "to": "Idle 2", "conditions": [{"parameter": "Motion", "mode": "greater", "threshold": 1.5},
                                                   {"parameter": "Motion", "mode": "less", "threshold": 2.5}]},
    {"from": "Idle 2", "to": "Sit Down", "conditions": [{"parameter": "Sit", "mode": "if"}]},
    {"from": "Idle 2", "to": "Talk", "conditions": [{"parameter": "Talking", "mode": "if"}]},
    {"from": "Idle 2", "to": "Touch", "conditions": [{"parameter": "Touch", "mode": "if"}]},
    {"from": "Idle 2", "to": "Run", "conditions": [{"parameter": "Move", "mode": "if"}, {"parameter": "Move_Index", "mode": "greater", "threshold": 0.5}]},
    {"from": "Idle 2", "to": "Walk", "conditions": [{"parameter": "Move", "mode": "if"}]},
    {"from": "Idle", "to": "Idle 3", "conditions": [{"parameter": "Motion", "mode": "greater", "threshold": 2.5},
                                                   {"parameter": "Motion", "mode": "less", "threshold": 3.5}]},
    {"from": "Idle 3", "to": "Sit Down", "conditions": [{"parameter": "Sit", "mode": "if"}]},
    {"from": "Idle 3", "to": "Talk", "conditions": [{"parameter": "Talking", "mode": "if"}]},
    {"from": "Idle 3", "to": "Touch", "conditions": [{"parameter": "Touch", "mode": "if"}]},
    {"from": "Idle 3", "to": "Run", "conditions": [{"parameter": "Move", "mode": "if"}, {"parameter": "Move_Index", "mode": "greater", "threshold": 0.5}]},
    {"from": "Idle 3", "to": "Walk", "conditions": [{"parameter": "Move", "mode": "if"}]},
    {"from": "Idle", "to": "Idle 4", "conditions": [{"parameter": "Motion", "mode": "greater", "threshold": 3.5},
                                                   {"parameter": "Motion", "mode": "less", "threshold": 4.5}]},
    {"from": "Idle 4", "to": "Sit Down", "conditions": [{"parameter": "Sit", "mode": "if"}]},
    {"from": "Idle 4", "to": "Talk", "conditions": [{"parameter": "Talking", "mode": "if"}]},
    {"from": "Idle 4", "to": "Touch", "conditions": [{"parameter": "Touch", "mode": "if"}]},
    {"from": "Idle 4", "to": "Run", "conditions": [{"parameter": "Move", "mode": "if"}, {"parameter": "Move_Index", "mode": "greater", "threshold": 0.5}]},
    {"from": "Idle 4", "to": "Walk", "conditions": [{"parameter": "Move", "mode": "if"}]},
    {"from": "Walk", "to": "Sit Down", "conditions": [{"parameter": "Sit", "mode": "if"}]},
    {"from": "Walk", "to": "Talk", "conditions": [{"parameter": "Talking", "mode": "if"}]},
    {"from": "Walk", "to": "Touch", "conditions": [{"parameter": "Touch", "mode": "if"}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Move", "mode": "ifNot"}]},
    {"from": "Walk", "to": "Run", "conditions": [{"parameter": "Move_Index", "mode": "greater", "threshold": 0.5}]},
    {"from": "Run", "to": "Sit Down", "conditions": [{"parameter": "Sit", "mode": "if"}]},
    {"from": "Run", "to": "Talk", "conditions": [{"parameter": "Talking", "mode": "if"}]},
    {"from": "Run", "to": "Touch", "conditions": [{"parameter": "Touch", "mode": "if"}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Move", "mode": "ifNot"}]},
    {"from": "Run", "to": "Walk", "conditions": [{"parameter": "Move_Index", "mode": "less", "threshold": 0.5}]},
    {"from": "Sit Down", "to": "Stand Up", "conditions": [{"parameter": "Sit", "mode": "ifNot"}]},
    {"from": "Sit Down", "to": "Sitting", "exitTime": 1},
    {"from": "Sitting", "to": "Stand Up", "conditions": [{"parameter": "Sit", "mode": "ifNot"}]},
    {"from": "Stand Up", "to": "Idle", "exitTime": 1},
    {"from": "Touch", "to": "Idle", "exitTime": 1},
    {"from": "Talk", "to": "Idle", "exitTime": 1}]
})";

// Parses kController on the first call and returns the same const controller afterwards, so the
// villagers share one. Some transitions overlap, and only their order in the list separates them:
// with Move set and Move_Index at 1, both Idle to Run and Idle to Walk hold, and Run stands first.
// Keep the narrower condition ahead of the wider one when adding states.
std::shared_ptr<const engine::AnimatorController> Controller() {
    // Each clip keys all six properties, so none relies on a pose left by the state before. The
    // sitting clips also meet end to start: sit down finishes with body.y at -0.3, body.rx at -4,
    // legs at -80 and arms at -35, which is where sitting and stand up begin. Change these values
    // together or the villager jumps.
    static const auto controller =
        std::make_shared<const engine::AnimatorController>(engine::AnimatorController::FromJson(kController));
    // Motion picks the idle variant in bands around whole numbers: 2 lies between 1.5 and 2.5 and
    // leads to Idle 2, while 0 stays in Idle. The variants have no direct way back to Idle or to
    // each other. They leave by sitting, talking, a touch or moving, so a new Motion value counts
    // only once Idle is reached again.
    return controller;
}

// ---- the heart over the head ----

// Keeps the heart turned to the camera and bobbing; it only runs while the heart shows.
class HeartBillboard : public engine::Component {
public:
    // The resting height above the villager's root. LateUpdate writes the whole local position
    // each time, so this value, not the one the object was created with, decides where the heart
    // floats.
    float height = 0;
    void LateUpdate() override {
        // Copies the camera's world rotation, which cancels the villager's own turning. Without a
        // main camera the heart keeps its last rotation, but still bobs and beats.
        if (const engine::Camera* camera = engine::Camera::main())
            transform()->SetRotation(camera->transform()->rotation());
        // One bob takes 2 * pi / 4, about 1.6 seconds. The offset is added to height afresh and
        // not to the current position, so it cannot drift. It is in the villager's local units,
        // and the root's scale enlarges it.
        const float bob = 0.15f * std::sin(engine::Time::time() * 4);
        transform()->SetLocalPosition({0, height + bob, 0});
        // Swells between 0.92 and 1.08 about every 0.7 seconds, out of step with the bob.
        const float beat = 1 + 0.08f * std::sin(engine::Time::time() * 9);
        transform()->SetLocalScale({beat, beat, beat});
    }
};

// Applied to the root, so it enlarges all parts under it. The head's crown is at 0.75 + 1.45 +
// 0.62 = 2.82 before scaling and about 5.1 after. The lengths in Build are given before this
// scale.
constexpr float kVillagerScale = 1.8f;

// ---- the cast ----

struct Cast {
    // Part of three keys: the template "Human/" + name, the picture "Portrait " + name and the
    // name of the spawned object. Names must therefore be unique.
    const char* name;
    Look look;
    // Goes into the torso's mesh builder only; legs and arms use fixed seeds of their own.
    std::uint32_t seed;
};

using engine::Color;
const Color kFair = Color::Hex(0xFCD7B8);
const Color kWarm = Color::Hex(0xEDB88B);
const Color kTan = Color::Hex(0xC98E62);
const Color kDeep = Color::Hex(0x8D5A3B);

// The position in this list is the villager's number. It goes into Human's info and the avatar's
// indices, and picks the shop slot and the bonus, so inserting or reordering entries gives
// villagers each other's data; add new ones at the end. Daisy, at 4, is the last slot on the
// shop's first page and Oliver, at 5, the first on the second. The list never changes after it is
// built, so references into it stay valid.
const std::vector<Cast>& TheCast() {
    static const std::vector<Cast> cast{
        {"Liam", {kFair, Color::Hex(0xC26A2E), Color::Hex(0x5FA8D3), Color::Hex(0x8A5A3A), Color::Hex(0x4A3426),
                  Color::Hex(0xE2513F), Hair::Short, Headwear::Beanie, Extra::Freckles, 1.0f, false}, 11},
        {"Rocco", {kTan, Color::Hex(0x3B2B25), Color::Hex(0x9AA3AD), Color::Hex(0x4D5866), Color::Hex(0x2F2A28),
                   Color::Hex(0xF2A93B), Hair::Bald, Headwear::Cap, Extra::Beard, 1.25f, false}, 13},
        {"Marina", {kWarm, Color::Hex(0x1F2E4A), Color::Hex(0x3E7CC9), Color::Hex(0xF2F2F2), Color::Hex(0x2D4E8A),
                    Color::Hex(0xFFFFFF), Hair::Bob, Headwear::Bandana, Extra::None, 1.0f, true}, 17},
        {"Hana", {kFair, Color::Hex(0x2A1E1A), Color::Hex(0xF6C945), Color::Hex(0x6AAE4B), Color::Hex(0x7E4F2A),
                  Color::Hex(0xFF7FAE), Hair::Pigtails, Headwear::Flower, Extra::None, 0.95f, true}, 19},
        {"Daisy", {kDeep, Color::Hex(0xF4E3B0), Color::Hex(0xF7A7B8), Color::Hex(0xFFF6E0), Color::Hex(0xB5773F),
                   Color::Hex(0xFFFFFF), Hair::Bun, Headwear::None, Extra::Apron, 1.1f, true}, 23},
        {"Oliver", {kWarm, Color::Hex(0x6B4226), Color::Hex(0x3F8E4E), Color::Hex(0x6D5A45), Color::Hex(0x3A2A22),
                    Color::Hex(0xD8463A), Hair::Curly, Headwear::None, Extra::Scarf, 1.0f, false}, 29},
        {"Greta", {kFair, Color::Hex(0xB8BCC4), Color::Hex(0xE8742C), Color::Hex(0x3F4A5C), Color::Hex(0x2F2A28),
                   Color::Hex(0x6F3FA0), Hair::Bun, Headwear::Beret, Extra::Glasses, 1.15f, false}, 31},
        {"Sunny", {kTan, Color::Hex(0xF5B83D), Color::Hex(0xFFE066), Color::Hex(0x2F9A8A), Color::Hex(0xF2F2F2),
                   Color::Hex(0x2FB7C9), Hair::Spiky, Headwear::None, Extra::None, 0.9f, false}, 37},
        {"Bruno", {kDeep, Color::Hex(0x1E1A18), Color::Hex(0xD94B4B), Color::Hex(0x3A5DA8), Color::Hex(0x5A3A22),
                   Color::Hex(0xE9C46A), Hair::Short, Headwear::StrawHat, Extra::Beard, 1.3f, false}, 41},
        {"Molly", {kWarm, Color::Hex(0xD9532B), Color::Hex(0x8FC7F0), Color::Hex(0xFFFFFF), Color::Hex(0x8A5A3A),
                   Color::Hex(0xF2D16B), Hair::Pigtails, Headwear::StrawHat, Extra::Freckles, 1.0f, true}, 43},
    };
    return cast;
}

// Moves the mesh into shared ownership, so that several renderers can use it without copies.
std::shared_ptr<engine::Mesh> Shared(engine::Mesh mesh) { return std::make_shared<engine::Mesh>(std::move(mesh)); }

// Makes a child at a joint, with the position relative to its parent. Without a mesh it is a bare
// node with no renderer.
Transform* Part(const char* name, Transform* parent, Vector3 at, std::shared_ptr<engine::Mesh> mesh = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    // Copied at creation, not linked, so the parent's layer has to be set before its parts are
    // made.
    object->layer = parent->gameObject->layer;
    object->transform()->SetLocalPosition(at);
    if (mesh) object->AddComponent<engine::MeshRenderer>(std::move(mesh));
    return object->transform();
}

// The dust a foot raises. It is a child of the leg and so follows the swing. Nothing here starts
// it; Build hands the system to Human.
engine::ParticleSystem* Step(const char* name, Transform* foot) {
    GameObject* object = GameObject::Create(name, foot);
    // The leg's origin is the hip, so -0.75 + 0.05 puts the puff just above the ground when the
    // leg hangs straight.
    object->transform()->SetLocalPosition({0, -kHip + 0.05f, 0});
    auto* puff = object->AddComponent<engine::ParticleSystem>();
    puff->burstCount = 3;
    puff->shape = engine::ParticleSystem::Shape::Sphere;
    puff->radius = 0.2f;
    puff->startSpeed = {0.5f, 1.5f};
    puff->startSize = {0.18f, 0.3f};
    puff->startLifetime = {0.3f, 0.55f};
    puff->startColorA = Color::Hex(0xEFE6D2);
    puff->startColorB = Color::Hex(0xFFFFFF);
    puff->drag = 3;
    puff->gravity = -0.3f;
    puff->endSizeScale = 1.4f;
    return puff;
}

// Ties one curve to a limb's turn about x, replacing its whole local rotation. The mesh has its
// joint at the origin, so this swings the limb from there. Negative degrees bring a hanging limb
// forward: -80 on the legs holds them out almost level for sitting, and -165 on the arms raises
// them nearly overhead. The lambda keeps a plain pointer, so the part must live as long as the
// animator; Build puts both under one root.
void Swing(engine::Animator* animator, const char* property, Transform* part) {
    animator->BindPose(property, [part](float degrees) { part->SetLocalEulerAngles({degrees, 0, 0}); });
}

// The villager is its own avatar model: one body mesh carries the hair, the cap and the eyes.
void AddAvatar(GameObject* root, int number, const Cast& cast, Transform* body) {
    // Needs the body to carry its MeshRenderer already, which Part adds when it is given the torso
    // mesh.
    auto* avatar = root->AddComponent<Info_Character>();
    avatar->costume = body->gameObject->GetComponent<engine::MeshRenderer>();
    // Hair and headwear go in as the plain numbers of their enums, so reordering either enum
    // changes what is passed. Rocco, number 1, gives 6 for Bald and 3 for Cap.
    avatar->AvatorSaveIndex(static_cast<int>(cast.look.hairStyle), number, static_cast<int>(cast.look.hat),
                            {0, 0}, {static_cast<float>(number), 0});
}

struct Meshes {
    // One set per member of the cast. The single leg and arm serve both sides, and further copies
    // of the same villager share the set.
    std::shared_ptr<engine::Mesh> torso, leg, arm;
};

// Order matters here: the layer is set before the parts that copy it, the parts exist before the
// animator is bound to them, and the heart and the legs exist before Human receives them.
GameObject* Build(int number, const Cast& cast, const Meshes& meshes, Transform* parent) {
    // One heart mesh for all villagers, made at the first build.
    static const auto heart = Shared(HeartMesh());
    GameObject* root = GameObject::Create(cast.name, parent);
    // Off while it is put together, so that no component starts with Human's info, icon and foot
    // puffs still unset. The last step switches it on.
    root->SetActive(false);
    // A negative layer number, as for a name that is not found, becomes layer 0.
    root->layer = std::max(0, engine::LayerMask::NameToLayer("Human"));
    Transform* r = root->transform();
    // Drawn larger than the workers: they are the ones the player taps and watches.
    r->SetLocalScale({kVillagerScale, kVillagerScale, kVillagerScale});
    // Body and legs are separate children of the root, while the arms hang from the body. Bobbing
    // or leaning the body thus carries head and arms along but leaves the feet where they are.
    Transform* body = Part("Body", r, {0, kHip, 0}, meshes.torso);
    Transform* legL = Part("Leg L", r, {-0.2f, kHip, 0}, meshes.leg);
    Transform* legR = Part("Leg R", r, {0.2f, kHip, 0}, meshes.leg);
    // Follows the torso's radius of 0.42 * girth with 0.06 to spare, so that arms clear a stout
    // body. Rocco's girth of 1.25 gives 0.585, Sunny's 0.9 gives 0.438.
    const float shoulderX = 0.42f * cast.look.girth + 0.06f;
    Transform* armL = Part("Arm L", body, {-shoulderX, kShoulder - 0.1f, 0}, meshes.arm);
    Transform* armR = Part("Arm R", body, {shoulderX, kShoulder - 0.1f, 0}, meshes.arm);

    auto* animator = root->AddComponent<engine::Animator>();
    // The curve is an offset from the hip, but the pose sets an absolute position, so kHip is
    // added back. Sitting, at -0.3, lowers the body to 0.45.
    animator->BindPose("body.y", [body](float y) { body->SetLocalPosition({0, kHip + y, 0}); });
    animator->BindPose("body.rx", [body](float x) { body->SetLocalEulerAngles({x, 0, 0}); });
    Swing(animator, "armL", armL);
    Swing(animator, "armR", armR);
    Swing(animator, "legL", legL);
    Swing(animator, "legR", legR);
    // The six names bound above are the ones the clips key, so a renamed curve needs its binding
    // renamed too. Stand up, touch and talk each carry an event at their very last moment, at 0.6,
    // 0.9 and 2.4, and their states leave at exitTime 1. If a clip's length changes, its event
    // time has to move with it.
    animator->SetController(Controller());

    auto* agent = root->AddComponent<engine::NavMeshAgent>();
    agent->agentTypeID = 0;
    agent->speed = Human::kWalkSpeed;
    agent->acceleration = 14;
    agent->angularSpeed = 600;
    agent->radius = 0.55f;
    agent->height = 3;

    auto* collider = root->AddComponent<engine::BoxCollider>();
    // 3.4 high and centred at 1.7, the box runs from the ground to well above the crown at 2.82,
    // so it takes in the hats too.
    collider->size = {1.8f, 3.4f, 1.8f};
    collider->center = {0, 1.7f, 0};

    // 0.75 + 1.45 + 0.62 + 1.1 = 3.92, which leaves 1.1 above the crown for hats and for the
    // downward half of the bob.
    const float heartHeight = kHip + kHeadCentre + kHeadRadius + 1.1f;
    // A child of the root and not of the body, so the heart does not hop or lean with the
    // animation.
    Transform* icon = Part("Heart", r, {0, heartHeight, 0}, heart);
    icon->gameObject->AddComponent<HeartBillboard>()->height = heartHeight;
    // Starts hidden; Human gets the object as happinessIcon below.
    icon->gameObject->SetActive(false);

    auto* human = root->AddComponent<Human>();
    // The second value must equal a picture name that RegisterVillagerPortraits registers.
    human->info = {number, std::string("Portrait ") + cast.name};
    human->happinessIcon = icon->gameObject;
    // Left first, then right. The walk and run clips send FootPrint with 0 and then 1, so keep
    // this order in step with theirs.
    human->footPrint = {Step("Step L", legL), Step("Step R", legR)};
    AddAvatar(root, number, cast, body);
    root->SetActive(true);
    return root;
}

}  // namespace

// Built once from TheCast in the same order, so an index into these names is also valid for
// CastLook.
const std::vector<std::string>& CastNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Cast& c : TheCast()) out.emplace_back(c.name);
        return out;
    }();
    return names;
}

// An index past the end of the cast throws std::out_of_range. The reference points into the static
// table and stays valid while the program runs.
const Look& CastLook(std::size_t i) { return TheCast().at(i).look; }

// Registers factories only. No mesh is made until a villager is first spawned, which keeps
// start-up short.
void RegisterVillagerTemplates() {
    const auto& cast = TheCast();
    for (std::size_t i = 0; i < cast.size(); ++i) {
        const Cast& c = cast[i];
        // Holds the cast entry by reference, which works because TheCast's list is static and
        // never resized; i is copied, since the loop variable is gone by the time a factory runs.
        engine::Resources::Register("Human/" + std::string(c.name), [i, &c](Transform* parent) {
            // The factories come from one lambda expression and so share this one static list,
            // with a place for each member of the cast.
            static std::vector<Meshes> made(TheCast().size());
            Meshes& m = made[i];
            // The torso pointer marks whether the set exists, and all three meshes are stored
            // together. A second spawn of the same villager skips this and reuses them.
            if (!m.torso) m = {Shared(TorsoMesh(c.look, c.seed)), Shared(LegMesh(c.look)), Shared(ArmMesh(c.look))};
            return Build(static_cast<int>(i), c, m, parent);
        });
    }
}

}  // namespace content::villagers
