/*
 * Assembles the minions and their work spots as trees of GameObjects and registers one builder for
 * each under its resource path. A builder makes an inactive root, hangs parts and particle systems
 * on it, fills in the script's fields and only then activates it. The four people go through
 * BuildPerson and Animate, which tie the animator's named properties to the limbs; the scarecrow
 * binds its own. Meshes sit in function-local statics, made on a builder's first call and shared
 * by later copies.
 */
#include "content/workers/WorkerTemplates.h"

#include <memory>
#include <string>

#include "content/meshes/IslandMeshes.h"
#include "content/meshes/Palette.h"
#include "content/meshes/WorkSpotMeshes.h"
#include "content/workers/WorkerControllers.h"
#include "content/workers/WorkerMeshes.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshAgent.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Rigidbody.h"
#include "production/Farmer_Field.h"
#include "production/Fish.h"
#include "production/Fish_Water.h"
#include "production/Lumber.h"
#include "production/Lumber_Tree.h"
#include "production/Milk.h"
#include "production/Milk_Cow.h"
#include "production/Miner.h"
#include "production/Miner_Stone.h"
#include "production/Scarecrow.h"

namespace content::workers {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Transform;
using engine::Vector3;
namespace p = palette;

constexpr float kSeaDrop = 1.7f;  // from a jetty's deck down to the water
// Workers are drawn larger than life beside their houses, so that they read from the game's
// camera; their walking surface and their spots keep their true sizes.
constexpr float kWorkerScale = 1.4f;

// Meshes are shared by every copy of a template: made once.
std::shared_ptr<engine::Mesh> Shared(engine::Mesh mesh) {
    return std::make_shared<engine::Mesh>(std::move(mesh));
}

// Without a mesh the child gets no renderer and serves as a bare joint or marker, as the hand and
// the job positions do.
Transform* Part(const char* name, Transform* parent, Vector3 at,
                std::shared_ptr<engine::Mesh> mesh = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(at);
    if (mesh) object->AddComponent<engine::MeshRenderer>(std::move(mesh));
    return object->transform();
}

ParticleSystem* Puff(const char* name, Transform* parent, Vector3 at, Color a, Color b, int count,
                     float size) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(at);
    auto* puff = object->AddComponent<ParticleSystem>();
    puff->burstCount = count;
    puff->shape = ParticleSystem::Shape::Sphere;
    puff->radius = 0.3f;
    puff->startSpeed = {0.8f, 2.2f};
    puff->startSize = {size * 0.6f, size};
    puff->startLifetime = {0.35f, 0.7f};
    puff->startColorA = a;
    puff->startColorB = b;
    puff->drag = 3;
    puff->gravity = -0.4f;
    puff->endSizeScale = 1.3f;
    return puff;
}

// Chips and leaves fly up and fall back.
ParticleSystem* Burst(const char* name, Transform* parent, Vector3 at, Color a, Color b, int count) {
    // Starts from a Puff and overrides what differs. Radius, lifetime and the size range still
    // come from there, so changing them in Puff changes the bursts too.
    ParticleSystem* burst = Puff(name, parent, at, a, b, count, 0.35f);
    burst->shape = ParticleSystem::Shape::Cone;
    burst->coneAngle = 40;
    burst->startSpeed = {3, 6};
    burst->gravity = 9;
    burst->drag = 0.5f;
    burst->endSizeScale = 0.6f;
    return burst;
}

// The root of a template, built inactive so that every part and setting is in place before
// its components wake; Finish shows it.
GameObject* Root(const char* name, Transform* parent) {
    GameObject* root = GameObject::Create(name, parent);
    // Switched off before any component is added, so none of them can wake with its fields still
    // unset.
    root->SetActive(false);
    return root;
}

GameObject* Finish(GameObject* root) {
    root->SetActive(true);
    return root;
}

// Shared by the people and the scarecrow, with only the speed differing. The agent type has to be
// that of the workers' walking surface, since the villagers walk type 0.
void Setup(engine::NavMeshAgent* agent, float speed) {
    agent->agentTypeID = kWorkerAgentType;
    agent->speed = speed;
    agent->acceleration = 30;
    agent->radius = 0.45f;
    agent->height = 3;
    agent->angularSpeed = 720;
    agent->avoidOthers = false;
}

