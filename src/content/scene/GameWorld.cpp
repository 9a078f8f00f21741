/*
 * Turns a SceneLayout into live scene objects. BuildIslands names the layers, registers the worker
 * templates, builds the home, then walks the island list in order, giving each one its ground,
 * decoration, house, bridge and sign. Parts that other code must reach later, such as lamps,
 * benches and builders, are collected as pointers in the returned GameWorld. BuildGameManager
 * copies the islands and the door from that record into a GameManager, so it runs after
 * BuildIslands. Layers are looked up by name while objects are made, which is why
 * RegisterSceneLayers comes first.
 */
#include "content/scene/GameWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "content/meshes/HomeMeshes.h"
#include "content/meshes/IslandMeshes.h"
#include "content/meshes/KitAuthor.h"
#include "content/meshes/Parts.h"
#include "content/meshes/SpecialItems.h"
#include "content/rig/CameraRig.h"
#include "content/scene/HouseEffectBuilder.h"
#include "content/workers/HouseKinds.h"
#include "content/workers/NavigationSurfaces.h"
#include "content/workers/WorkerTemplates.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "production/Builder.h"
#include "ui/WorldIslandCanvas.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// An island of radius 10 takes its bridge end 8 from the centre, so the outermost planks overlap
// its rim.
constexpr float kGrassShare = 0.8f;  // bridges land this far out from an island's centre

// An unknown name gives a negative index, which is turned into layer 0. A name that was not
// registered in time therefore raises no error; its objects just end up on layer 0.
int Layer(const char* name) {
    const int layer = engine::LayerMask::NameToLayer(name);
    return layer < 0 ? 0 : layer;
}

// Position and yaw are local to the parent; with a null parent the object stands at the root of
// the scene. The mesh is moved into a shared pointer of its own, so objects made here do not share
// geometry.
GameObject* MeshObject(std::string name, Transform* parent, engine::Mesh mesh, Vector3 at, float yaw = 0) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->transform()->SetLocalPosition(at);
    object->transform()->SetLocalEulerAngles({0, yaw, 0});
    object->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(mesh)));
    return object;
}

// An object without a renderer, used only for its pose: a hinge, a root for other objects, or a
// spot that the builder reads.
Transform* Marker(std::string name, Transform* parent, Vector3 at, float yaw = 0) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->transform()->SetLocalPosition(at);
    object->transform()->SetLocalEulerAngles({0, yaw, 0});
    return object->transform();
}

// ---- home ----

GameObject* Flat(GameObject* object) {
    // The object must already have a MeshRenderer, as everything from MeshObject does. It is
    // handed back so that the call can be wrapped around its creation.
    object->GetComponent<engine::MeshRenderer>()->castShadows = false;
    return object;
}

// Globe and light are one object. The glass is emissive from the start, while the light keeps its
// default colour and range unless the caller sets them, as BuildSubject does.
engine::Light* Lamp(std::string name, Transform* parent, Vector3 at, engine::Mesh glass) {
    GameObject* globe = MeshObject(std::move(name), parent, std::move(glass), at);
    globe->GetComponent<engine::MeshRenderer>()->emissive = true;
    auto* lamp = globe->AddComponent<engine::Light>(engine::LightType::Point);
    lamp->intensity = 0;  // the day and night cycle lights it
    return lamp;
}

engine::Mesh DecorMesh(const Decor& decor) {
    switch (decor.kind) {
        case DecorKind::Pine:
            return PineTree(decor.size, decor.seed);
        case DecorKind::Round:
            return RoundTree(decor.size, decor.seed);
        case DecorKind::Bush:
            return Bush(decor.size, decor.seed);
        case DecorKind::Rock:
            return Rock(decor.size, decor.seed);
        case DecorKind::Flowers:
            // For flowers the size is cut to a whole number and kept at 1 or more: 3.7 becomes 3,
            // and 0.6 becomes 0 and then 1.
            return FlowersMesh(std::max(1, static_cast<int>(decor.size)), decor.seed);
        case DecorKind::Plaza:
            return PlazaMesh(decor.size);
        case DecorKind::Fountain:
            return FountainMesh(decor.size);
        case DecorKind::Path:
            return PathMesh(decor.size);
    }
    // Reached only by a value outside the named kinds. The switch has no default, so a compiler
    // can warn when a new kind is not handled.
    return Bush(decor.size, decor.seed);
}

