/*
 * Turns build catalogue entries into factories kept by engine::Resources under each item's
 * template path. RegisterBuildTemplates sorts an item into house, road tile or decoration, and the
 * lambda it stores owns copies of what it needs, so the catalogue and layout need not outlive the
 * call. BuildItemModel makes the same choice for the bare look. Roads and decorations share their
 * model code between ghost and placed object, while a house ghost is assembled from the house kit
 * and a placed house goes through BuildHouse.
 */
#include "content/build/BuildTemplates.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "content/meshes/BuildMeshes.h"
#include "content/meshes/HomeMeshes.h"
#include "content/meshes/HouseKit.h"
#include "content/meshes/IslandMeshes.h"
#include "content/meshes/Parts.h"
#include "content/scene/GameWorld.h"
#include "editing/Instance_Road.h"
#include "editing/Pillar_Check.h"
#include "editing/Road_Set.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Light.h"
#include "engine/Matrix4x4.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Rigidbody.h"
#include "villagers/Chair.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

int Layer(const char* name) {
    // A negative lookup result is raised to 0, so a name without a layer puts the object on layer
    // 0.
    return std::max(0, engine::LayerMask::NameToLayer(name));
}

GameObject* Piece(const std::string& name, Transform* parent, engine::Mesh mesh, Vector3 at = {},
                  float yaw = 0) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(at);
    object->transform()->SetLocalEulerAngles({0, yaw, 0});
    object->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(mesh)));
    return object;
}

// The object must already carry a MeshRenderer, as one made by Piece does. The emissive flag set
// here is also what LightTheGlow searches for, so a lamp part that skips Glow gets no light.
GameObject* Glow(GameObject* object) {
    object->GetComponent<engine::MeshRenderer>()->emissive = true;
    return object;
}

// What glows on a placed decoration (a street lamp's globe, a lantern's glass) gives light at
// night as the scene's lamps do; the build menu hands it to the day and night cycle, unlit.
void LightTheGlow(GameObject* root) {
    for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>(true))
        if (r->emissive) r->gameObject->AddComponent<engine::Light>(engine::LightType::Point)->intensity = 0;
}

// ---- decorations ----

void DecorationModel(const std::string& name, Transform* m) {
    // The look is chosen by exact name, capitals and spaces included. Renaming an item in the
    // catalogue without changing its match here turns it into the fallback bush.
    if (name == "Round Tree")
        Piece("Tree", m, RoundTree(8, 301));
    else if (name == "Pine Tree")
        Piece("Tree", m, PineTree(10, 302));
    else if (name == "Bush")
        Piece("Bush", m, Bush(3.2f, 303));
    else if (name == "Flowers")
        Piece("Flowers", m, FlowersMesh(5, 304));
    else if (name == "Flower Bed")
        Piece("Flower Bed", m, FlowerBedMesh(2.6f, 305));
    else if (name == "Rock")
        Piece("Rock", m, Rock(3, 306));
    else if (name == "Street Lamp") {
        Piece("Post", m, LampPostMesh());
        Glow(Piece("Globe", m, LampGlobeMesh(), {0, LampPostLightHeight(), 0}));
    } else if (name == "Lantern") {
        // The post and the height of its glass are both worked out from the same 3. Change one
        // without the other and the glass no longer sits where the post expects it.
        Piece("Post", m, parts::LanternPost(3));
        Glow(Piece("Glass", m, parts::LampGlobe(0.32f), {0, parts::LanternLightHeight(3), 0}));
    } else if (name == "Bench")
        Piece("Bench", m, BenchMesh());
    else if (name == "Picket Fence")
        Piece("Fence", m, parts::FenceSegment(4, parts::FenceStyle::Picket));
    else if (name == "Stone Wall")
        Piece("Wall", m, StoneWallMesh(4));
    else if (name == "Well")
        Piece("Well", m, WellMesh());
    else
        Piece("Bush", m, Bush(2, 307));  // an item the code has no look for yet
}

// ---- road pieces ----

constexpr float kHalf = kRoadTile / 2;
constexpr float kEdgeInset = 0.5f;  // edges stop short of the corners: diagonal tiles never touch
// Pillars stand 0.7 in from the tile's edges, on both axes.
constexpr float kPillarAt = kHalf - 0.7f;

// One edge of a tile: its tag, and the place and turn of its curb. The rows of kSides run up,
// down, right, left, and BuildRoadPiece hands out the curbs by that index, so a reordered row
// would swap sides.
struct Side {
    const char* tag;
    Road_Set::Set set;
    Vector3 at;
    float yaw;
};
// Up is +z, right is +x, as the road handle's sensor reads the tags.
constexpr Side kSides[] = {
    {Road_Set::kUpTag, Road_Set::Set::Up, {0, 0, kHalf - kCurbWidth / 2}, 0},
    {Road_Set::kDownTag, Road_Set::Set::Down, {0, 0, -kHalf + kCurbWidth / 2}, 0},
    {Road_Set::kRightTag, Road_Set::Set::Right, {kHalf - kCurbWidth / 2, 0, 0}, 90},
    {Road_Set::kLeftTag, Road_Set::Set::Left, {-kHalf + kCurbWidth / 2, 0, 0}, 90},
};