// ---- people ----

struct Person {
    Transform* body;
    Transform* armL;
    Transform* armR;
    Transform* legL;
    Transform* legR;
    Transform* hand;  // the right hand, where the tool is held
};

struct PersonMeshes {
    std::shared_ptr<engine::Mesh> torso, leg, arm, tool;
};

PersonMeshes MeshesFor(const Outfit& outfit, std::uint32_t seed) {
    return {Shared(TorsoMesh(outfit, seed)), Shared(LegMesh(outfit)), Shared(ArmMesh(outfit)),
            Shared(ToolMesh(outfit.tool))};
}

// Arms hang from the body and legs from the root, so a lean or a crouch carries the arms, head and
// tool along while the legs stay at hip height. Before Enlarge the shoulders are 1.05 + 0.92 =
// 1.97 above the ground and the hand 0.85 below them.
Person BuildPerson(GameObject* root, const PersonMeshes& m) {
    Transform* r = root->transform();
    Person person{};
    person.body = Part("Body", r, {0, kHipHeight, 0}, m.torso);
    person.legL = Part("Leg L", r, {-0.2f, kHipHeight, 0}, m.leg);
    person.legR = Part("Leg R", r, {0.2f, kHipHeight, 0}, m.leg);
    person.armL = Part("Arm L", person.body, {-0.58f, kShoulderHeight - 0.08f, 0}, m.arm);
    person.armR = Part("Arm R", person.body, {0.58f, kShoulderHeight - 0.08f, 0}, m.arm);
    person.hand = Part("Hand", person.armR, {0, -kArmLength + 0.1f, 0.02f});
    Part("Tool", person.hand, {}, m.tool);
    return person;
}

// Each call writes the whole rotation, so a turn about y or z given to the part elsewhere is lost
// once the property is driven.
void BindSwing(engine::Animator* a, const char* property, Transform* part) {
    a->BindPose(property, [part](float degrees) { part->SetLocalEulerAngles({degrees, 0, 0}); });
}

void Enlarge(GameObject* root) {
    root->transform()->SetLocalScale({kWorkerScale, kWorkerScale, kWorkerScale});
}

// The animator and agent first (the worker finds them when it wakes), then the worker.
template <typename Worker>
Worker* Animate(GameObject* root, const Person& person,
                std::shared_ptr<const engine::AnimatorController> controller, float speed) {
    Enlarge(root);
    auto* animator = root->AddComponent<engine::Animator>();
    Setup(root->AddComponent<engine::NavMeshAgent>(), speed);
    Transform* body = person.body;
    // The curve's value is an offset from the hip height, not a position: 0 is standing, and -0.2
    // would put the body at 0.85. Setting it afresh each time keeps a bob from adding up.
    animator->BindPose("body.y", [body](float y) { body->SetLocalPosition({0, kHipHeight + y, 0}); });
    animator->BindPose("body.rx", [body](float x) { body->SetLocalEulerAngles({x, 0, 0}); });
    BindSwing(animator, "armL", person.armL);
    BindSwing(animator, "armR", person.armR);
    BindSwing(animator, "legL", person.legL);
    BindSwing(animator, "legR", person.legR);
    animator->SetController(std::move(controller));
    auto* worker = root->AddComponent<Worker>();
    // Left foot first, then right. The puffs are children of the legs at sole height, so they move
    // with the swinging boots. A Worker type needs a footPrint member to be built here.
    worker->footPrint = {
        Puff("Step L", person.legL, {0, -kHipHeight, 0}, Color::Hex(0xE8DCC4), p::kWhite, 3, 0.35f),
        Puff("Step R", person.legR, {0, -kHipHeight, 0}, Color::Hex(0xE8DCC4), p::kWhite, 3, 0.35f)};
    return worker;
}

// Fields are filled by position: shirt, trim, pants, skin, hat, then the hat's kind and the tool.
// The first five are all colours, so swapping two still compiles.
const Outfit kLumberjack{Color::Hex(0xD8463A),
                         Color::Hex(0x3A2A22),
                         Color::Hex(0x3F63A8),
                         Color::Hex(0xF5C9A0),
                         Color::Hex(0x2E8B57),
                         Hat::Beanie,
                         Tool::Axe};