// Positions are local to the island. Without a yaw of its own, a piece turns in steps of 30
// degrees: seed 17 gives 17 % 12 = 5, so 150 degrees.
void BuildDecor(const std::vector<Decor>& decor, Transform* island) {
    for (std::size_t i = 0; i < decor.size(); ++i) {
        engine::Mesh mesh = DecorMesh(decor[i]);
        // Built before the mesh is moved away below; the index keeps pieces of one kind apart by
        // name.
        std::string name = mesh.name + " " + std::to_string(i);
        // Unless turned on purpose, turned by its seed, so that neighbours of one kind differ.
        const float yaw = decor[i].yaw.value_or(static_cast<float>(decor[i].seed % 12) * 30);
        GameObject* object = MeshObject(std::move(name), island, std::move(mesh), decor[i].position, yaw);
        if (decor[i].kind == DecorKind::Plaza || decor[i].kind == DecorKind::Path) Flat(object);
    }
}

// The door turns on its hinge; the leaf under it is turned back to the house's way.
Transform* BuildDoor(Transform* house) {
    Transform* hinge = Marker("Door", house, HomeDoorHinge());
    // This sets the world rotation, which cancels the yaw inherited from the house. In a house
    // turned by 150 degrees the hinge gets a local yaw of -150 and so stands at 0 in the world.
    hinge->SetEulerAngles({});
    // With the hinge at world 0, the house's world yaw serves directly as the leaf's local yaw.
    // The house must have its final rotation by now, as it has when it comes from MeshObject.
    MeshObject("Door Leaf", hinge, HomeDoorMesh(), {}, house->eulerAngles().y);
    return hinge;
}

// Fills the home's part of world. The layout's positions are relative to the island, and those of
// the windows, door and porch lantern to the house.
void BuildHome(const HomeLayout& home, GameWorld& world) {
    GameObject* island =
        Flat(MeshObject("Home Island", nullptr, IslandMesh(home.radius, home.seed), home.position));
    // Bridge planks carry the same layer, so one mask finds both the home's ground and the
    // bridges.
    island->layer = Layer(GameManager::kHumunSurfaceLayer);
    world.home = island;
    Transform* root = island->transform();

    GameObject* house = MeshObject("Home", root, HomeHouseMesh(), home.house.position, home.house.yaw);
    BuildDecor(home.decor, root);
    // A separate object at the house's origin, so that the lit windows can be switched without
    // touching the house's own mesh.
    world.homeWindows = MeshObject("Windows", house->transform(), HomeHouseWindowsLit(), {});
    world.homeWindows->GetComponent<engine::MeshRenderer>()->emissive = true;
    world.homeWindows->SetActive(false);  // lit at night
    world.homeDoor = BuildDoor(house->transform());
    world.porchLamps.push_back(
        Lamp("Porch Lantern", house->transform(), HomePorchLampPosition(), parts::LampGlobe(0.32f)));

    for (std::size_t i = 0; i < home.benches.size(); ++i) {
        const Placed& bench = home.benches[i];
        world.benches.push_back(
            MeshObject("Bench " + std::to_string(i), root, BenchMesh(), bench.position, bench.yaw)
                ->transform());
    }
    for (std::size_t i = 0; i < home.lampPosts.size(); ++i) {
        // The globe is a child raised to the lamp's height, and its Light is what goes into the
        // list, not the post.
        GameObject* post = MeshObject("Lamp " + std::to_string(i), root, LampPostMesh(), home.lampPosts[i]);
        world.lampPosts.push_back(
            Lamp("Globe", post->transform(), {0, LampPostLightHeight(), 0}, LampGlobeMesh()));
    }
    // Each bed adds its index to the home's seed, so beds differ from each other but stay the same
    // on every run: seed 7 gives 7, 8, 9.
    for (std::size_t i = 0; i < home.flowerBeds.size(); ++i)
        MeshObject("Flowers " + std::to_string(i), root,
                   FlowerBedMesh(2.6f, home.seed + static_cast<std::uint32_t>(i)), home.flowerBeds[i]);
    for (std::size_t i = 0; i < home.garbageSpots.size(); ++i)
        Flat(MeshObject("Garbage Spot " + std::to_string(i), root, GarbageSpotMesh(), home.garbageSpots[i]));
    // Plain addition gives the world position because the home island has neither rotation nor
    // scale: home at (5, 0, 0) and spot (2, 0, 1) give (7, 0, 1).
    for (const Vector3& spot : home.garbageSpots) world.garbageSpots.push_back(home.position + spot);
}

