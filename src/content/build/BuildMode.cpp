/*
 * Assembles build mode for the scene: ground under the islands, the home's footprint, a handle and
 * a slot for each usable item, and the buttons. BuildBuildMode loads the catalogue and registers
 * its templates first, then fills the menu's entries completely before any slot is made. That
 * order matters because a slot keeps a pointer to its entry's data, which a growing vector would
 * move. Button callbacks refer to the menu itself, so it must outlive them. The rules set here
 * cover camera and navigation; paying and recording are added by BuildMenu::Start.
 */
#include "content/build/BuildMode.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/build/BuildMenu.h"
#include "content/build/BuildTemplates.h"
#include "content/hud/HudWidgets.h"
#include "content/meshes/BuildMeshes.h"
#include "content/meshes/IslandMeshes.h"
#include "economy/LoadManager.h"
#include "economy/scene/GameManager.h"
#include "editing/Create_Adornment.h"
#include "editing/Create_Building.h"
#include "editing/Create_Road.h"
#include "editing/Pillar_Check.h"
#include "editing/Road_Set.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshSurface.h"
#include "engine/Rigidbody.h"
#include "engine/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "ui/CreateMode.h"
#include "ui/SlotImpomation.h"
#include "ui/UIManager.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using widgets::Place;

constexpr float kGroundDepth = 300;    // the ground sphere's centre below the grass
constexpr float kGrassMargin = 0.94f;  // of the grass: handles stay clear of the beach
constexpr int kRimDiscs = 24;
constexpr float kRimShare = 0.22f;  // a rim disc's radius, of the island's
constexpr float kCardWidth = 270, kCardHeight = 250, kCardGap = 22;

// NameToLayer answers an unknown name with a negative number; it becomes layer 0 here, since an
// object's layer cannot be negative.
int Layer(const char* name) {
    return std::max(0, engine::LayerMask::NameToLayer(name));
}

// Samples the outline every 3 degrees, 120 times in all. The search starts from radius, so the
// result is at most radius times the margin even where the grass bulges further.
float NarrowestGrass(float radius, std::uint32_t seed) {
    float narrowest = radius;
    for (int degrees = 0; degrees < 360; degrees += 3)
        narrowest = std::min(narrowest, IslandGrassRadius(radius, seed, static_cast<float>(degrees)));
    return narrowest * kGrassMargin;
}

// The grass as ground: a disc as wide as its narrowest part, and round the rim smaller discs
// reaching out into each bulge, so that all of the lawn takes a handle and no beach does.
void AddGrassGround(Transform* island, float radius, std::uint32_t seed) {
    AddGround(island, {}, NarrowestGrass(radius, seed));
    const float rim = radius * kRimShare;
    // The discs stand 15 degrees apart and overlap. On a round island of radius 100 each has
    // radius 22 and its centre about 72 out, which puts neighbouring centres some 19 apart.
    for (int i = 0; i < kRimDiscs; ++i) {
        const float degrees = 360.f * static_cast<float>(i) / kRimDiscs;
        // Taking the disc's own radius off puts its outer edge on the margin. With radius 50 and
        // grass 48 wide at this angle, rim is 11 and reach 45.12 - 11 = 34.12, so the disc ends at
        // 45.12.
        const float reach = IslandGrassRadius(radius, seed, degrees) * kGrassMargin - rim;
        // At zero or less the disc would sit on the centre or slip to the opposite side.
        if (reach <= 0) continue;
        const float a = degrees * engine::Deg2Rad;
        AddGround(island, {std::cos(a) * reach, 0, std::sin(a) * reach}, rim);
    }
}

// Puts the home on the same layer that BuildHandle names in each handle's overlap mask. Does
// nothing if the world has no home or the home has no child called "Home".
void AddHomeFootprint(const GameWorld& world) {
    if (!world.home) return;
    Transform* home = world.home->transform()->Find("Home");
    if (!home) return;
    home->gameObject->layer = Layer(Create_OBJ::kBuildingLayer);
    FitBoxToModel(home->gameObject, 1);
}

// ---- handles ----

Create_OBJ* AddHandleKind(GameObject* root, const BuildItem& item) {
    if (item.house) {
        auto* house = root->AddComponent<Create_Building>();
        // Name runs one ahead of HouseKind, so a kind of value 2 becomes the name of value 3. The
        // two enums must keep the same order; BuildMenu::Placed starts a house only when the name
        // is not None.
        house->buildingName = static_cast<Create_OBJ::Name>(static_cast<int>(*item.house) + 1);
        return house;
    }
    if (item.tab == BuildItem::Tab::Roads) return root->AddComponent<Create_Road>();
    return root->AddComponent<Create_Adornment>();
}

