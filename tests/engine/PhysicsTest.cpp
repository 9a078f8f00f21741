/*
 * Tests the engine's ray casts, box overlaps, trigger contacts, rigid body motion, planes and
 * layer masks, mostly on small scenes built by the helpers of one fixture. Queries run straight
 * after set-up and need no frame, whereas new contacts are found as frames run, so those tests
 * change the scene, call Frames and then compare Take with the expected lines. The ContactLog
 * components share the fixture's contacts vector, which keeps the order of calls across objects.
 * Take empties that vector, so a comparison covers just what happened since the one before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Collider.h"
#include "engine/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/World.h"

namespace engine {
namespace {

constexpr int kNearLayer = 8;
constexpr int kFarLayer = 9;

// Writes "<own object>+<other object>" on enter and "<own object>-<other object>" on exit.
struct ContactLog : Component {
    std::vector<std::string>* lines;
    explicit ContactLog(std::vector<std::string>* out) : lines(out) {}
    void OnTriggerEnter(Collider* other) override {
        lines->push_back(gameObject->name + "+" + other->gameObject->name);
    }
    void OnTriggerExit(Collider* other) override {
        lines->push_back(gameObject->name + "-" + other->gameObject->name);
    }
};

class PhysicsTest : public EngineTest {
protected:
    // Makes a new object and puts the box on it. The size is the full edge length, so the default
    // box reaches 0.5 each way from its centre. The result is solid and has no body; callers
    // change it through the returned pointer.
    BoxCollider* Box(const std::string& name, Vector3 at, Vector3 size = Vector3::one(), int layer = 0) {
        GameObject* o = GameObject::Create(name);
        o->layer = layer;
        o->transform()->SetPosition(at);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }
    SphereCollider* Sphere(const std::string& name, Vector3 at, float radius) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(at);
        auto* sphere = o->AddComponent<SphereCollider>();
        sphere->radius = radius;
        return sphere;
    }
    // A trigger box with a kinematic body, as a sensor that moves with the game.
    BoxCollider* Sensor(const std::string& name, Vector3 at) {
        // Both settings below matter: a contact needs a trigger on one side and a body on either
        // side, and kinematic keeps gravity from pulling the sensor away from where a test puts
        // it.
        BoxCollider* box = Box(name, at);
        box->isTrigger = true;
        box->gameObject->AddComponent<Rigidbody>()->isKinematic = true;
        box->gameObject->AddComponent<ContactLog>(&contacts);
        return box;
    }
    // Adds a log to an object that Sensor did not make, so its side of a contact is recorded too.
    // Returns its argument, so a call can wrap Box and go on to set isTrigger.
    Collider* Listen(Collider* c) {
        c->gameObject->AddComponent<ContactLog>(&contacts);
        return c;
    }
    std::vector<std::string> Take() { return std::exchange(contacts, {}); }

    std::vector<std::string> contacts;
    using Lines = std::vector<std::string>;
};

// Keeps the query's order, so a comparison with a list checks the order of the results as well as
// which colliders were found.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (Collider* c : colliders) names.push_back(c->gameObject->name);
    return names;
}

// --- Ray casts ------------------------------------------------------------------------------

TEST_F(PhysicsTest, RaycastReportsTheNearestHitAndHonoursTheMask) {
    Box("near", {0, 0, 5}, Vector3::one(), kNearLayer);
    Box("far", {0, 0, 10}, Vector3::one(), kFarLayer);
    Ray ray({0, 0, 0}, {0, 0, 1});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->gameObject->name, "near");
    EXPECT_EQ(hit.transform, hit.collider->transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-5f);

    ASSERT_TRUE(Physics::Raycast(ray, Physics::kInfinity, ~(1 << kNearLayer), &hit));
    EXPECT_EQ(hit.collider->gameObject->name, "far");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-5f);

    EXPECT_FALSE(Physics::Raycast(ray, 4.f));
    EXPECT_FALSE(Physics::Raycast(ray, Physics::kInfinity, 1 << 3));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1})));
}

TEST_F(PhysicsTest, RaycastAllIsSortedByDistance) {
    // The creation order differs from the order along the ray, so results left in creation order
    // would fail. The box named aside spans x from 4.5 to 5.5, and the ray never meets it.
    Box("c", {0, 0, 30});
    Box("a", {0, 0, 10});
    Sphere("b", {0, 0, 20}, 1);
    Box("aside", {5, 0, 15});
    auto hits = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject->name, "a");
    EXPECT_EQ(hits[1].collider->gameObject->name, "b");
    EXPECT_EQ(hits[2].collider->gameObject->name, "c");
    EXPECT_NEAR(hits[1].distance, 19.f, 1e-4f);
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 15.f).size(), 1u);
}

TEST_F(PhysicsTest, RayThroughShapedColliders) {
    // A 2 x 2 x 2 box turned 45 degrees about y and a box stretched by its object's scale.
    BoxCollider* turned = Box("turned", {0, 0, 10}, {2, 2, 2});
    // Turned by 45 degrees, the box fills |x| + |z - 10| <= 1.414 seen from above. A ray at x =
    // 1.3 enters at 10 - (1.414 - 1.3) = 9.886, although the unturned box ends at x = 1. The
    // diagonal ray keeps x + z = 12.4, inside the bounds' corner at 12.83 but beyond the edge at
    // 11.414, so it misses.
    turned->transform()->SetEulerAngles({0, 45, 0});
    BoxCollider* stretched = Box("stretched", {20, 0, 10});
    stretched->transform()->SetLocalScale({1, 1, 6});
    SphereCollider* ball = Sphere("ball", {-20, 0, 10}, 0.5f);
    ball->transform()->SetLocalScale({1, 4, 2});  // the largest axis sets the radius: 2
    ball->center = {0, 0, -1};                    // scaled with the object: 2 units nearer

    struct Case {
        Vector3 origin, direction;
        std::optional<float> distance;  // empty: a miss
    };
    const float corner = 10 - std::sqrt(2.f);
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, corner},                           // meets the turned box at its corner
        {{1.3f, 0, 0}, {0, 0, 1}, 10 - (std::sqrt(2.f) - 1.3f)},  // beyond the unturned outline
        {{-8.8f, 0, 21.2f}, {1, 0, -1}, std::nullopt},            // through its bounds, past its edge
        {{0, 0, 10}, {0, 0, 1}, std::nullopt},                    // starts inside
        {{20, 0, 0}, {0, 0, 1}, 7.f},                             // stretched to 6 deep
        {{20, 0.6f, 0}, {0, 0, 1}, std::nullopt},
        {{-20, 0, 0}, {0, 0, 1}, 6.f},  // centre at z = 8, radius 2
        {{-20, 0, 0}, {0, 1, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast(Ray(c.origin, c.direction), hit);
        // The assertion ends the test on a mismatch, so below it found implies that distance holds
        // a value and may be dereferenced.
        ASSERT_EQ(found, c.distance.has_value()) << c.origin.x << "," << c.origin.y << "," << c.origin.z;
        if (found) {
            EXPECT_NEAR(hit.distance, *c.distance, 1e-4f) << c.origin.x;
        }
    }
}

TEST_F(PhysicsTest, QueriesSkipDisabledInactiveAndOptionallyTriggers) {
    BoxCollider* off = Box("off", {0, 0, 3});
    off->SetEnabled(false);
    Box("inactive", {0, 0, 4})->gameObject->SetActive(false);
    Box("trigger", {0, 0, 5})->isTrigger = true;
    Box("solid", {0, 0, 6});
    Ray ray({0, 0, 0}, {0, 0, 1});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->gameObject->name, "trigger");
    ASSERT_TRUE(Physics::Raycast(ray, Physics::kInfinity, Physics::AllLayers, &hit, QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->gameObject->name, "solid");

    off->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->gameObject->name, "off");
}

TEST_F(PhysicsTest, OverlapBoxTable) {
    Box("house", {0, 0, 0}, {4, 4, 4}, kNearLayer);  // x in [-2, 2]
    Box("diamond", {20, 0, 0}, {2, 2, 2}, kNearLayer)->transform()->SetEulerAngles({0, 45, 0});
    Sphere("ball", {40, 0, 0}, 1)->gameObject->layer = kNearLayer;
    Box("road", {0, 0, 10}, {4, 1, 4}, kFarLayer);

    struct Case {
        const char* what;
        // Half extents, unlike the full size given to Box. The query at x = 4 with half 2 starts
        // at exactly x = 2, the house's face, and touching faces are no overlap here, while 3.99 -
        // 2 = 1.99 is one.
        Vector3 center, half;
        // Degrees about y. Turned by 45, a query box with half 1 at x = 3.3 reaches 3.3 - 1.414 =
        // 1.886 and meets the house; unturned it would stop at 2.3.
        float yaw;
        int mask;
        std::vector<std::string> expected;
    };
    const int all = Physics::AllLayers;
    const Case cases[] = {
        {"same spot", {0, 0, 0}, {1, 1, 1}, 0, all, {"house"}},
        {"face to face on the grid", {4, 0, 0}, {2, 2, 2}, 0, all, {}},
        {"a hair inside", {3.99f, 0, 0}, {2, 2, 2}, 0, all, {"house"}},
        {"mask leaves it out", {0, 0, 0}, {1, 1, 1}, 0, 1 << kFarLayer, {}},
        {"spans two layers", {0, 0, 5}, {1, 1, 4}, 0, all, {"house", "road"}},
        // The diamond's corner reaches 20 + 1.414 along x; its outline alone would stop at 21.
        {"corner of a turned box", {22.2f, 0, 0}, {1, 1, 1}, 0, all, {"diamond"}},
        {"beside the corner", {21.6f, 0, 1.3f}, {0.5f, 0.5f, 0.5f}, 0, all, {}},
        {"turned query box", {3.3f, 0, 0}, {1, 1, 1}, 45, all, {"house"}},
        {"near a sphere's bounds corner", {41.3f, 0, 1.3f}, {0.5f, 0.5f, 0.5f}, 0, all, {}},
        {"into the sphere", {41.2f, 0, 0}, {0.5f, 0.5f, 0.5f}, 0, all, {"ball"}},
    };
    // The corner cases tell true shapes from their bounds: the query near the ball comes no closer
    // than (0.8, 0.8) from its centre, a distance of 1.131 against a radius of 1, so it must find
    // nothing.
    for (const Case& c : cases)
        EXPECT_EQ(Names(Physics::OverlapBox(c.center, c.half, Quaternion::Euler(0, c.yaw, 0), c.mask)),
                  c.expected)
            << c.what;
}

// --- Trigger contacts -----------------------------------------------------------------------

TEST_F(PhysicsTest, TriggerEntersOnceStaysSilentAndExitsOnce) {
    BoxCollider* sensor = Sensor("sensor", {10, 0, 0});
    Listen(Box("ground", {0, 0, 0}, {4, 1, 4}));

    Frames(2);
    EXPECT_TRUE(Take().empty());

    sensor->transform()->SetPosition({1, 0, 0});
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"sensor+ground", "ground+sensor"}));
    Frames(5);
    sensor->transform()->SetPosition({1.5f, 0, 0});
    Frames(5);
    EXPECT_TRUE(Take().empty());

    sensor->transform()->SetPosition({10, 0, 0});
    Frames(3);
    EXPECT_EQ(Take(), (Lines{"sensor-ground", "ground-sensor"}));
}

TEST_F(PhysicsTest, TouchingShapesAreInContact) {
    // Road pieces lie edge to edge on the grid: a sensor flush against a piece touches it.
    Sensor("sensor", {0, 0, 0});
    // Both boxes end at x = 0.5. A shared face counts as contact here, whereas OverlapBox treats
    // it as no overlap.
    Listen(Box("piece", {1, 0, 0}));
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"sensor+piece", "piece+sensor"}));
}

TEST_F(PhysicsTest, DisablingDeactivatingOrDestroyingEndsTheContact) {
    Sensor("sensor", {0, 0, 0});
    // These three boxes have no log, so only the sensor's side is recorded. They also overlap one
    // another, but none is a trigger, so no contact arises between them.
    BoxCollider* a = Box("a", {0.2f, 0, 0});
    BoxCollider* b = Box("b", {-0.2f, 0, 0});
    BoxCollider* c = Box("c", {0, 0.2f, 0});
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"sensor+a", "sensor+b", "sensor+c"}));

    a->SetEnabled(false);  // at once, without waiting for the step
    EXPECT_EQ(Take(), (Lines{"sensor-a"}));
    b->gameObject->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"sensor-b"}));
    GameObject::Destroy(c->gameObject);
    Frames(1);  // goes at the end of the frame
    EXPECT_EQ(Take(), (Lines{"sensor-c"}));

    Frames(3);
    EXPECT_TRUE(Take().empty());
    a->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"sensor+a"}));
}

TEST_F(PhysicsTest, AnInactiveSensorHearsNothingAndMeetsAgainWhenBack) {
    BoxCollider* sensor = Sensor("sensor", {0, 0, 0});
    Box("rock", {0.5f, 0, 0});
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"sensor+rock"}));
    sensor->gameObject->SetActive(false);
    Frames(2);
    EXPECT_TRUE(Take().empty());  // its own components are off: no exit for them
    // The contact was dropped while the sensor was off, so the rock, which still overlaps it,
    // counts as a new enter.
    sensor->gameObject->SetActive(true);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"sensor+rock"}));
}

TEST_F(PhysicsTest, PairsNeedATriggerAndABody) {
    // Trigger without any body: nothing. Two solids, one with a body: nothing.
    BoxCollider* bare = Box("bare", {0, 0, 0});
    bare->isTrigger = true;
    Listen(bare);
    BoxCollider* solid = Box("solid", {0.5f, 0, 0});
    Listen(solid);
    BoxCollider* falling = Box("falling", {0, 0.5f, 0});
    falling->gameObject->AddComponent<Rigidbody>()->isKinematic = true;
    Listen(falling);
    // All three boxes overlap. The pair of bare and solid lacks a body, and the pair of solid and
    // falling lacks a trigger, so just bare and falling qualify.
    Frames(1);
    // Only the bare trigger meets the body.
    EXPECT_EQ(Take(), (Lines{"bare+falling", "falling+bare"}));

    // Colliders under one body never pair with each other.
    GameObject* part = GameObject::Create("part", falling->transform());
    // The child has no body of its own and counts as part of the one on its parent, which is why
    // it can meet solid.
    auto* partTrigger = part->AddComponent<BoxCollider>();
    partTrigger->isTrigger = true;
    part->AddComponent<ContactLog>(&contacts);
    Frames(1);
    // The list is searched and not compared whole, because the new trigger also fits the pairing
    // rule with bare.
    Lines got = Take();
    EXPECT_TRUE(std::find(got.begin(), got.end(), "part+falling") == got.end());
    EXPECT_TRUE(std::find(got.begin(), got.end(), "part+solid") != got.end());
}

TEST_F(PhysicsTest, HandlersThatSwitchCollidersOffKeepEveryContactBalanced) {
    struct SwitchOff : Component {
        Collider* victim = nullptr;
        void OnTriggerEnter(Collider*) override {
            // Runs in the middle of reporting contacts: when the sensor meets first, this turns
            // off second before the sensor's contact with it has been reported.
            if (victim) victim->gameObject->SetActive(false);
        }
    };
    BoxCollider* sensor = Sensor("sensor", {10, 0, 0});
    BoxCollider* first = Box("first", {0, 0, 0});
    BoxCollider* second = Box("second", {0.3f, 0, 0});
    Listen(second);
    first->gameObject->AddComponent<SwitchOff>()->victim = second;
    sensor->transform()->SetPosition({0.1f, 0, 0});
    Frames(1);
    // The second never entered, so it never exits; a later frame brings nothing.
    EXPECT_EQ(Take(), (Lines{"sensor+first"}));
    Frames(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, ABodyFallsUnderGravityAndAKinematicOneStays) {
    GameObject* top = GameObject::Create("top");
    top->transform()->SetPosition({0, 10, 0});
    auto* body = top->AddComponent<Rigidbody>();
    body->isKinematic = true;
    Frames(30);
    EXPECT_EQ(top->transform()->position().y, 10.f);

    body->isKinematic = false;
    // 60 frames of the default step make one second, so the speed reaches gravity's 9.81 and the
    // fall is close to 4.905.
    Frames(60);
    EXPECT_NEAR(body->velocity.y, -9.81f, 1e-3f);
    float fallen = 10 - top->transform()->position().y;
    // The tolerance leaves room for moving in whole steps: changing speed before position over 60
    // steps gives a fall of 4.987 instead of 4.905.
    EXPECT_NEAR(fallen, 0.5f * 9.81f, 0.1f);  // nothing stops it

    body->isKinematic = true;
    Frames(1);
    body->isKinematic = false;  // falls anew from rest, not at the old speed
    Frames(1);
    EXPECT_NEAR(body->velocity.y, -9.81f * kStep, 1e-5f);

    body->useGravity = false;
    body->velocity = {1, 0, 0};
    float x = top->transform()->position().x;
    Frames(60);
    EXPECT_NEAR(top->transform()->position().x, x + 1, 1e-3f);
}

TEST_F(PhysicsTest, AFallingPieceEntersATriggerBelow) {
    Listen(Box("pit", {0, 0, 0}, {4, 1, 4}))->isTrigger = true;
    BoxCollider* piece = Box("piece", {0, 5, 0});
    piece->gameObject->AddComponent<Rigidbody>();
    // The piece's bottom starts at 4.5 and the pit's top is at 0.5, so it has to fall 4. Half a
    // second covers about 1.2 and a full second about 4.9, so it enters in the second half and is
    // still inside at the end, with no exit line.
    Frames(30);
    EXPECT_TRUE(Take().empty());
    Frames(30);
    EXPECT_EQ(Take(), (Lines{"pit+piece"}));
}

// The step keeps each collider's shape and body from frame to frame; every way either can
// change must still be seen on the next frame.
TEST_F(PhysicsTest, ContactsFollowEveryChangeOfShapeOrBody) {
    struct Case {
        const char* what;
        Vector3 holderAt;  // the piece sits at its holder's origin
        bool withBody;     // on the holder
        // carrier: another object with a body, far off
        std::function<void(GameObject* holder, Collider* piece, GameObject* carrier)> change;
        Lines expected;
    };
    // Starting at x = 5, the piece spans 4.5 to 5.5 and the pad ends at 0.5. A width of 12 brings
    // its edge to 5 - 6 = -1, and a centre of -5 puts it on the pad. Under the carrier, itself at
    // x = 50, the piece is expected to keep its place in the world; otherwise it would leave the
    // pad.
    const std::vector<Case> cases = {
        {"the holder moves onto the pad", {5, 0, 0}, true,
         [](GameObject* h, Collider*, GameObject*) { h->transform()->SetPosition({0.5f, 0, 0}); }, {"pad+piece"}},
        {"the box grows to reach it", {5, 0, 0}, true,
         [](GameObject*, Collider* p, GameObject*) { static_cast<BoxCollider*>(p)->size = {12, 1, 1}; }, {"pad+piece"}},
        {"the centre moves onto it", {5, 0, 0}, true, [](GameObject*, Collider* p, GameObject*) { p->center = {-5, 0, 0}; },
         {"pad+piece"}},
        {"the box moves away", {0.5f, 0, 0}, true, [](GameObject*, Collider* p, GameObject*) { p->center = {9, 0, 0}; },
         {"pad-piece"}},
        {"a body comes on the holder", {0.5f, 0, 0}, false,
         [](GameObject* h, Collider*, GameObject*) { h->AddComponent<Rigidbody>()->isKinematic = true; }, {"pad+piece"}},
        {"the body is switched off", {0.5f, 0, 0}, true,
         [](GameObject* h, Collider*, GameObject*) { h->GetComponent<Rigidbody>()->SetEnabled(false); }, {"pad-piece"}},
        {"the piece is moved under a body", {0.5f, 0, 0}, false,
         [](GameObject*, Collider* p, GameObject* carrier) { p->transform()->SetParent(carrier->transform()); },
         {"pad+piece"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Listen(Box("pad", {0, 0, 0}))->isTrigger = true;
        GameObject* holder = GameObject::Create("holder");
        holder->transform()->SetPosition(c.holderAt);
        if (c.withBody) holder->AddComponent<Rigidbody>()->isKinematic = true;
        GameObject* piece = GameObject::Create("piece", holder->transform());
        auto* box = piece->AddComponent<BoxCollider>();
        GameObject* carrier = GameObject::Create("carrier");
        carrier->transform()->SetPosition({50, 0, 0});
        carrier->AddComponent<Rigidbody>()->isKinematic = true;
        // Lets the starting state settle and throws away its lines, since some cases begin with
        // the piece already in contact with the pad and only the change is to be judged.
        Frames(2);
        Take();
        c.change(holder, box, carrier);
        Frames(1);
        EXPECT_EQ(Take(), c.expected);
        Frames(2);
        EXPECT_TRUE(Take().empty());  // once, and then nothing while nothing changes
        // All cases share one world, so the old objects must be gone, and any exit lines they
        // caused dropped, before the next pad is made.
        World::Current()->DestroyAll();
        Frames(1);
        Take();
    }
}

// --- Planes and layers ----------------------------------------------------------------------

TEST(PlaneTest, RaycastTable) {
    Plane ground(Vector3::up(), Vector3::zero());
    struct Case {
        Vector3 origin, direction;
        bool hits;
        // Distance along the ray in world units, not in multiples of the given direction: from
        // height 10 along (1, -1, 0) it is 10 * 1.414 = 14.14.
        float enter;
    };
    const Case cases[] = {
        {{3, 10, 4}, {0, -1, 0}, true, 10},   {{0, 10, 0}, {1, -1, 0}, true, 10 * std::sqrt(2.f)},
        {{0, 10, 0}, {1, 0.2f, 0}, false, 0},  // above the horizon
        {{0, 10, 0}, {1, 0, 0}, false, 0},     // parallel
        {{0, -5, 0}, {0, -1, 0}, false, 0},    // below, pointing away
    };
    for (const Case& c : cases) {
        // Starts negative so that a miss passes whether the call leaves the value alone or writes
        // zero or less.
        float enter = -1;
        EXPECT_EQ(ground.Raycast(Ray(c.origin, c.direction), enter), c.hits) << c.direction.y;
        if (c.hits) {
            EXPECT_NEAR(enter, c.enter, 1e-4f);
        } else {
            EXPECT_LE(enter, 0.f);
        }
    }
    Plane raised({0, 1, 0}, {0, 2, 0});
    EXPECT_FLOAT_EQ(raised.GetDistanceToPoint({5, 7, 5}), 5.f);
}

TEST(LayerTest, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);

    ASSERT_TRUE(LayerMask::SetLayerName(12, "Test Building"));
    ASSERT_TRUE(LayerMask::SetLayerName(13, "Test Road"));
    EXPECT_EQ(LayerMask::NameToLayer("Test Building"), 12);
    EXPECT_EQ(LayerMask::LayerToName(13), "Test Road");
    // Each known name adds its layer's bit, here 8192 + 32 = 8224. An unknown name adds none, so a
    // mask made of unknown names alone is 0.
    EXPECT_EQ(LayerMask::GetMask({"Test Road", "UI"}), (1 << 13) | (1 << 5));
    EXPECT_EQ(LayerMask::GetMask({"Nowhere"}), 0);

    EXPECT_FALSE(LayerMask::SetLayerName(14, "Test Road"));  // taken by 13
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Far"));
    EXPECT_FALSE(LayerMask::SetLayerName(-1, "Below"));
    EXPECT_FALSE(LayerMask::SetLayerName(15, ""));
    EXPECT_EQ(LayerMask::LayerToName(14), "");

    LayerMask everything = LayerMask::Everything;
    EXPECT_TRUE(everything.Contains(31));
    EXPECT_FALSE(LayerMask(~(1 << 31)).Contains(31));
    EXPECT_FALSE(everything.Contains(32));
}

}  // namespace
}  // namespace engine