// ---- a production house ----

// The box around the base group's pieces, in the house's space.
void FitCollider(engine::BoxCollider* box, const HouseKit& kit) {
    // The box starts inside out, lo at the largest float and hi at its negative, so that the first
    // corner replaces both.
    Vector3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
               std::numeric_limits<float>::max()};
    Vector3 hi = lo * -1;
    // Only stage 0 counts; pieces of later levels do not widen the box.
    for (const HousePiece* piece : kit.Stage(0)) {
        if (!piece->mesh || piece->night) continue;
        const engine::Bounds b = piece->mesh->bounds();
        // The three bits of corner pick min or max on each axis: 5 is binary 101, so max x, min y,
        // max z. All eight are needed because, once a piece is rotated, any of them may be the
        // outermost.
        for (int corner = 0; corner < 8; ++corner) {
            Vector3 c{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                      corner & 4 ? b.max.z : b.min.z};
            // Scale, then rotation, then translation, the order in which a transform applies them.
            // Another order would misplace pieces that are turned and scaled unevenly.
            c = {c.x * piece->scale.x, c.y * piece->scale.y, c.z * piece->scale.z};
            c = piece->rotation * c + piece->position;
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
        }
    }
    if (lo.x > hi.x) return;  // no solid piece: keep the unit box
    // For example, lo (-2, 0, -1) and hi (4, 3, 1) give the centre (1, 1.5, 0) and the size (6, 3,
    // 2).
    box->center = (lo + hi) * 0.5f;
    box->size = hi - lo;
}

// Size and position are in canvas units; the canvas root's scale turns them into world units. The
// UI layer is set on each child, not just on the canvas.
engine::RectTransform* UiChild(std::string name, Transform* parent, engine::Vector2 size,
                               engine::Vector2 at) {
    engine::RectTransform* rect = engine::ui::CreateUIObject(std::move(name), parent);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    rect->gameObject->layer = Layer("UI");
    return rect;
}

// The world-space canvas above the house: the fill bar and the yield label.
void BuildFillBar(Builder& builder, Transform* house, const SceneLayout& layout) {
    engine::Canvas* canvas = engine::ui::CreateCanvas("Canvas", 0, engine::RenderMode::WorldSpace);
    engine::RectTransform* root = canvas->rectTransform();
    root->SetParent(house, false);
    // Set after parenting, so height and scale are measured in the house's space.
    root->SetLocalPosition({0, layout.canvasHeight, 0});
    root->SetLocalScale({layout.canvasScale, layout.canvasScale, layout.canvasScale});
    // Canvas units, shrunk by canvasScale: a scale of 0.02 would make this 2.8 by 1.2 in the
    // house's space.
    root->SetSizeDelta({140, 60});
    root->gameObject->layer = Layer("UI");

    // A corner radius of half the height gives round ends. The fill is 8 narrower and 6 lower than
    // the bar, so a rim of 4 at the sides and 3 above and below stays visible.
    auto* back = UiChild("Bar", root, {124, 20}, {0, -10})->gameObject->AddComponent<engine::Image>();
    back->color = engine::Color::Hex(0x3A2A1E);
    back->cornerRadius = 10;
    auto* fill =
        UiChild("Fill", back->transform(), {116, 14}, {0, 0})->gameObject->AddComponent<engine::Image>();
    fill->color = engine::Color::Hex(0x7CDB4A);
    fill->cornerRadius = 7;
    // Filled horizontally, the image shows only the share given by the fill amount, so progress
    // needs no resizing. It starts empty.
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->SetFillAmount(0);

    auto* label = UiChild("Gold", root, {140, 30}, {0, 16})->gameObject->AddComponent<engine::Text>();
    label->fontSize = 22;
    label->bold = true;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = engine::Color::white();

    // The builder keeps pointers to these objects and changes them in place, so they must live as
    // long as it uses them.
    builder.oBJ.canvasPositon = root;
    builder.oBJ.time_Fill = fill;
    builder.info.goldText = label;
}