// With edges null only the look is made, which is what a ghost needs. Otherwise edges must point
// at four vectors, and each receives the renderer of the curb with the same index in kSides.
void RoadModel(Transform* m, std::vector<engine::MeshRenderer*>* edges) {
    Piece("Paving", m, RoadPavingMesh())->GetComponent<engine::MeshRenderer>()->castShadows = false;
    for (int i = 0; i < 4; ++i) {
        GameObject* curb =
            Piece(std::string("Edge ") + kSides[i].tag, m, RoadCurbMesh(), kSides[i].at, kSides[i].yaw);
        if (edges) edges[i].push_back(curb->GetComponent<engine::MeshRenderer>());
    }
}

// The box is measured in the curb's own space, with its length along x; the 90 degree yaw of the
// right and left curbs turns it along z. At 0.5 high and centred at 0.25 it rises from the tile's
// base. As a trigger it reports contact without blocking.
void AddEdgeCollider(GameObject* edge, const Side& side) {
    edge->layer = Layer(Road_Set::kRoadLayer);
    edge->tag = side.tag;
    auto* box = edge->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {kRoadTile - 2 * kEdgeInset, 0.5f, kCurbWidth};
    box->center = {0, 0.25f, 0};
}

GameObject* BuildRoadPiece(const std::string& name, Transform* parent) {
    GameObject* root = GameObject::Create(name, parent);
    root->layer = Layer("Building");
    auto* body = root->AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the tile stays where its transform puts it instead of falling
    // or being pushed.
    body->isKinematic = true;
    body->useGravity = false;
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->size = {kRoadTile, kPavingHeight, kRoadTile};
    box->center = {0, kPavingHeight / 2, 0};
    auto* road = root->AddComponent<Instance_Road>();
    std::vector<engine::MeshRenderer*> edges[4];
    RoadModel(root->transform(), edges);
    // Found by the name RoadModel gives the paving, and used without a check, so the two names
    // must change together. The paving gets its own layer while the root stays on "Building".
    root->transform()->Find("Paving")->gameObject->layer = Layer(GameManager::kHumunSurfaceLayer);
    // RoadModel has just put one curb into each vector, which is why front() is valid here.
    for (int i = 0; i < 4; ++i) AddEdgeCollider(edges[i].front()->gameObject, kSides[i]);
    road->up = edges[0];
    road->down = edges[1];
    road->right = edges[2];
    road->left = edges[3];
    // The addresses of the road's four filler members, so that the loop below can assign them. The
    // order, up-left, up-right, down-left, down-right, must match corners, where left is -x and up
    // is +z.
    GameObject** fillers[4] = {&road->uL_Check, &road->uR_Check, &road->dL_Check, &road->dR_Check};
    const float corner = kHalf - kCurbWidth / 2;
    const Vector3 corners[4] = {
        {-corner, 0, corner}, {corner, 0, corner}, {-corner, 0, -corner}, {corner, 0, -corner}};
    for (int i = 0; i < 4; ++i) {
        *fillers[i] = Piece("Corner " + std::to_string(i), root->transform(), RoadCornerMesh(), corners[i]);
        (*fillers[i])->SetActive(false);
    }
    for (float x : {-kPillarAt, kPillarAt})
        for (float z : {-kPillarAt, kPillarAt}) {
            GameObject* pillar = Piece("Pillar", root->transform(), RoadPillarMesh(), {x, 0, z});
            pillar->tag = Pillar_Check::kPillarTag;
            // A thin plate: 0.05 high and centred at -0.025, it spans y from -0.05 to 0. Its top
            // is level with the tile's base, just under the paving's box, which starts at 0 and
            // goes up.
            auto* top = pillar->AddComponent<engine::BoxCollider>();
            top->size = {0.6f, 0.05f, 0.6f};
            top->center = {0, -0.025f, 0};
        }
    return root;
}

// ---- houses ----

GameObject* BuildPlacedHouse(const std::string& name, Transform* parent, int number,
                             const SceneLayout& layout) {
    // The number indexes layout.islands unchecked. RegisterBuildTemplates keeps this valid by
    // registering a house only after IslandOfKind has found its island.
    GameObject* root = GameObject::Create(name, parent);
    static std::vector<engine::Light*> beacons;  // a placed house's special item stays unlit
    BuildHouse(number, layout.islands[static_cast<std::size_t>(number)], root->transform(), layout, beacons);
    return root;
}

