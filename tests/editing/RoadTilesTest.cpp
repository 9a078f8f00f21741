/*
 * Tests how road pieces join: which sides a movable handle finds, which edge strips vanish, and
 * which corner fillers light up. The first part runs a table against Instance_Road::Fillers and
 * needs no scene. The rest builds pieces and a handle from colliders that meet face to face on a
 * grid of 4 and lets the engine report the contacts to the handle's Road_Set. Create then turns
 * those contacts into a laid piece. Contacts are found while a frame runs, so a test moves things,
 * calls Frames and then reads the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editing/Create_Road.h"
#include "editing/Instance_Road.h"
#include "editing/Pillar_Check.h"
#include "editing/Road_Set.h"
#include "engine/Collider.h"
#include "engine/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Rigidbody.h"

using engine::GameObject;
using engine::Vector3;
using Set = Road_Set::Set;

namespace {

// ---- the corner filler table ----

struct FillerCase {
    const char* name;
    std::vector<Set> joined;
    std::array<bool, 4> lit;  // upper-left, upper-right, lower-left, lower-right
};

// Opposite sides alone make no corner. TeeLeft has up, down and left: up with left lights the
// upper-left filler, down with left the lower-left, and the right-hand two stay dark for want of
// right.
const FillerCase kFillerCases[] = {
    {"None", {}, {false, false, false, false}},
    {"OneSide", {Set::Up}, {false, false, false, false}},
    {"StraightUpDown", {Set::Up, Set::Down}, {false, false, false, false}},
    {"StraightLeftRight", {Set::Left, Set::Right}, {false, false, false, false}},
    {"BendUpRight", {Set::Right, Set::Up}, {false, true, false, false}},
    {"BendUpLeft", {Set::Up, Set::Left}, {true, false, false, false}},
    {"BendDownRight", {Set::Down, Set::Right}, {false, false, false, true}},
    {"BendDownLeft", {Set::Left, Set::Down}, {false, false, true, false}},
    {"TeeLeft", {Set::Up, Set::Down, Set::Left}, {true, false, true, false}},
    {"TeeRight", {Set::Right, Set::Up, Set::Down}, {false, true, false, true}},
    {"TeeUp", {Set::Left, Set::Right, Set::Up}, {true, true, false, false}},
    {"TeeDown", {Set::Down, Set::Left, Set::Right}, {false, false, true, true}},
    {"Crossing", {Set::Left, Set::Up, Set::Right, Set::Down}, {true, true, true, true}},
    // A side found twice counts once: a straight run stays straight, a bend stays a bend.
    {"StraightTwice", {Set::Up, Set::Down, Set::Up, Set::Down}, {false, false, false, false}},
    {"BendWithRepeats", {Set::Up, Set::Up, Set::Right, Set::Up, Set::Right}, {false, true, false, false}},
    {"NoneEntriesIgnored", {Set::None, Set::Down, Set::None}, {false, false, false, false}},
};

class FillerTable : public ::testing::TestWithParam<FillerCase> {};

TEST_P(FillerTable, LightsTheCornersBothOfWhoseSidesAreJoinedInAnyOrder) {
    std::vector<Set> order = GetParam().joined;
    // next_permutation ends at the highest arrangement, so the loop sees every distinct order only
    // if it starts from the sorted one: 24 for Crossing, 10 for three Ups and two Rights.
    std::sort(order.begin(), order.end());
    // The body runs before the first condition, so the empty list of the None case is checked too.
    do {
        EXPECT_EQ(Instance_Road::Fillers(order), GetParam().lit);
    } while (std::next_permutation(order.begin(), order.end()));
}

INSTANTIATE_TEST_SUITE_P(Corners, FillerTable, ::testing::ValuesIn(kFillerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- pieces and the sensor, with real trigger contacts ----

constexpr float kTile = 4;
constexpr float kCurb = 0.4f;

struct Piece {
    GameObject* root = nullptr;
    Instance_Road* road = nullptr;
    engine::MeshRenderer* edge[4] = {};  // up, down, right, left
};

class RoadTest : public EngineTest {
protected:
    RoadTest() {
        // Edge looks the road layer up by name, so the names must exist before the first piece is
        // built.
        engine::LayerMask::SetLayerName(10, Road_Set::kRoadLayer);
        engine::LayerMask::SetLayerName(11, "Scenery");
        // Create finds its template here. The factory captures the fixture, so the destructor
        // clears the registry before the fixture is gone.
        engine::Resources::Register("Test/Road", [this](engine::Transform* parent) {
            return MakePiece({0, 0, 0}, parent).root;
        });
    }
    ~RoadTest() override { engine::Resources::Clear(); }

    engine::MeshRenderer* Edge(GameObject* root, const char* tag, Vector3 at, bool alongX) {
        GameObject* edge = GameObject::Create(std::string("Edge ") + tag, root->transform());
        edge->transform()->SetLocalPosition(at);
        edge->layer = engine::LayerMask::NameToLayer(Road_Set::kRoadLayer);
        edge->tag = tag;
        auto* box = edge->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        // The strip is 3 long on a tile of 4, 0.5 short at both ends. The up strip of a piece at x
        // = 4 thus starts at 2.5; at full length it would start at 2 and touch the corner of a
        // sensor ending there.
        box->size = alongX ? Vector3{kTile - 1, 0.5f, kCurb} : Vector3{kCurb, 0.5f, kTile - 1};
        box->center = {0, 0.25f, 0};
        return edge->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>());
    }

    Piece MakePiece(Vector3 at, engine::Transform* parent = nullptr) {
        Piece p;
        p.root = GameObject::Create("Road", parent);
        p.root->transform()->SetPosition(at);
        p.road = p.root->AddComponent<Instance_Road>();
        // Centre of a strip: 2 - 0.2 = 1.8, so it covers 1.6 to 2.0 and ends flush with the tile's
        // border.
        const float in = kTile / 2 - kCurb / 2;
        p.edge[0] = Edge(p.root, Road_Set::kUpTag, {0, 0, in}, true);
        p.edge[1] = Edge(p.root, Road_Set::kDownTag, {0, 0, -in}, true);
        p.edge[2] = Edge(p.root, Road_Set::kRightTag, {in, 0, 0}, false);
        p.edge[3] = Edge(p.root, Road_Set::kLeftTag, {-in, 0, 0}, false);
        p.road->up = {p.edge[0]};
        p.road->down = {p.edge[1]};
        p.road->right = {p.edge[2]};
        p.road->left = {p.edge[3]};
        GameObject** fillers[4] = {&p.road->uL_Check, &p.road->uR_Check, &p.road->dL_Check,
                                   &p.road->dR_Check};
        for (GameObject** filler : fillers) {
            *filler = GameObject::Create("Corner", p.root->transform());
            (*filler)->SetActive(false);
        }
        return p;
    }

    // The road handle: a footprint trigger on a body, its sensor, its own four edge meshes.
    Create_Road* MakeHandle(Vector3 at) {
        GameObject* root = GameObject::Create("Handle");
        root->transform()->SetPosition(at);
        auto* body = root->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* handle = root->AddComponent<Create_Road>();
        GameObject* sensor = GameObject::Create("Sensor", root->transform());
        auto* box = sensor->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        // Covers -2 to 2. A neighbour one tile away has its near strip at 2.0 to 2.4, so the two
        // merely share a face, and the tests count on that being a contact.
        box->size = {kTile, 1, kTile};
        box->center = {0, 0.5f, 0};
        Road_Set* set = sensor->AddComponent<Road_Set>();
        // These meshes have no collider, so the handle's own edges cannot set off its sensor.
        for (auto* side : {&set->up_Set, &set->down_Set, &set->right_Set, &set->left_Set})
            side->push_back(GameObject::Create("Own Edge", root->transform())
                                ->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>()));
        handle->current_Road = set;
        handle->origin_Template = "Test/Road";
        handle->nextGridPosition = kTile;
        handle->gridSize = kTile;
        return handle;
    }

    // Two ways to be gone: the sensor switches a renderer off and on again, while laying a piece
    // deactivates the edge's object.
    static bool Shown(const engine::MeshRenderer* r) { return r->enabled(); }
    static bool Standing(const engine::MeshRenderer* r) { return r->gameObject->activeSelf(); }
};

TEST_F(RoadTest, ANeighbourTouchingTheSensorNamesItsSideAndHidesBothEdges) {
    Piece right = MakePiece({kTile, 0, 0});
    Create_Road* handle = MakeHandle({0, 0, 0});
    Frames(1);
    Road_Set& sensor = *handle->current_Road;
    ASSERT_EQ(sensor.sets, std::vector<Set>{Set::Right}) << "its left edge touches: it lies to the right";
    EXPECT_FALSE(Shown(sensor.right_Set.front())) << "the handle's own edge on that side";
    EXPECT_TRUE(Shown(sensor.left_Set.front()));
    EXPECT_FALSE(Shown(right.edge[3])) << "the neighbour's touching edge";
    EXPECT_TRUE(Shown(right.edge[0])) << "its other edges do not touch the sensor";

    handle->transform()->SetPosition({0, 0, -3 * kTile});
    Frames(1);
    EXPECT_TRUE(sensor.sets.empty());
    EXPECT_TRUE(Shown(sensor.right_Set.front()));
    EXPECT_TRUE(Shown(right.edge[3])) << "shown again once apart";
}

TEST_F(RoadTest, MovingOffOneNeighbourWhileTouchingAnotherForgetsBoth) {
    MakePiece({kTile, 0, 0});
    MakePiece({0, 0, kTile});
    Create_Road* handle = MakeHandle({0, 0, 0});
    Frames(1);
    Road_Set& sensor = *handle->current_Road;
    ASSERT_EQ(sensor.sets.size(), 2u);
    // Slid along z, the handle leaves the right neighbour and stays against the upper one.
    handle->transform()->SetPosition({-0.1f, 0, 0});
    // At x = -0.1 the sensor ends at 1.9, short of the right neighbour's strip at 2.0, while the
    // upper neighbour's strip at z = 2.0 still meets it.
    Frames(1);
    EXPECT_TRUE(sensor.sets.empty()) << "any separation clears every contact";
    EXPECT_TRUE(Shown(sensor.up_Set.front()));
    Frames(3);
    EXPECT_TRUE(sensor.sets.empty()) << "the one still touching counts only when it touches anew";
    // Backing off to z = -1 opens a gap of 1 to the upper strip, so the return makes a new
    // contact; x stays at -0.1 to keep the right neighbour out of it.
    handle->transform()->SetPosition({-0.1f, 0, -1});
    Frames(1);
    handle->transform()->SetPosition({-0.1f, 0, 0});
    Frames(1);
    EXPECT_EQ(sensor.sets, std::vector<Set>{Set::Up});
}

TEST_F(RoadTest, AColliderOnAnotherLayerChangesNothing) {
    Create_Road* handle = MakeHandle({0, 0, 0});
    GameObject* rock = GameObject::Create("Rock");
    rock->layer = engine::LayerMask::NameToLayer("Scenery");
    rock->tag = Road_Set::kLeftTag;  // tagged like an edge, but not on the road layer
    rock->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
    // Spans 1.9 to 2.9 in x and overlaps the sensor by 0.1, so the layer is what rules the contact
    // out.
    rock->transform()->SetPosition({2.4f, 0.5f, 0});
    auto* look = rock->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>());
    Frames(2);
    const Road_Set& sensor = *handle->current_Road;
    EXPECT_TRUE(sensor.sets.empty());
    EXPECT_TRUE(sensor.collider_Mesh.empty());
    EXPECT_TRUE(Shown(sensor.right_Set.front()));
    EXPECT_TRUE(Shown(look));
}

TEST_F(RoadTest, AnUntaggedRoadColliderRepeatsTheSideFoundBefore) {
    MakePiece({kTile, 0, 0});
    Create_Road* handle = MakeHandle({0, 0, 0});
    Frames(1);
    GameObject* stray = GameObject::Create("Stray");
    stray->layer = engine::LayerMask::NameToLayer(Road_Set::kRoadLayer);
    stray->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
    // Spans -2.9 to -1.9 in z, overlapping the sensor's lower side by 0.1. The entry added is
    // Right all the same, taken from the contact before, and not Down.
    stray->transform()->SetPosition({0, 0.5f, -2.4f});
    Frames(1);
    EXPECT_EQ(handle->current_Road->sets, (std::vector<Set>{Set::Right, Set::Right}));
}

TEST_F(RoadTest, ConfirmingLaysAJoinedPieceWhateverTheSpotAndStepsTowardsTheCamera) {
    Piece up = MakePiece({0, 0, kTile});
    Piece left = MakePiece({-kTile, 0, 0});
    Create_Road* handle = MakeHandle({0, 0, 0});
    handle->isCreate = true;  // off the ground: a house would be refused here
    Frames(1);
    handle->Create();
    // Null when nothing was laid; the assertion then ends the test before anything is
    // dereferenced.
    auto* laid = handle->copy_Finder ? handle->copy_Finder->GetComponent<Instance_Road>() : nullptr;
    ASSERT_NE(laid, nullptr);
    EXPECT_EQ(laid->transform()->position(), (Vector3{0, 0, 0}));
    std::vector<Set> joined = laid->sets;
    std::sort(joined.begin(), joined.end());
    EXPECT_EQ(joined, (std::vector<Set>{Set::Up, Set::Left}));
    EXPECT_TRUE(laid->uL_Check->activeSelf());
    EXPECT_FALSE(laid->uR_Check->activeSelf() || laid->dL_Check->activeSelf() ||
                 laid->dR_Check->activeSelf());
    EXPECT_FALSE(laid->up.front()->gameObject->activeSelf());
    EXPECT_FALSE(laid->left.front()->gameObject->activeSelf());
    EXPECT_TRUE(laid->down.front()->gameObject->activeSelf());
    EXPECT_FALSE(Standing(up.edge[1])) << "the neighbours' touching edges go for good";
    EXPECT_FALSE(Standing(left.edge[2]));
    EXPECT_TRUE(Standing(up.edge[0]));
    EXPECT_EQ(handle->transform()->position(), (Vector3{0, 0, -kTile})) << "one tile along -z";
    EXPECT_TRUE(handle->current_Road->sets.empty()) << "the sensor starts afresh";
    EXPECT_TRUE(Shown(handle->current_Road->up_Set.front()));

    // Create emptied the sensor, so a frame must run at the new spot before the next piece can
    // learn its neighbour. The laid piece's lower strip ends at z = -2, where the moved sensor
    // begins.
    Frames(1);
    handle->Create();
    auto* next = handle->copy_Finder->GetComponent<Instance_Road>();
    // The factory builds at the origin, so this position shows that the piece is moved to where
    // the handle stood.
    EXPECT_EQ(next->transform()->position(), (Vector3{0, 0, -kTile}));
    EXPECT_EQ(next->sets, std::vector<Set>{Set::Up}) << "the piece laid before lies above it";
    EXPECT_FALSE(laid->down.front()->gameObject->activeSelf());
}

TEST_F(RoadTest, ALaterNeighbourLeavesAPlacedPiecesCornersAsTheyWere) {
    Piece first = MakePiece({0, 0, 0});
    // Delete_Road adds a side to sets, and Check turns the sides recorded so far into fillers.
    // With Up and Right both recorded, the upper-right corner still waits for the next Check.
    first.road->Delete_Road(Set::Up);
    first.road->Check();
    first.road->Delete_Road(Set::Right);  // a neighbour that came later
    EXPECT_FALSE(first.road->uR_Check->activeSelf()) << "Check runs once, when the piece is laid";
    first.road->Check();
    EXPECT_TRUE(first.road->uR_Check->activeSelf());
    // None is recorded too but takes no edge away: down and left, not named before, stay.
    first.road->Delete_Road(Set::None);
    EXPECT_EQ(first.road->sets.back(), Set::None);
    EXPECT_TRUE(first.edge[1]->gameObject->activeSelf() && first.edge[3]->gameObject->activeSelf());
}

TEST_F(RoadTest, APillarCheckTakesAwayOnlyThePillarsItTouches) {
    GameObject* ground = GameObject::Create("Ground");
    auto* area = ground->AddComponent<engine::BoxCollider>();
    area->isTrigger = true;
    // Spans -5 to 5 in x and z and -1 to 0 in y. The pillars lie between -0.1 and 0, so x decides
    // which are touched: 2 and -2 are, 12 is not.
    area->size = {10, 1, 10};
    area->center = {0, -0.5f, 0};
    ground->AddComponent<Pillar_Check>();
    GameObject* deck = GameObject::Create("Deck");
    auto* body = deck->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto pillar = [&](Vector3 at, const char* tag) {
        GameObject* p = GameObject::Create("Pillar", deck->transform());
        p->transform()->SetPosition(at);
        p->tag = tag;
        p->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.1f, 0.5f};
        return p;
    };
    GameObject* onLand = pillar({2, -0.05f, 0}, Pillar_Check::kPillarTag);
    GameObject* overSea = pillar({12, -0.05f, 0}, Pillar_Check::kPillarTag);
    GameObject* post = pillar({-2, -0.05f, 0}, "Untagged");
    Frames(1);
    EXPECT_FALSE(onLand->activeSelf());
    EXPECT_TRUE(overSea->activeSelf());
    EXPECT_TRUE(post->activeSelf());
}

}  // namespace