// The kinds are paired by name instead of cast, so the two enums need not share an order. A value
// outside the named kinds falls through to Lumber_House.
constexpr Builder::Type TypeOf(HouseKind kind) {
    switch (kind) {
        case HouseKind::Wood:
            return Builder::Type::Lumber_House;
        case HouseKind::Stone:
            return Builder::Type::Stone_House;
        case HouseKind::Fish:
            return Builder::Type::Fish_House;
        case HouseKind::Milk:
            return Builder::Type::Milk_House;
        case HouseKind::Farm:
            return Builder::Type::Farmer_House;
    }
    return Builder::Type::Lumber_House;
}

// The special item, hidden until bought; a lamp it carries joins the beacons.
GameObject* BuildSubject(HouseKind kind, Transform* house, std::vector<engine::Light*>& beacons) {
    SpecialItem item = BuildSpecialItem(kind);
    // Copied first, because the mesh that holds the name is moved away in the next call.
    std::string name = item.mesh.name;
    GameObject* subject = MeshObject(std::move(name), house, std::move(item.mesh), item.position, item.yaw);
    // The lamp's offset is in the item's space, so it follows the item's position and yaw. The
    // beacon joins the list even while its item is hidden, so the list also holds lamps of items
    // not yet bought.
    if (item.lamp) {
        engine::Light* lamp =
            Lamp("Beacon", subject->transform(), item.lamp->offset, parts::LampGlobe(item.lampGlass));
        lamp->color = item.lamp->color;
        lamp->range = item.lamp->range;
        beacons.push_back(lamp);
    }
    subject->SetActive(false);
    return subject;
}

}  // namespace

// The Builder component comes first, because the later steps hang their objects on it. The house
// gets no position of its own and so stands at the island's centre. Any lamp on its special item
// is added to beacons.
Builder* BuildHouse(int number, const IslandLayout& isle, Transform* island, const SceneLayout& layout,
                    std::vector<engine::Light*>& beacons) {
    const HouseKit kit = BuildHouseKit(isle.kind);
    GameObject* house = GameObject::Create("House", island);
    house->layer = Layer("Building");
    Builder* builder = workers::AddHouseKind(house, isle.kind);
    workers::BuildChildLand(builder, island, isle.radius);
    FitCollider(house->AddComponent<engine::BoxCollider>(), kit);

    // The model sits unrotated at the house's origin, so the collider fitted to the kit's pieces
    // also holds in the house's space. Being a separate object, it can bounce without moving the
    // collider or the markers.
    Transform* model = Marker("Model", house->transform(), {});
    builder->house_Effect = BuildHouseEffect(model, kit);
    builder->oBJ.house = model;
    builder->center = Marker("Center", house->transform(), kit.center);
    builder->oBJ.startPosition = Marker("Start Position", house->transform(), kit.homePoint);
    // Spots keep the kit's order, and each yaw sets the marker's facing.
    for (std::size_t i = 0; i < kit.workSpots.size(); ++i)
        builder->oBJ.jobPosition.push_back(Marker("Job Position " + std::to_string(i), house->transform(),
                                                  kit.workSpots[i].position, kit.workSpots[i].yaw));
    // A short kit is logged but does not stop the build; the house then has just the spots the kit
    // gives.
    if (builder->oBJ.jobPosition.size() < 5)
        engine::LogError(std::string("house kit ") + kit.name + " has fewer than 5 work spots");

    builder->oBJ.subject = BuildSubject(isle.kind, house->transform(), beacons);

    BuildFillBar(*builder, house->transform(), layout);
    builder->info.islandNumber = number;
    builder->info.sprite = isle.sprite;
    builder->type = TypeOf(isle.kind);
    house->SetActive(false);  // started when the island is owned
    return builder;
}