// Gives a road handle a trigger one tile wide, standing on height 0, and tells its Road_Set which
// parts of the model are the four edges.
void AddSensor(Create_Road& road, GameObject* model) {
    GameObject* sensor = GameObject::Create("Sensor", road.transform());
    auto* box = sensor->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {kRoadTile, 1, kRoadTile};
    box->center = {0, 0.5f, 0};
    auto* set = sensor->AddComponent<Road_Set>();
    // Finds the model's child named "Edge " and the tag. If it is missing, the list still has one
    // element, a null, so whoever walks these lists must test each pointer.
    auto edge = [&](const char* tag) {
        Transform* t = model->transform()->Find(std::string("Edge ") + tag);
        return std::vector<engine::MeshRenderer*>{t ? t->gameObject->GetComponent<engine::MeshRenderer>()
                                                    : nullptr};
    };
    set->up_Set = edge(Road_Set::kUpTag);
    set->down_Set = edge(Road_Set::kDownTag);
    set->right_Set = edge(Road_Set::kRightTag);
    set->left_Set = edge(Road_Set::kLeftTag);
    road.current_Road = set;
}

Create_OBJ* BuildHandle(const BuildItem& item, const CameraRig& rig) {
    GameObject* root = GameObject::Create("Handle " + item.name);
    // The handle stays inactive until BuildMenu::Show brings it out.
    root->SetActive(false);
    root->layer = Layer("Placement");
    Create_OBJ* handle = AddHandleKind(root, item);
    GameObject* model = BuildItemModel(item, root->transform());
    handle->building = model;
    const bool road = item.tab == BuildItem::Tab::Roads;
    // Has to run before the GetComponent below, which picks up the box fitted here and uses it
    // without a test.
    FitBoxToModel(root, 1);
    handle->boxCollider = root->GetComponent<engine::BoxCollider>();
    handle->boxCollider->isTrigger = true;
    if (road) {
        // A road's box is set to the whole tile, whatever the size of its model, so that its
        // footprint matches the grid it moves on.
        handle->boxCollider->size = {kRoadTile, 1, kRoadTile};
        handle->boxCollider->center = {0, 0.5f, 0};
    }
    auto* body = root->AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the body is moved by code alone and does not fall or get
    // pushed.
    body->isKinematic = true;
    body->useGravity = false;
    // Read after the road's box has been replaced, because the pad and the step below are derived
    // from it.
    const Vector3 size = handle->boxCollider->size;
    // The pad turns with the model, the footprint box with Rotation.
    GameObject* pad = GameObject::Create("Footprint", model->transform());
    pad->transform()->SetLocalPosition(
        Vector3{handle->boxCollider->center.x, 0.02f, handle->boxCollider->center.z});
    // The pad reaches 0.4 beyond the box on each side.
    handle->meshRenderer = pad->AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(FootprintPadMesh(size.x + 0.8f, size.z + 0.8f)));
    handle->meshRenderer->castShadows = false;
    handle->gridSize = road ? kRoadTile : item.house ? 2.f : 1.f;
    // The width along x, rounded up to whole grid cells: a house 5.3 wide on a grid of 2 gives
    // 2.65, so 3 cells and a step of 6. Roads step by exactly one tile.
    handle->nextGridPosition = road ? kRoadTile : std::ceil(size.x / handle->gridSize) * handle->gridSize;
    // This path is what BuildMenu::Placed writes to the record and Restore looks up again.
    handle->origin_Template = item.TemplatePath();
    handle->overlabBox_layerMask = engine::LayerMask::GetMask({Create_OBJ::kBuildingLayer});
    // Only roads need the sensor and the camera transforms; a rig without one of the cameras
    // leaves that pointer as it was.
    if (auto* roadHandle = dynamic_cast<Create_Road*>(handle)) {
        AddSensor(*roadHandle, model);
        if (rig.main_Camera) roadHandle->mainCamera = rig.main_Camera->transform();
        if (rig.targetCamera) roadHandle->targetCamera = rig.targetCamera->transform();
    }
    return handle;
}

// ---- slots ----

widgets::PanelLook CardLook() {
    widgets::PanelLook look;
    look.fill = engine::Color::Hex(0xFFEFC9);
    look.rim = engine::Color::Hex(0x8A5A2B);
    look.shadow = engine::Color(0.17f, 0.1f, 0.04f, 0.33f);
    look.radius = 30;
    look.rimWidth = 5;
    look.shadowDrop = 6;
    return look;
}