const Outfit kMiner{Color::Hex(0xF28C28), Color::Hex(0xF7E04B), Color::Hex(0x5D6B80), Color::Hex(0xE9B48A),
                    Color::Hex(0xFFD23F), Hat::HardHat,         Tool::Pickaxe};
const Outfit kFisher{Color::Hex(0xFFD23F),
                     Color::Hex(0xF2F2F2),
                     Color::Hex(0x2D4E8A),
                     Color::Hex(0xF5C9A0),
                     Color::Hex(0xFFC21A),
                     Hat::SouWester,
                     Tool::Rod};
const Outfit kMilker{Color::Hex(0x4F8EDB),
                     Color::Hex(0xFFFFFF),
                     Color::Hex(0x3A6FB8),
                     Color::Hex(0xF0C29A),
                     Color::Hex(0xF2D16B),
                     Hat::StrawHat,
                     Tool::Pail};

GameObject* BuildLumber(Transform* parent) {
    static const PersonMeshes meshes = MeshesFor(kLumberjack, 41);
    GameObject* root = Root("Lumber", parent);
    auto* lumber = Animate<Lumber>(root, BuildPerson(root, meshes), LumberController(), 5);
    // Set while the root is still inactive, so the job is already in place when the worker wakes
    // in Finish.
    lumber->job = AI_Script::Job::LUMBER;
    return Finish(root);
}

GameObject* BuildMiner(Transform* parent) {
    static const PersonMeshes meshes = MeshesFor(kMiner, 43);
    GameObject* root = Root("Miner", parent);
    auto* miner = Animate<Miner>(root, BuildPerson(root, meshes), MinerController(), 4.5f);
    miner->job = AI_Script::Job::MINER;
    return Finish(root);
}

GameObject* BuildFisher(Transform* parent) {
    static const PersonMeshes meshes = MeshesFor(kFisher, 47);
    static const auto hookMesh = Shared(HookMesh());
    static const auto fishMesh = Shared(FishMesh());
    GameObject* root = Root("Fisher", parent);
    const Person person = BuildPerson(root, meshes);
    auto* fisher = Animate<Fish>(root, person, FisherController(), 4.5f);
    fisher->job = AI_Script::Job::FISH;
    // The rod's tip, where the line hangs from, moves with the arm.
    Transform* tip = Part("Rod Tip", person.hand, {0, -0.6f, 2.6f});
    fisher->hook_StartPosition = tip;
    fisher->body = tip;
    // Divided by the scale so that the enlarged root brings it back to true size: 7.5 becomes
    // about 5.36 here and 7.5 in the world. BuildFisherWater's numbers match: a fisher at z 0.9
    // facing -z casts to 0.9 - 7.5 = -6.6, where the ripples are.
    fisher->hook_EndPosition =
        Part("Cast Point", root->transform(), Vector3{0, -kSeaDrop, 7.5f} * (1 / kWorkerScale));
    // The hook hangs on the root, not the rod, so the arm's swing does not drag it along; it only
    // starts out at the tip's world position.
    fisher->hook = Part("Hook", root->transform(), {}, hookMesh);
    fisher->hook->SetPosition(tip->position());
    fisher->fish_obj = Part("Catch", fisher->hook, {0, -0.55f, 0}, fishMesh);
    fisher->fish_obj->SetLocalEulerAngles({0, 0, 70});
    // The catch is a child of the hook and rides along with it, but has its own switch: activating
    // the hook alone leaves the fish hidden.
    fisher->fish_obj->gameObject->SetActive(false);
    fisher->hook->gameObject->SetActive(false);
    return Finish(root);
}

GameObject* BuildMilker(Transform* parent) {
    static const PersonMeshes meshes = MeshesFor(kMilker, 53);
    GameObject* root = Root("Milker", parent);
    auto* milker = Animate<Milk>(root, BuildPerson(root, meshes), MilkerController(), 4.5f);
    milker->job = AI_Script::Job::MILK;
    return Finish(root);
}