namespace {

// ---- bridges and signs ----

struct Disc {
    // In world space. Only x and z set a bridge's direction, and its planks lie level at the
    // height of the disc it starts from.
    Vector3 centre;
    float radius;
};

// Lays equal planks between the two discs, listed from the starting side towards the new island.
// Needs at least one segment, since the length is divided by it. With centres 30 apart and both
// radii 10, the bridge runs from 8 to 22: length 14, so 4 segments are 3.5 each, centred at 1.75,
// 5.25, 8.75 and 12.25 from its start.
std::vector<GameObject*> BuildBridge(const Disc& from, const Disc& to, int segments, Transform* island) {
    Vector3 flat{to.centre.x - from.centre.x, 0, to.centre.z - from.centre.z};
    const Vector3 dir = flat.Normalized();
    const Vector3 start = from.centre + dir * (from.radius * kGrassShare);
    const Vector3 end = to.centre - dir * (to.radius * kGrassShare);
    // The lower limit keeps the plank length above zero when both ends meet.
    const float length = std::max(Vector3::Distance(start, end), 1.0f);
    const float piece = length / static_cast<float>(segments);
    // With x before z, yaw 0 faces +z and 90 faces +x.
    const float yaw = std::atan2(dir.x, dir.z) * 180.0f / 3.14159265f;
    // One mesh serves all planks, as they are equally long.
    auto mesh = std::make_shared<engine::Mesh>(BridgeMesh(piece));
    std::vector<GameObject*> pieces;
    for (int j = 0; j < segments; ++j) {
        GameObject* plank = GameObject::Create("Bridge " + std::to_string(j), island);
        // World position and rotation are set after parenting, since the line between the discs is
        // in world space. The half step puts each plank's origin in the middle of its stretch.
        plank->transform()->SetPosition(start + dir * (piece * (static_cast<float>(j) + 0.5f)));
        plank->transform()->SetEulerAngles({0, yaw, 0});
        plank->AddComponent<engine::MeshRenderer>(mesh)->castShadows = false;
        plank->layer = Layer(GameManager::kHumunSurfaceLayer);
        plank->SetActive(false);
        pieces.push_back(plank);
    }
    return pieces;
}

// The sign stands at the island's centre but under the common sign root, so hiding or moving the
// island does not take it along. A null pinchCamera is simply passed on.
WorldIslandCanvas* BuildSign(int number, const IslandLayout& isle, Transform* signs,
                             const SceneLayout& layout, engine::PinchCamera* pinchCamera) {
    GameObject* post = MeshObject("Sign " + std::to_string(number), signs, PurchaseSignMesh(),
                                  {isle.position.x, 0, isle.position.z}, KitAuthor::kViewYaw);
    auto* sign = post->AddComponent<WorldIslandCanvas>();
    sign->number = number;
    sign->price = isle.price;
    sign->pinchCamera = pinchCamera;

    engine::Canvas* canvas = engine::ui::CreateCanvas("Price", 0, engine::RenderMode::WorldSpace);
    engine::RectTransform* root = canvas->rectTransform();
    root->SetParent(post->transform(), false);
    // Moved 0.2 along local -z from the board's centre, so that the text does not lie in that same
    // plane.
    root->SetLocalPosition(PurchaseSignBoardCentre() + Vector3{0, 0, -0.2f});
    root->SetLocalScale({layout.signScale, layout.signScale, layout.signScale});
    root->SetSizeDelta({160, 60});
    root->gameObject->layer = Layer("UI");
    auto* text = UiChild("Gold", root, {160, 60}, {0, 0})->gameObject->AddComponent<engine::Text>();
    text->fontSize = 30;
    text->bold = true;
    text->alignment = engine::TextAnchor::MiddleCenter;
    sign->goldText = text;
    post->SetActive(false);  // shown when it is the next island to buy
    return sign;
}

}  // namespace

// Both RigSettingsFor and BuildIslands call this, so either may run first; names already at their
// index are skipped on the second call.
void RegisterSceneLayers(const SceneLayout& layout) {
    for (const auto& [name, index] : layout.layers) {
        if (engine::LayerMask::NameToLayer(name) == index) continue;
        engine::LayerMask::SetLayerName(index, name);
    }
}

// The camera stands at a fixed offset from the point it looks at, so the area is shifted, not
// resized. With an x offset of 10, a look area from -20 to 30 gives camera bounds from -10 to 40.
CameraBounds BoundsForLookArea(const PanArea& area) {
    return {area.min_X + kViewOffset.x, area.max_X + kViewOffset.x, area.min_Z + kViewOffset.z,
            area.max_Z + kViewOffset.z};
}