// A house shows the sprite of the island of its kind; other items get a general one by tab.
std::string SpriteOf(const BuildItem& item, const SceneLayout& layout) {
    if (item.house) {
        const int island = IslandOfKind(layout, *item.house);
        if (island >= 0) return layout.islands[static_cast<std::size_t>(island)].sprite;
    }
    return item.tab == BuildItem::Tab::Roads ? "Plus" : "Star";
}

SlotImpomation* BuildSlot(BuildMenu::Entry& entry, int index, int place, engine::RectTransform* content,
                          const SceneLayout& layout) {
    const engine::Color ink = engine::Color::Hex(0x5B3A14);
    // Cards are laid out from the left by their place within the tab, not by their index in the
    // catalogue: place 2 gives 22 + 2 * 292 = 606.
    const float x = kCardGap + static_cast<float>(place) * (kCardWidth + kCardGap);
    engine::RectTransform* face = widgets::Panel(
        entry.item.name, content, Place::At({0, 0.5f}, {kCardWidth, kCardHeight}, {x, 0}), CardLook());
    widgets::Label("Name", entry.item.label, face, {{0, 1}, {1, 1}, {0.5f, 1}, {-20, 50}, {0, -10}},
                   {34, ink, engine::TextAnchor::MiddleCenter, true, false, {}});
    widgets::Icon(SpriteOf(entry.item, layout), face, Place::Centered({96, 96}, {0, 8}));
    widgets::Icon("Coin", face, Place::At({0, 0}, {44, 44}, {22, 16}));
    auto* slot = face->gameObject->AddComponent<SlotImpomation>();
    slot->priceText = widgets::Label("Price", "0", face, {{0, 0}, {1, 0}, {0, 0}, {-80, 50}, {72, 12}},
                                     {32, engine::Color::white(), engine::TextAnchor::MiddleLeft, true, true,
                                      engine::Color(0.29f, 0.17f, 0.06f, 0.8f)});
    slot->countText =
        widgets::Label("Count", "0 / 0", face, {{1, 1}, {1, 1}, {1, 1}, {100, 36}, {-12, -58}},
                       {24, engine::Color::Hex(0x8A5A2B), engine::TextAnchor::MiddleRight, true, false, {}});
    // The slot refers to the entry's data, so what BuildMenu::CountBuilt writes there is what the
    // slot shows. The entries must not be moved after this.
    slot->slotData = &entry.data;
    slot->createButton = face->gameObject->AddComponent<engine::Button>();
    slot->createButton->targetGraphic = face->gameObject->GetComponent<engine::Image>();
    (void)index;
    return slot;
}

void BuildSlots(BuildMenu& menu, const Hud& hud, const SceneLayout& layout) {
    const auto& contents = hud.createMode->slots;
    // One counter per tab, because items of different tabs may be mixed in the catalogue.
    std::vector<int> filled(contents.size(), 0);
    for (std::size_t i = 0; i < menu.entries.size(); ++i) {
        BuildMenu::Entry& entry = menu.entries[i];
        const auto tab = static_cast<std::size_t>(entry.item.tab);
        // Such an entry keeps a null slot, and BuildMenu::CanBuild then refuses it.
        if (tab >= contents.size() || !contents[tab]) continue;
        entry.slot = BuildSlot(entry, static_cast<int>(i), filled[tab]++, contents[tab], layout);
        entry.slot->createButton->onClick.Add([&menu, i] { menu.Show(static_cast<int>(i)); });
    }
    for (std::size_t tab = 0; tab < contents.size(); ++tab)
        if (contents[tab])
            contents[tab]->SetSizeDelta({kCardGap + static_cast<float>(filled[tab]) * (kCardWidth + kCardGap),
                                         contents[tab]->sizeDelta().y});
}

void BuildHandleButtons(BuildMenu& menu, const Hud& hud, const BuildCatalogue& catalogue) {
    Transform* bar = hud.createMode->transform();
    widgets::ButtonLook look;
    look.rim = engine::Color::Hex(0xFF7A1F);
    look.face = engine::Color::Hex(0xFFF7E3);
    look.captionOutline = engine::Color(0.29f, 0.17f, 0.06f, 0.7f);
    look.size = 170;
    look.sprite = "Check";
    look.caption = catalogue.place;
    menu.placeButton = widgets::RoundButton("Place", bar, {-150, 185}, look, {1, 1});
    // The same look serves both buttons; only what differs is changed between the two calls.
    look.sprite = "Arrow";
    look.caption = catalogue.rotate;
    look.rim = engine::Color::Hex(0x2FA7B5);
    menu.rotateButton = widgets::RoundButton("Turn", bar, {-360, 185}, look, {1, 1});
    // The handle is asked for at each press, so one pair of buttons serves every item and a press
    // with nothing out does nothing.
    menu.placeButton->onClick.Add([&menu] {
        if (Create_OBJ* handle = menu.ShownHandle()) handle->Create();
    });
    menu.rotateButton->onClick.Add([&menu] {
        if (Create_OBJ* handle = menu.ShownHandle()) handle->Rotation();
    });
    // No handle is out yet. From here on Show and HideHandle switch both buttons.
    menu.placeButton->gameObject->SetActive(false);
    menu.rotateButton->gameObject->SetActive(false);
    hud.createMode->gameObject->AddComponent<BuildPanelWatch>()->menu = &menu;
}