// With no legs to bind, the scarecrow skips BuildPerson and Animate and repeats their order by
// hand: animator and agent, bindings, controller, then the script.
GameObject* BuildFarmer(Transform* parent) {
    static const auto bodyMesh = Shared(ScarecrowBodyMesh());
    static const auto armL = Shared(ScarecrowArmMesh(true));
    static const auto armR = Shared(ScarecrowArmMesh(false));
    static const auto pole = Shared(ScarecrowPoleMesh());
    GameObject* root = Root("Farmer", parent);
    Enlarge(root);
    // An extra level between the root and the visible parts. Hop and spin write this object's
    // position and rotation, leaving the root's own to the agent that walks it.
    Transform* hopper = Part("Body", root->transform(), {});
    Part("Pole", hopper, {}, pole);
    Transform* body = Part("Scarecrow", hopper, {0, 1.2f, 0}, bodyMesh);
    Transform* left = Part("Arm L", body, {-0.42f, 0.78f, 0}, armL);
    Transform* right = Part("Arm R", body, {0.42f, 0.78f, 0}, armR);
    auto* animator = root->AddComponent<engine::Animator>();
    Setup(root->AddComponent<engine::NavMeshAgent>(), 7);
    animator->BindPose("hop", [hopper](float y) { hopper->SetLocalPosition({0, y, 0}); });
    animator->BindPose("spin", [hopper](float yaw) { hopper->SetLocalEulerAngles({0, yaw, 0}); });
    // The scarecrow's arms lie along x, so a turn about z raises and lowers them, where the
    // people's armL and armR turn about x.
    animator->BindPose("armL", [left](float z) { left->SetLocalEulerAngles({0, 0, z}); });
    animator->BindPose("armR", [right](float z) { right->SetLocalEulerAngles({0, 0, z}); });
    animator->SetController(ScarecrowController());
    auto* farmer = root->AddComponent<Scarecrow>();
    farmer->job = AI_Script::Job::SCARECROW;
    // Both puffs hang on the root, not the hopper, so the dust stays on the ground while the body
    // is in the air.
    farmer->jumpParticle = Puff("Take-off", root->transform(), {}, Color::Hex(0xF2E3B3), p::kWheat, 5, 0.45f);
    farmer->endJumpParticle =
        Puff("Landing", root->transform(), {}, Color::Hex(0xE8DCC4), p::kWhite, 7, 0.5f);
    return Finish(root);
}

// ---- spots ----

Transform* JobPosition(Transform* spot, Vector3 at) {
    return Part("Job Position", spot, at);
}

GameObject* BuildLumberTree(Transform* parent) {
    constexpr float kHeight = 7.5f;
    // Stump and top take the same height, and the top's place is derived from it: 0.12 * 7.5 = 0.9
    // above the ground. Change it only through the constant.
    static const auto stump = Shared(TreeStump(kHeight));
    static const auto top = Shared(TreeTop(kHeight, 71));
    GameObject* root = Root("Lumber Tree", parent);
    auto* tree = root->AddComponent<Lumber_Tree>();
    Part("Stump", root->transform(), {}, stump);
    tree->tree_top = Part("Tree Top", root->transform(), {0, 0.12f * kHeight, 0}, top);
    tree->top_Rigidbody = tree->tree_top->gameObject->AddComponent<engine::Rigidbody>();
    // Kinematic, so physics does not pull the top down while the tree stands. It is an object
    // apart from the stump and can move without it.
    tree->top_Rigidbody->isKinematic = true;
    tree->jobPosition = JobPosition(root->transform(), {0, 0, -2.3f});
    tree->particle = Burst("Chips", root->transform(), {0, 1.4f, -0.6f}, p::kLeafLight, p::kWoodLight, 14);
    return Finish(root);
}

GameObject* BuildMinerStone(Transform* parent) {
    static const auto rock = Shared(MiningRockMesh(73));
    GameObject* root = Root("Miner Stone", parent);
    auto* stone = root->AddComponent<Miner_Stone>();
    Part("Rock", root->transform(), {}, rock);
    stone->actionScale_Y = 0.75f;
    stone->jobPosition = JobPosition(root->transform(), {0, 0, -3.3f});
    stone->particle = Burst("Chips", root->transform(), {0, 1.2f, -1.8f}, p::kStone, p::kGold, 12);
    return Finish(root);
}