namespace {

// Sets one bit per layer: layers 3 and 5 give 8 | 32 = 40. Unlike in Layer, an unknown name adds
// nothing, as falling back to 0 would make taps hit layer 0. An empty list gives an empty mask.
int MaskOf(const std::vector<std::string>& layers) {
    int mask = engine::LayerMask::Nothing;
    for (const std::string& name : layers)
        if (int layer = engine::LayerMask::NameToLayer(name); layer >= 0) mask |= 1 << layer;
    return mask;
}

}  // namespace

CameraRigSettings RigSettingsFor(const SceneLayout& layout) {
    // Must precede the MaskOf calls, which would drop any name not yet registered.
    RegisterSceneLayers(layout);
    CameraRigSettings settings;
    const CameraBounds bounds = BoundsForLookArea(layout.lookArea);
    settings.min_X = bounds.min_X;
    settings.max_X = bounds.max_X;
    settings.min_Z = bounds.min_Z;
    settings.max_Z = bounds.max_Z;
    settings.lookAt = layout.camera.lookAt;
    settings.zoom = layout.camera.zoom;
    settings.play_LayerMask = MaskOf(layout.camera.playTaps);
    settings.create_LayerMask = MaskOf(layout.camera.createTaps);
    settings.change_LayerMask = MaskOf(layout.camera.changeTaps);
    return settings;
}

GameWorld BuildIslands(const SceneLayout& layout, engine::PinchCamera* pinchCamera) {
    RegisterSceneLayers(layout);
    workers::RegisterWorkerTemplates();
    GameWorld world;
    BuildHome(layout.home, world);
    Transform* signs = GameObject::Create("Island Signs")->transform();
    // Indexed by island number. An entry is added only at the end of its pass, so a bridge can
    // start only from an earlier island, which is what the layout's parser demands.
    std::vector<Disc> discs;
    for (std::size_t n = 0; n < layout.islands.size(); ++n) {
        const IslandLayout& isle = layout.islands[n];
        const int number = static_cast<int>(n);
        GameObject* parent =
            Flat(MeshObject("Island " + std::to_string(number), nullptr, IslandMesh(isle.radius, isle.seed),
                            {isle.position.x, 0, isle.position.z}));
        GameManager::Island island;
        island.parent = parent;
        BuildDecor(isle.decor, parent->transform());
        island.builder = BuildHouse(number, isle, parent->transform(), layout, world.beacons);
        const Disc here{{isle.position.x, 0, isle.position.z}, isle.radius};
        // A bridgeFrom of -1 starts the bridge at the home; 2 starts it at the third island,
        // discs[2].
        const Disc from = isle.bridgeFrom < 0 ? Disc{layout.home.position, layout.home.radius}
                                              : discs[static_cast<std::size_t>(isle.bridgeFrom)];
        // The planks belong to the island they lead to, not to the one they start from.
        island.bridge = BuildBridge(from, here, layout.bridgeSegments, parent->transform());
        island.canvas = BuildSign(number, isle, signs, layout, pinchCamera);
        discs.push_back(here);
        world.island.push_back(island);
    }
    world.bounds = BoundsForLookArea(layout.lookArea);
    return world;
}

// Only the islands and the door are handed over here; lamps, benches, garbage spots and bounds
// stay in world for the caller to pass on.
GameManager* BuildGameManager(const GameWorld& world, UpgradePanel* upgradePanel, const CameraRig* rig) {
    GameObject* object = GameObject::Create("GameManager");
    auto* manager = object->AddComponent<GameManager>();
    manager->island = world.island;
    manager->homeDoor = world.homeDoor;
    std::vector<Builder*> houses;
    for (const GameManager::Island& island : world.island) houses.push_back(island.builder);
    // Runs once the manager has its islands and door, as it is given the manager itself along with
    // the houses in island order.
    workers::NavigationSurfaces::Build(*manager, houses);
    manager->components.upgradePanel = upgradePanel;
    // Without a rig the camera fields keep their defaults.
    if (rig) {
        manager->components.cameraController = rig->controller;
        manager->cam.main_Camera = rig->main_Camera;
        manager->cam.follow_Camera = rig->follow_Camera;
        manager->cam.pinchCamera = rig->pinchCamera;
    }
    return manager;
}

}  // namespace content