void HouseModel(HouseKind kind, Transform* m) {
    const HouseKit kit = BuildHouseKit(kind);
    for (const HousePiece* piece : kit.Stage(0)) {
        // Pieces flagged as night and pieces without a mesh are left out, so the ghost shows the
        // first stage by day.
        if (!piece->mesh || piece->night) continue;
        GameObject* object = GameObject::Create(piece->name, m);
        object->transform()->SetLocalPosition(piece->position);
        object->transform()->SetLocalRotation(piece->rotation);
        object->transform()->SetLocalScale(piece->scale);
        object->AddComponent<engine::MeshRenderer>(piece->mesh);
    }
}

}  // namespace

// The first match wins: if islands 2 and 5 share a kind, the answer is 2, and houses of that kind
// are built from island 2's data.
int IslandOfKind(const SceneLayout& layout, HouseKind kind) {
    for (std::size_t i = 0; i < layout.islands.size(); ++i)
        if (layout.islands[i].kind == kind) return static_cast<int>(i);
    return -1;
}

void FitBoxToModel(GameObject* object, float minHeight) {
    constexpr float kBig = std::numeric_limits<float>::max();
    // Inverted limits, so that the first corner replaces both. If no mesh contributes, lo.x stays
    // above hi.x, which the check further down uses to detect an empty model.
    Vector3 lo{kBig, kBig, kBig}, hi{-kBig, -kBig, -kBig};
    // Each mesh's own box is carried into the object's space: going through the world box
    // instead would grow the footprint of a turned object (the home stands at 135 degrees)
    // twice over, once into the world's axes and once back.
    const engine::Matrix4x4 toObject = engine::LocalToWorldMatrix(*object->transform()).AffineInverse();
    for (engine::MeshRenderer* r : object->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (!r->mesh || r->mesh->vertexCount() == 0) continue;
        const engine::Matrix4x4 meshToObject = toObject * engine::LocalToWorldMatrix(*r->transform());
        const engine::Bounds b = r->mesh->bounds();
        // The bits of c pick the corner: 5 is binary 101, giving max x, min y, max z. Eight
        // corners are needed because under a rotation another corner than min or max may become
        // the outermost.
        for (int c = 0; c < 8; ++c) {
            Vector3 p = meshToObject.MultiplyPoint(
                {c & 1 ? b.max.x : b.min.x, c & 2 ? b.max.y : b.min.y, c & 4 ? b.max.z : b.min.z});
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    }
    auto* box = object->AddComponent<engine::BoxCollider>();
    // The collider is added before this check, so a model without meshes still has one, with its
    // default size.
    if (lo.x > hi.x) return;
    lo.y = std::max(lo.y, 0.f);  // pillars below the deck are no part of the footprint
    // Flat things get a box of at least minHeight: with lo.y 0, hi.y 0.2 and a minimum of 0.5, the
    // top moves up to 0.5. It also keeps the height from going negative when the whole model lies
    // below 0.
    hi.y = std::max(hi.y, lo.y + minHeight);
    box->center = (lo + hi) * 0.5f;
    box->size = hi - lo;
}

GameObject* BuildItemModel(const BuildItem& item, Transform* parent) {
    GameObject* model = GameObject::Create("Model", parent);
    // The house test comes before the tab test, in the same order as in RegisterBuildTemplates.
    // Keep the two in step, or the ghost will not match what gets placed.
    if (item.house)
        HouseModel(*item.house, model->transform());
    else if (item.tab == BuildItem::Tab::Roads)
        RoadModel(model->transform(), nullptr);
    else
        DecorationModel(item.name, model->transform());
    return model;
}

void RegisterBuildTemplates(const BuildCatalogue& catalogue, const SceneLayout& layout) {
    for (const BuildItem& item : catalogue.items) {
        const std::string name = item.name;
        if (item.house) {
            const int number = IslandOfKind(layout, *item.house);
            if (number < 0) continue;  // no island of that kind: nothing to build
            // The capture copies the whole layout into the factory, because BuildHouse needs it
            // each time a house is placed.
            engine::Resources::Register(item.TemplatePath(), [name, number, layout](Transform* parent) {
                return BuildPlacedHouse(name, parent, number, layout);
            });
        } else if (item.tab == BuildItem::Tab::Roads) {
            engine::Resources::Register(item.TemplatePath(),
                                        [name](Transform* parent) { return BuildRoadPiece(name, parent); });
        } else {
            const BuildItem copy = item;
            engine::Resources::Register(item.TemplatePath(), [copy](Transform* parent) {
                GameObject* root = GameObject::Create(copy.name, parent);
                root->layer = Layer("Building");
                // The model has to come first: LightTheGlow looks for its emissive renderers and
                // FitBoxToModel measures its meshes, and on a bare root both would find nothing.
                BuildItemModel(copy, root->transform());
                LightTheGlow(root);
                FitBoxToModel(root, 0.5f);
                if (copy.name == "Bench") root->AddComponent<Chair>();
                return root;
            });
        }
    }
}

}  // namespace content