// The singletons are looked up when a rule is called, not when it is set, so these rules may be
// wired before the managers exist and do no harm once they are gone.
void WireRules(PlacementRules& rules) {
    rules.leaveCreateMode = [] {
        if (UIManager::instance) UIManager::instance->CreateMode();
    };
    rules.followCam = [](float size, Transform* target, std::function<void()> action) {
        // Without a manager or a target there is no camera move to wait for, so the action runs at
        // once; dropping it would leave the caller's next step undone.
        if (GameManager::instance && target)
            GameManager::instance->FollowCam(size, target, std::move(action));
        else if (action)
            action();
    };
    rules.rebuildWorkerSurface = [] {
        if (GameManager::instance && GameManager::instance->aiSurface)
            GameManager::instance->aiSurface->RequestRebuild();
    };
    rules.rebuildVillagerSurface = [] {
        if (GameManager::instance && GameManager::instance->humanSurface)
            GameManager::instance->humanSurface->RequestRebuild();
    };
}

}  // namespace

GameObject* AddGround(Transform* island, Vector3 centre, float grass) {
    GameObject* ground = GameObject::Create("Ground", island);
    ground->tag = Create_OBJ::kGroundTag;
    // The centre lies far below, which makes the part above height 0 a very flat cap.
    ground->transform()->SetLocalPosition(centre + Vector3{0, -kGroundDepth, 0});
    auto* sphere = ground->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    // Pythagoras from the sphere's centre to the edge of the disc. For grass 40 the radius is the
    // root of 1600 + 90000, about 302.65, so the cap rises only some 2.65 above height 0 in the
    // middle.
    sphere->radius = std::sqrt(grass * grass + kGroundDepth * kGroundDepth);
    ground->AddComponent<Pillar_Check>();
    return ground;
}

BuildMenu* BuildBuildMode(const Hud& hud, const GameWorld& world, const CameraRig& rig,
                          const SceneLayout& layout) {
    // Without a load manager the menu is built in English.
    const std::string language = LoadManager::instance ? LoadManager::instance->player.language : "English";
    BuildCatalogue catalogue = BuildCatalogue::Load(BuildCatalogue::DefaultFile(), language);
    // BuildMenu::Restore creates saved objects from these templates by path, so they must be
    // registered before the menu starts.
    RegisterBuildTemplates(catalogue, layout);
    if (world.home) AddGrassGround(world.home->transform(), layout.home.radius, layout.home.seed);
    // World and layout islands are paired by index, and the loop ends with the shorter list.
    for (std::size_t i = 0; i < world.island.size() && i < layout.islands.size(); ++i)
        if (world.island[i].parent)
            AddGrassGround(world.island[i].parent->transform(), layout.islands[i].radius,
                           layout.islands[i].seed);
    AddHomeFootprint(world);

    auto* menu = GameObject::Create("Build Menu")->AddComponent<BuildMenu>();
    menu->placedParent = GameObject::Create("Placed Objects")->transform();
    for (const BuildItem& item : catalogue.items) {
        BuildMenu::Entry entry;
        entry.item = item;
        // A working copy: count and price change in data, while item.slot keeps the starting
        // values from which CountBuilt calculates.
        entry.data = item.slot;
        entry.island = item.house ? IslandOfKind(layout, *item.house) : -1;
        // Left out of the entries altogether, it gets no slot, and saved copies of it count as
        // unknown in Restore.
        if (item.house && entry.island < 0) continue;  // a house with no island of its kind
        entry.handle = BuildHandle(item, rig);
        menu->entries.push_back(std::move(entry));
    }
    WireRules(menu->rules);
    // Without a create layout there are no slots or buttons, yet the handles exist and the menu
    // can still restore what was built.
    if (hud.createMode) {
        BuildSlots(*menu, hud, layout);
        BuildHandleButtons(*menu, hud, catalogue);
    }
    return menu;
}

}  // namespace content