GameObject* BuildFisherWater(Transform* parent) {
    static const auto ripples = Shared(RipplesMesh());
    GameObject* root = Root("Fisher Water", parent);
    auto* water = root->AddComponent<Fish_Water>();
    // The fisher stands back on the deck and casts out over the side, to -z.
    water->jobPosition = JobPosition(root->transform(), {0, 0, 0.9f});
    const Vector3 castAt{0, -kSeaDrop, -6.6f};
    Transform* rings = Part("Ripples", root->transform(), castAt, ripples);
    // The lookup finds a renderer only because Part was given a mesh.
    rings->gameObject->GetComponent<engine::MeshRenderer>()->castShadows = false;
    water->waterParticle =
        Puff("Ripple", root->transform(), castAt, Color::Hex(0xDDF3FF), p::kWhite, 10, 0.5f);
    water->splashParticle = Burst("Splash", root->transform(), castAt, Color::Hex(0xBFE6FF), p::kWhite, 18);
    return Finish(root);
}

GameObject* BuildMilkerCow(Transform* parent) {
    static const auto cowMesh = Shared(CowMesh(79));
    static const auto pail = Shared(MilkPailMesh());
    GameObject* root = Root("Milker Cow", parent);
    auto* cow = root->AddComponent<Milk_Cow>();
    Part("Cow", root->transform(), {}, cowMesh);
    Part("Pail", root->transform(), {0.2f, 0, -1.0f}, pail);
    cow->jobPosition = JobPosition(root->transform(), {-0.2f, 0, -1.9f});
    cow->cow_Particle =
        Puff("Milk Hearts", root->transform(), {0, 2.6f, -0.4f}, p::kHeart, p::kWhite, 8, 0.5f);
    // A stronger lift than the -0.4 set by Puff, so the hearts rise faster.
    cow->cow_Particle->gravity = -2;
    return Finish(root);
}

GameObject* BuildFarmerField(Transform* parent) {
    static const auto plot = Shared(FieldPlotMesh());
    static const auto wheat = Shared(WheatMesh());
    GameObject* root = Root("Farmer Field", parent);
    auto* field = root->AddComponent<Farmer_Field>();
    Part("Plot", root->transform(), {}, plot)->gameObject->GetComponent<engine::MeshRenderer>()->castShadows =
        false;
    field->wheat = Part("Wheat", root->transform(), {0, 0.45f, 0}, wheat);
    field->wheat->SetLocalScale({1, 0, 1});  // sown at the first bout
    // A field keeps the world's way round: the scarecrow works at its corner nearest the camera.
    field->jobPosition = JobPosition(root->transform(), {-3.7f, 0, 3.7f});
    field->harvestParticle = Burst("Chaff", root->transform(), {0, 0.8f, 0}, p::kWheat, p::kWheatDark, 20);
    // Spreads the chaff over the field; the 0.3 inherited from Puff suits a single point of
    // impact.
    field->harvestParticle->radius = 2.5f;
    return Finish(root);
}

}  // namespace

// The path strings are lookup keys, apart from the object names: AI/LumberTree makes "Lumber
// Tree". A new template needs a builder of the same form, taking a parent and returning the root,
// and a line here.
void RegisterWorkerTemplates() {
    using engine::Resources;
    Resources::Register("AI/Lumber", BuildLumber);
    Resources::Register("AI/Miner", BuildMiner);
    Resources::Register("AI/Fisher", BuildFisher);
    Resources::Register("AI/Milker", BuildMilker);
    Resources::Register("AI/Farmer", BuildFarmer);
    Resources::Register("AI/LumberTree", BuildLumberTree);
    Resources::Register("AI/MinerStone", BuildMinerStone);
    Resources::Register("AI/FisherWater", BuildFisherWater);
    Resources::Register("AI/MilkerCow", BuildMilkerCow);
    Resources::Register("AI/FarmerField", BuildFarmerField);
}

}  // namespace content::workers
