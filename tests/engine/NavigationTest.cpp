#include <gtest/gtest.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "support/TestSupport.h"
#include "engine/GameObject.h"
#include "engine/LoneWalker.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshSurface.h"

using namespace engine;

namespace {

constexpr int kGround = 8;

// A flat square of the given half size at height 0, facing up.
std::shared_ptr<Mesh> Square(float half) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}});
    mesh->SetIndices({0, 1, 2, 0, 2, 3});
    return mesh;
}

// A closed box standing on its base. Baked, it is hollow: lower than an agent, it leaves no
// room to stand under its lid, so the ground under it is gone.
std::shared_ptr<Mesh> Block(Vector3 size) {
    auto mesh = std::make_shared<Mesh>();
    const float x = size.x / 2, z = size.z / 2, h = size.y;
    mesh->SetVertices(
        {{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, {-x, h, -z}, {-x, h, z}, {x, h, z}, {x, h, -z}});
    // Top, bottom, then the four sides, each facing out.
    mesh->SetIndices({4, 5, 6, 4, 6, 7, 0, 3, 2, 0, 2, 1, 0, 4, 7, 0, 7, 3,
                      3, 7, 6, 3, 6, 2, 2, 6, 5, 2, 5, 1, 1, 5, 4, 1, 4, 0});
    return mesh;
}

GameObject* Solid(const char* name, std::shared_ptr<Mesh> mesh, Vector3 at, int layer = kGround) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(at);
    object->AddComponent<MeshRenderer>(std::move(mesh));
    object->layer = layer;
    return object;
}

class NavigationTest : public EngineTest {
protected:
    NavigationTest() {
        Solid("Ground", Square(20), {});
        surface = GameObject::Create("Surface")->AddComponent<NavMeshSurface>();
        surface->layerMask = 1 << kGround;
    }

    NavMeshAgent* Agent(Vector3 at, float speed = 4) {
        GameObject* object = GameObject::Create("Agent");
        object->transform()->SetPosition(at);
        auto* agent = object->AddComponent<NavMeshAgent>();
        agent->speed = speed;
        return agent;
    }

    // Frames until the agent arrives, or -1 after the limit.
    int FramesToArrive(NavMeshAgent* agent, int limit = 1200) {
        for (int f = 1; f <= limit; ++f) {
            Frames(1);
            if (agent->remainingDistance() <= 0) return f;
        }
        return -1;
    }

    NavMeshSurface* surface = nullptr;
};

TEST_F(NavigationTest, BakesTheLayerAndLeavesOtherLayersOut) {
    Solid("Elsewhere", Square(5), {100, 0, 0}, 0);  // not on the surface's layer
    ASSERT_TRUE(surface->BuildNavMesh());
    const NavMeshData& data = *surface->data();
    // The square less a band of about one agent radius all round.
    EXPECT_NEAR(data.WalkableArea(), 38.5f * 38.5f, 60.0f);
    EXPECT_TRUE(data.SamplePosition({0, 0, 0}, 1).has_value());
    EXPECT_FALSE(data.SamplePosition({100, 0, 0}, 2).has_value());
}

TEST_F(NavigationTest, AnObstacleOnTheLayerMakesTheWalkGoRound) {
    Solid("Wall", Block({2, 1.5f, 30}), {0, 0, -5});
    ASSERT_TRUE(surface->BuildNavMesh());
    const std::optional<float> length = surface->data()->PathLength({-8, 0, 0}, {8, 0, 0});
    ASSERT_TRUE(length.has_value());
    EXPECT_GT(*length, 16 + 10.0f);  // round the wall's end, not straight through it
}

TEST_F(NavigationTest, NothingToBakeKeepsTheOldMesh) {
    ASSERT_TRUE(surface->BuildNavMesh());
    surface->layerMask = 1 << 20;  // an empty layer
    EXPECT_FALSE(surface->BuildNavMesh());
    EXPECT_TRUE(surface->HasMesh());
}

TEST_F(NavigationTest, RemainingDistanceHoldsTheNewWalkFromTheCallOn) {
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent* agent = Agent({-10, 0, 0});
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    EXPECT_NEAR(agent->remainingDistance(), 20, 0.5f);
    Frames(1);
    EXPECT_NEAR(agent->remainingDistance(), 20 - 4.0f / 60, 0.5f);
    EXPECT_GT(agent->remainingDistance(), 0);
}

TEST_F(NavigationTest, AnAgentArrivesOnTimeAndExactlyOnItsPoint) {
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent* agent = Agent({-10, 0, 2});
    ASSERT_TRUE(agent->SetDestination({10, 0, 2}));
    const int frames = FramesToArrive(agent);
    ASSERT_GT(frames, 0);
    // 20 units at 4 a second, with a little time to speed up.
    EXPECT_NEAR(frames / 60.0f, 5.0f, 1.0f);
    EXPECT_NEAR(Vector3::Distance(agent->transform()->position(), {10, 0, 2}), 0, 0.01f);
    EXPECT_NEAR(Vector3::Distance(agent->destination(), {10, 0, 2}), 0, 0.01f);
    EXPECT_FALSE(agent->hasPath());
    // It faces the way it walked.
    EXPECT_NEAR(agent->transform()->eulerAngles().y, 90, 5);
}

// A walker under a turned parent (the workers stand under their houses) faces its way in the
// world as one without a parent does, frame for frame, round a wall.
TEST_F(NavigationTest, AWalkerUnderATurnedParentFacesItsWayInTheWorld) {
    Solid("Wall", Block({2, 1.5f, 20}), {0, 0, -6});
    ASSERT_TRUE(surface->BuildNavMesh());
    const auto walk = [&](Transform* parent) {
        NavMeshAgent* agent = Agent({-8, 0, 0});
        if (parent) agent->transform()->SetParent(parent);
        EXPECT_TRUE(agent->SetDestination({8, 0, 0}));
        std::vector<Quaternion> headings;
        for (int f = 0; f < 400; ++f) {
            Frames(1);
            headings.push_back(agent->transform()->rotation());
        }
        EXPECT_FALSE(agent->hasPath());
        GameObject::Destroy(agent->gameObject);
        Frames(1);
        return headings;
    };
    Transform* house = GameObject::Create("House")->transform();
    house->SetPosition({3, 0, 1});
    house->SetEulerAngles({0, 130, 0});
    const std::vector<Quaternion> alone = walk(nullptr);
    const std::vector<Quaternion> under = walk(house);
    float worst = 0, turned = 0;
    for (size_t f = 0; f < alone.size(); ++f) {
        worst = std::max(worst, 1 - std::fabs(Quaternion::Dot(alone[f], under[f])));
        turned = std::max(turned, 1 - std::fabs(Quaternion::Dot(alone.front(), alone[f])));
    }
    EXPECT_LT(worst, 1e-6f);
    EXPECT_GT(turned, 0.05f) << "the way round the wall turns the walker";
}

// A walker that keeps its velocity is not turned again to where it already faces; anything
// else that turns it (a script, a slower turn speed) must still be answered.
TEST_F(NavigationTest, AWalkerTurnedAwayTurnsBackToItsWay) {
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent* agent = Agent({-15, 0, 0}, 2);
    ASSERT_TRUE(agent->SetDestination({15, 0, 0}));
    Frames(90);
    ASSERT_NEAR(agent->transform()->eulerAngles().y, 90, 1) << "it faces the way it walks";

    agent->transform()->SetEulerAngles({0, 270, 0});  // turned round by something else
    agent->angularSpeed = 90;                         // and slowed: a quarter turn a second
    Frames(30);
    const float halfway = agent->transform()->eulerAngles().y;
    EXPECT_GT(std::fabs(halfway - 270), 30) << "it turns back";
    EXPECT_GT(std::fabs(halfway - 90), 30) << "at the slower speed, so not yet round";
    Frames(90);
    EXPECT_NEAR(agent->transform()->eulerAngles().y, 90, 1) << "round again";
}

TEST_F(NavigationTest, AStoppedAgentKeepsItsWayAndGoesOnWhenLetGo) {
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent* agent = Agent({-10, 0, 0});
    agent->SetDestination({10, 0, 0});
    Frames(30);
    agent->SetStopped(true);
    const Vector3 held = agent->transform()->position();
    const float left = agent->remainingDistance();
    Frames(30);
    EXPECT_NEAR(Vector3::Distance(agent->transform()->position(), held), 0, 0.05f);
    EXPECT_NEAR(agent->remainingDistance(), left, 0.1f);
    agent->SetStopped(false);
    EXPECT_GT(FramesToArrive(agent), 0);
}

TEST_F(NavigationTest, WarpPutsTheAgentOnTheNearestPointOfTheSurface) {
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent* agent = Agent({0, 0, 0});
    ASSERT_TRUE(agent->Warp({5, 3, 25}));  // past the edge and above the ground
    const Vector3 at = agent->transform()->position();
    EXPECT_NEAR(at.x, 5, 0.6f);
    EXPECT_NEAR(at.y, 0, 0.3f);
    EXPECT_LT(at.z, 20);
    EXPECT_GT(at.z, 18);
    EXPECT_FALSE(agent->Warp({300, 0, 300}));  // nowhere near
}

TEST_F(NavigationTest, AnUnreachableDestinationLeadsAsNearAsTheSurfaceGoes) {
    Solid("Far Island", Square(5), {100, 0, 0});
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent* agent = Agent({0, 0, 0});
    ASSERT_TRUE(agent->SetDestination({100, 0, 0}));
    EXPECT_GT(agent->destination().x, 18.5f);  // the edge of its own square, nearest the far one
    EXPECT_LT(agent->destination().x, 20);
    EXPECT_NEAR(agent->remainingDistance(), Vector3::Distance({}, agent->destination()), 0.3f);
    EXPECT_GT(FramesToArrive(agent), 0);
    EXPECT_FALSE(agent->SetDestination({100, 0, 40}));  // nowhere near any surface
}

TEST_F(NavigationTest, AnAgentMadeBeforeTheMeshJoinsWhereItStands) {
    NavMeshAgent* agent = Agent({3, 0, 4});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({0, 0, 0}));
}

TEST_F(NavigationTest, AnAgentMadeOffTheMeshSaysSoOnlyWhenAskedToWalkFromThere) {
    ASSERT_TRUE(surface->BuildNavMesh());
    LogLines warnings(engine::LogLevel::Warning);
    // Made far off and warped onto the mesh straight after, as a house makes its worker.
    NavMeshAgent* placed = Agent({0, 0, 60});
    EXPECT_FALSE(placed->isOnNavMesh());
    ASSERT_TRUE(placed->Warp({2, 0, 2}));
    EXPECT_TRUE(placed->isOnNavMesh());
    EXPECT_TRUE(placed->SetDestination({0, 0, 0}));
    EXPECT_TRUE(warnings.lines.empty());
    // Left off the mesh, it says so the first time it is asked to walk, and only then.
    NavMeshAgent* stranded = Agent({0, 0, 60});
    EXPECT_TRUE(warnings.lines.empty());
    EXPECT_FALSE(stranded->SetDestination({0, 0, 0}));
    EXPECT_FALSE(stranded->SetDestination({1, 0, 0}));
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("no surface near where it stands"), std::string::npos);
}

TEST_F(NavigationTest, ARebuildRunsOffTheFrameAndSwapsInOnALaterFrame) {
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent* agent = Agent({-10, 0, 0});
    agent->SetDestination({10, 0, 0});
    Frames(20);
    int swaps = 0;
    surface->rebuilt.Add([&] { ++swaps; });
    Solid("Crate", Block({4, 1.5f, 4}), {0, 0, 10});
    surface->RequestRebuild();
    surface->RequestRebuild();  // folded into one more bake after the first
    EXPECT_EQ(swaps, 0);
    // The first bake is in use on its swap frame, the second one a swap later.
    Frames(static_cast<int>(NavMeshSurface::kSwapFrames) - 1);
    EXPECT_EQ(swaps, 0);
    Frames(1);
    EXPECT_EQ(swaps, 1);
    Frames(static_cast<int>(NavMeshSurface::kSwapFrames));
    EXPECT_EQ(swaps, 2);
    EXPECT_FALSE(surface->Baking());
    EXPECT_FALSE(surface->data()->SamplePosition({0, 0, 10}, 0.5f).has_value());
    // The agent walked on through the swaps, still bound for its point.
    EXPECT_TRUE(agent->hasPath());
    EXPECT_GT(FramesToArrive(agent), 0);
    EXPECT_NEAR(agent->transform()->position().x, 10, 0.01f);
}

TEST_F(NavigationTest, ARebuildOfUnchangedLayersTakesTheMeshInUseOnItsSwapFrame) {
    ASSERT_TRUE(surface->BuildNavMesh());
    const NavMeshData* first = surface->data().get();
    int swaps = 0;
    surface->rebuilt.Add([&] { ++swaps; });
    struct Step {
        const char* what;
        std::function<void()> change;
        bool sameMesh;
    };
    const std::vector<Step> steps = {
        {"nothing changed", [] {}, true},
        {"a crate on the layer",
         [] {
             Solid("Crate", Block({4, 1.5f, 4}), {0, 0, 10});
         },
         false},
        {"a crate elsewhere",
         [] {
             Solid("Elsewhere", Block({4, 1.5f, 4}), {0, 0, -10}, 0);
         },
         true},
        {"a wider agent", [this] { surface->settings.agentRadius = 1; }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const NavMeshData* before = surface->data().get();
        const int swapsBefore = swaps;
        step.change();
        surface->RequestRebuild();
        Frames(static_cast<int>(NavMeshSurface::kSwapFrames) - 1);
        EXPECT_EQ(swaps, swapsBefore);
        Frames(1);
        EXPECT_EQ(swaps, swapsBefore + 1);  // swapped in on its frame either way
        EXPECT_EQ(surface->data().get() == before, step.sameMesh);
    }
    EXPECT_NE(surface->data().get(), first);
    EXPECT_FALSE(surface->data()->SamplePosition({0, 0, 10}, 0.5f).has_value());
}

// Workers walk through one another; one standing still sits the crowd's step out and must
// come back from it exactly where and as it was.
TEST_F(NavigationTest, AStandingAgentWithoutAvoidanceWalksOffAsAFreshOneDoes) {
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent* stood = Agent({-10, 0, 0});
    stood->avoidOthers = false;
    stood->SetEnabled(false);
    stood->SetEnabled(true);
    ASSERT_TRUE(stood->SetDestination({-5, 0, 0}));
    ASSERT_GT(FramesToArrive(stood), 0);
    Frames(120);
    EXPECT_EQ(stood->transform()->position(), stood->destination());
    NavMeshAgent* fresh = Agent({-5, 0, 6});
    fresh->avoidOthers = false;
    fresh->SetEnabled(false);
    fresh->SetEnabled(true);
    ASSERT_TRUE(stood->SetDestination({5, 0, 0}));
    ASSERT_TRUE(fresh->SetDestination({5, 0, 6}));
    int stoodFrames = -1, freshFrames = -1;
    for (int f = 1; f <= 600 && (stoodFrames < 0 || freshFrames < 0); ++f) {
        Frames(1);
        if (stoodFrames < 0 && stood->remainingDistance() <= 0) stoodFrames = f;
        if (freshFrames < 0 && fresh->remainingDistance() <= 0) freshFrames = f;
        const Vector3 a = stood->transform()->position(), b = fresh->transform()->position();
        ASSERT_NEAR(a.x, b.x, 1e-3f) << "frame " << f;
        ASSERT_NEAR(a.z + 6, b.z, 1e-3f) << "frame " << f;
    }
    EXPECT_GT(stoodFrames, 0);
    EXPECT_EQ(stoodFrames, freshFrames);
    EXPECT_NEAR(stood->transform()->position().x, 5, 1e-4f);
}

// A standing agent is not put on its spot again while nothing moved it (its pose, and so the
// poses under it, stay as they were worked out), but whatever moves it or what it stands under
// does not carry it off the spot: the next step puts it back.
TEST_F(NavigationTest, AStandingAgentStaysOnItsSpotWhateverMovesIt) {
    ASSERT_TRUE(surface->BuildNavMesh());
    enum class Mover { Nothing, Itself, Parent };
    const struct {
        const char* name;
        bool underParent;
        Mover moved;
    } cases[] = {
        {"nothing moves it", false, Mover::Nothing},
        {"nothing moves it, under a parent", true, Mover::Nothing},
        {"a script moves it", false, Mover::Itself},
        {"a script moves it, under a parent", true, Mover::Itself},
        {"its parent moves", true, Mover::Parent},
    };
    for (const auto& c : cases) {
        Transform* house = GameObject::Create("House")->transform();
        house->SetPosition({2, 0, -3});
        house->SetEulerAngles({0, 40, 0});
        NavMeshAgent* agent = Agent({-6, 0, 2});
        if (c.underParent) agent->transform()->SetParent(house);
        Transform* hand = GameObject::Create("Hand")->transform();
        hand->SetParent(agent->transform());
        hand->SetLocalPosition({0.3f, 1, 0});
        ASSERT_TRUE(agent->SetDestination({-2, 0, 4})) << c.name;
        ASSERT_GT(FramesToArrive(agent), 0) << c.name;
        Frames(60);
        const Vector3 spot = agent->transform()->position();
        const unsigned long long revision = hand->poseRevision();
        Frames(30);
        EXPECT_EQ(hand->poseRevision(), revision) << c.name << ": the standing agent was put on its spot again";
        if (c.moved == Mover::Itself) agent->transform()->SetPosition(spot + Vector3{1.5f, 0, -1});
        if (c.moved == Mover::Parent) house->SetPosition({5, 0, 1});
        Frames(1);
        const Vector3 at = agent->transform()->position();
        EXPECT_NEAR(Vector3::Distance(at, spot), 0, 1e-4f) << c.name;
        EXPECT_NEAR(Vector3::Distance(hand->position(), at + agent->transform()->rotation() * Vector3{0.3f, 1, 0}),
                    0, 1e-4f)
            << c.name << ": what it carries follows it";
        GameObject::Destroy(house->gameObject);
        GameObject::Destroy(agent->gameObject);
        GameObject::Destroy(hand->gameObject);
        Frames(1);
    }
}

TEST_F(NavigationTest, ADisabledAgentLeavesTheCrowdAndComesBackWhereItIs) {
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent* agent = Agent({-10, 0, 0});
    agent->SetDestination({10, 0, 0});
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->hasPath());
    agent->transform()->SetPosition({0, 0, 5});
    Frames(5);
    EXPECT_EQ(agent->transform()->position().z, 5);
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({0, 0, -5}));
    EXPECT_NEAR(agent->remainingDistance(), 10, 0.5f);
}

TEST_F(NavigationTest, AgentsOfAnotherTypeWaitForTheirOwnSurface) {
    ASSERT_TRUE(surface->BuildNavMesh());
    GameObject* object = GameObject::Create("Villager");
    object->SetActive(false);
    auto* villager = object->AddComponent<NavMeshAgent>();
    villager->agentTypeID = 1;
    object->SetActive(true);
    EXPECT_FALSE(villager->isOnNavMesh());
    auto* second = GameObject::Create("Humun Surface")->AddComponent<NavMeshSurface>();
    second->agentTypeID = 1;
    second->layerMask = 1 << kGround;
    ASSERT_TRUE(second->BuildNavMesh());
    EXPECT_TRUE(villager->isOnNavMesh());
}

}  // namespace

// Workers walk through one another, and a walker with nobody within the crowd's reach takes
// its step outside the crowd. Its walk must be the crowd's own, frame for frame: along a
// straight way, round a wall, and for two walkers setting out from one point (pushed apart
// by the crowd at first, alone once apart).
class LoneWalkerTest : public NavigationTest {
protected:
    struct Walker {
        Vector3 from, to;
    };
    using Track = std::vector<std::vector<Vector3>>;  // per walker, a position each frame

    // A walker that walks through others, as the workers do.
    NavMeshAgent* Worker(Vector3 at, float acceleration = 8, float radius = 0.5f) {
        NavMeshAgent* agent = Agent(at, 3.5f);
        agent->avoidOthers = false;
        agent->acceleration = acceleration;
        agent->radius = radius;
        agent->SetEnabled(false);  // joins again with the settings changed
        agent->SetEnabled(true);
        return agent;
    }

    Track Walk(const std::vector<Walker>& walkers, bool alone) {
        NavMeshSurface::loneWalkersStepAlone = alone;
        std::vector<NavMeshAgent*> made;
        for (const Walker& w : walkers) made.push_back(Worker(w.from));
        for (size_t i = 0; i < made.size(); ++i) EXPECT_TRUE(made[i]->SetDestination(walkers[i].to));
        Track track(made.size());
        for (int f = 0; f < 900; ++f) {
            Frames(1);
            for (size_t i = 0; i < made.size(); ++i) track[i].push_back(made[i]->transform()->position());
        }
        for (size_t i = 0; i < made.size(); ++i) {
            EXPECT_FALSE(made[i]->hasPath()) << "walker " << i << " never arrived";
            GameObject::Destroy(made[i]->gameObject);
        }
        Frames(1);
        NavMeshSurface::loneWalkersStepAlone = true;
        return track;
    }
};

// A ridge across x from 8 to 18, rising from the ground at z = -4 and z = 4 to 0.8 at z = 0.
std::shared_ptr<Mesh> Ridge() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{8, 0, -4}, {8, 0.8f, 0}, {18, 0.8f, 0}, {18, 0, -4}, {8, 0, 4}, {18, 0, 4}});
    mesh->SetIndices({0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 2});
    return mesh;
}

TEST_F(LoneWalkerTest, WalksAsTheCrowdWouldHaveWalkedIt) {
    Solid("Wall", Block({2, 1.5f, 20}), {0, 0, -6});
    Solid("Ridge", Ridge(), {});
    ASSERT_TRUE(surface->BuildNavMesh());
    const struct {
        const char* name;
        std::vector<Walker> walkers;
        bool climbs;  // whether the walk goes over the ridge's top
    } cases[] = {
        {"a straight way", {{{-10, 0, 12}, {10, 0, 14}}}, false},
        {"round the wall", {{{-8, 0, 0}, {8, 0, 0}}}, false},
        {"two from one point", {{{-8, 0, 8}, {8, 0, 4}}, {{-8, 0, 8}, {-4, 0, -12}}}, false},
        {"over the ridge", {{{13, 0, -10}, {13, 0, 10}}}, true},
    };
    for (const auto& c : cases) {
        const Track crowd = Walk(c.walkers, false);
        const Track alone = Walk(c.walkers, true);
        for (size_t i = 0; i < crowd.size(); ++i) {
            float apart = 0, top = 0;
            for (size_t f = 0; f < crowd[i].size(); ++f) {
                apart = std::max(apart, Vector3::Distance(crowd[i][f], alone[i][f]));
                top = std::max(top, alone[i][f].y);
            }
            EXPECT_LT(apart, 1e-4f) << c.name << ", walker " << i;
            EXPECT_GT(Vector3::Distance(crowd[i].front(), crowd[i].back()), 3) << c.name << ": it walked";
            if (c.climbs) {
                EXPECT_GT(top, 0.6f) << c.name << ": up and over";
            }
        }
    }
}

// A minute of errands through a yard of walls: each walker goes from point to point of its
// round, a new one as soon as it arrives. The lone walkers keep their corners between most
// steps, yet walk the crowd's way to within a few millimetres, never through a wall or off
// the ground, and finish the same errands on the same frames give or take two.
class LoneErrandsTest : public LoneWalkerTest {
protected:
    static constexpr int kMinute = 3600;
    static constexpr float kGroundHalf = 20;
    struct Wall {
        Vector3 size, at;
    };
    struct Errands {
        Track track;
        std::vector<std::vector<int>> arrivals;  // per walker, the frames it arrived on
    };

    void Build(const std::vector<Wall>& walls) {
        for (const Wall& w : walls) Solid("Wall", Block(w.size), w.at);
        ASSERT_TRUE(surface->BuildNavMesh());
    }

    Errands Run(const std::vector<std::vector<Vector3>>& rounds, bool alone) {
        NavMeshSurface::loneWalkersStepAlone = alone;
        std::vector<NavMeshAgent*> made;
        std::vector<size_t> next(rounds.size(), 1);
        for (const auto& round : rounds)
            made.push_back(Worker(round.front(), 30, 0.45f));  // the game's workers
        for (size_t i = 0; i < made.size(); ++i) EXPECT_TRUE(made[i]->SetDestination(rounds[i][1]));
        Errands run{Track(made.size()), std::vector<std::vector<int>>(made.size())};
        for (int f = 1; f <= kMinute; ++f) {
            Frames(1);
            for (size_t i = 0; i < made.size(); ++i) {
                run.track[i].push_back(made[i]->transform()->position());
                if (made[i]->hasPath()) continue;
                run.arrivals[i].push_back(f);
                next[i] = (next[i] + 1) % rounds[i].size();
                EXPECT_TRUE(made[i]->SetDestination(rounds[i][next[i]]));
            }
        }
        for (NavMeshAgent* agent : made) GameObject::Destroy(agent->gameObject);
        Frames(1);
        NavMeshSurface::loneWalkersStepAlone = true;
        return run;
    }

    // The first wall the point stands inside (its footprint less a margin for the voxels), or -1.
    static int InsideWall(Vector3 p, const std::vector<Wall>& walls) {
        for (size_t w = 0; w < walls.size(); ++w) {
            const Wall& wall = walls[w];
            if (std::fabs(p.x - wall.at.x) < wall.size.x / 2 - 0.1f &&
                std::fabs(p.z - wall.at.z) < wall.size.z / 2 - 0.1f)
                return static_cast<int>(w);
        }
        return -1;
    }
};

TEST_F(LoneErrandsTest, AMinuteOfErrandsKeepsToTheCrowdsWayAndTheGround) {
    const std::vector<Wall> walls = {
        {{2, 1.5f, 20}, {0, 0, -6}},
        {{12, 1.5f, 2}, {-10, 0, 6}},
        {{2, 1.5f, 14}, {10, 0, 8}},
        {{6, 1.5f, 6}, {-9, 0, -10}},
    };
    Build(walls);
    const std::vector<std::vector<Vector3>> rounds = {
        {{-14, 0, 0}, {14, 0, -4}, {4, 0, 14}, {-14, 0, 14}, {-4, 0, -16}},
        {{14, 0, 14}, {-14, 0, -2}, {6, 0, -16}, {-2, 0, 10}},
        {{-16, 0, -16}, {16, 0, 2}, {-16, 0, 16}},
    };
    const long long pullsBefore = LoneWalker::PullsTaken(), stepsBefore = LoneWalker::StepsTaken();
    const long long tidiesBefore = LoneWalker::TidiesTaken();
    const Errands crowd = Run(rounds, false);
    ASSERT_EQ(LoneWalker::StepsTaken(), stepsBefore) << "the crowd walked everyone";
    const Errands alone = Run(rounds, true);
    const long long steps = LoneWalker::StepsTaken() - stepsBefore;
    const long long pulls = LoneWalker::PullsTaken() - pullsBefore;
    EXPECT_GT(steps, kMinute) << "most steps were taken alone";
    EXPECT_LT(pulls * 3, steps) << "the corners were kept between most steps";
    // Every half second one walker's corridor is tidied; with nobody else waiting, a lone one
    // tidies its own.
    EXPECT_GT(LoneWalker::TidiesTaken() - tidiesBefore, kMinute / 60)
        << "lone walkers tidied their corridors";

    for (size_t i = 0; i < rounds.size(); ++i) {
        ASSERT_GE(crowd.arrivals[i].size(), 4u) << "walker " << i << " ran its errands";
        ASSERT_EQ(alone.arrivals[i].size(), crowd.arrivals[i].size()) << "walker " << i;
        for (size_t e = 0; e < crowd.arrivals[i].size(); ++e)
            EXPECT_NEAR(alone.arrivals[i][e], crowd.arrivals[i][e], 2) << "walker " << i << ", errand " << e;
        float most = 0, sum = 0;
        for (size_t f = 0; f < crowd.track[i].size(); ++f) {
            const float apart = Vector3::Distance(crowd.track[i][f], alone.track[i][f]);
            most = std::max(most, apart);
            sum += apart;
        }
        // A walker that turns at a corner a step late already strays by centimetres.
        EXPECT_LT(most, 0.01f) << "walker " << i;
        EXPECT_LT(sum / static_cast<float>(crowd.track[i].size()), 0.0005f) << "walker " << i;
        for (const Errands* run : {&crowd, &alone})
            for (size_t f = 0; f < run->track[i].size(); ++f) {
                const Vector3 p = run->track[i][f];
                ASSERT_EQ(InsideWall(p, walls), -1) << "walker " << i << " in a wall at frame " << f;
                ASSERT_LE(std::max(std::fabs(p.x), std::fabs(p.z)), kGroundHalf)
                    << "off the ground, frame " << f;
            }
    }
}

// What a walker keeps of the polygon under it gives the mesh's own height lookup to the bit:
// at points spread over each polygon, at its corners and halfway along its edges (where a
// point may slip between the detail triangles), on the level ground and up the ridge's slopes.
TEST_F(LoneWalkerTest, TheGroundKeptUnderfootGivesTheMeshsHeights) {
    Solid("Ridge", Ridge(), {});
    ASSERT_TRUE(surface->BuildNavMesh());
    const dtNavMesh& mesh = *surface->data()->mesh();
    const dtNavMeshQuery& query = *surface->data()->query();
    int sloped = 0, level = 0, asked = 0;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            const dtPolyRef ref = mesh.getPolyRefBase(tile) | static_cast<dtPolyRef>(p);
            GroundUnderfoot ground;
            ground.Keep(mesh, ref);
            ASSERT_TRUE(ground.walkable());
            (ground.level() ? level : sloped) += 1;
            std::vector<std::array<float, 3>> points;
            const float* first = &tile->verts[poly.verts[0] * 3];
            for (int i = 0; i < poly.vertCount; ++i) {
                const float* a = &tile->verts[poly.verts[i] * 3];
                const float* b = &tile->verts[poly.verts[(i + 1) % poly.vertCount] * 3];
                points.push_back({a[0], a[1], a[2]});
                points.push_back({(a[0] + b[0]) / 2, a[1], (a[2] + b[2]) / 2});
                for (int k = 1; k < 8; ++k) {  // across from the first corner to this edge
                    const float s = static_cast<float>(k) / 8;
                    points.push_back(
                        {first[0] + (a[0] - first[0]) * s, a[1], first[2] + (a[2] - first[2]) * s});
                }
            }
            for (const auto& point : points) {
                if (!ground.Inside(point.data())) continue;
                float wanted = -99;
                query.getPolyHeight(ref, point.data(), &wanted);
                const float kept = ground.Height(point.data(), query, -99);
                ASSERT_EQ(std::memcmp(&kept, &wanted, sizeof kept), 0)
                    << "polygon " << p << " at " << point[0] << ", " << point[2] << ": " << kept << " for "
                    << wanted;
                ++asked;
            }
        }
    }
    EXPECT_GT(sloped, 0) << "the ridge's slopes are not level";
    EXPECT_GT(level, 0);
    EXPECT_GT(asked, 10 * (sloped + level));
}

// A standing agent sits the crowd's step out only where that step would have left everything
// as it was: with and without the rest, every agent stands on the same spot to the bit every
// frame, villagers that steer round one another (and round the walls) and workers that walk
// through each other alike.
class RestingAgentsTest : public NavigationTest {
protected:
    struct Mover {
        Vector3 from;
        bool avoids;
        int setsOff = 0;  // the frame it is sent on its way; 0 stands all along
        Vector3 to{};
    };
    using Track = std::vector<std::vector<Vector3>>;

    Track Run(const std::vector<Mover>& movers, bool rest) {
        NavMeshSurface::standingAgentsRest = rest;
        std::vector<NavMeshAgent*> made;
        for (const Mover& m : movers) {
            NavMeshAgent* agent = Agent(m.from, 3.5f);
            agent->avoidOthers = m.avoids;
            agent->SetEnabled(false);  // joins again with the setting changed
            agent->SetEnabled(true);
            made.push_back(agent);
        }
        Track track(made.size());
        for (int f = 1; f <= 600; ++f) {
            for (size_t i = 0; i < made.size(); ++i) {
                if (movers[i].setsOff == f) {
                    EXPECT_TRUE(made[i]->SetDestination(movers[i].to));
                }
            }
            Frames(1);
            for (size_t i = 0; i < made.size(); ++i) track[i].push_back(made[i]->transform()->position());
        }
        for (NavMeshAgent* agent : made) GameObject::Destroy(agent->gameObject);
        Frames(1);
        NavMeshSurface::standingAgentsRest = true;
        return track;
    }
};

TEST_F(RestingAgentsTest, AStandingAgentSitsOutOnlyStepsThatWouldLeaveItAsItWas) {
    Solid("Wall", Block({2, 1.5f, 10}), {0, 0, -8});
    ASSERT_TRUE(surface->BuildNavMesh());
    const struct {
        const char* name;
        std::vector<Mover> movers;
        bool pushed;  // a standing agent is pushed or steps aside
    } cases[] = {
        {"a villager walked round by another",
         {{{0, 0, 0}, true}, {{-10, 0, 0.2f}, true, 60, {10, 0, 0.2f}}},
         false},
        {"villagers standing by the wall, one walks off",
         {{{1.6f, 0, -8}, true}, {{-1.6f, 0, -6}, true, 200, {-8, 0, 8}}, {{3, 0, 0}, true}},
         false},
        {"workers leaving the home point they share",
         {{{-8, 0, 8}, false, 100, {8, 0, 8}}, {{-8, 0, 8}, false, 250, {0, 0, -2}}, {{-8, 0, 8}, false}},
         true},
        {"a worker walking through a standing villager",
         {{{4, 0, 4}, true}, {{-6, 0, 4}, false, 30, {12, 0, 4}}},
         true},
    };
    for (const auto& c : cases) {
        const Track stepped = Run(c.movers, false);
        const long long satOutBefore = NavMeshSurface::StepsSatOut();
        const Track rested = Run(c.movers, true);
        EXPECT_GT(NavMeshSurface::StepsSatOut(), satOutBefore + 100) << c.name << ": standing agents rested";
        bool moved = false;
        for (size_t i = 0; i < stepped.size(); ++i) {
            for (size_t f = 0; f < stepped[i].size(); ++f) {
                const Vector3 a = stepped[i][f], b = rested[i][f];
                ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0)
                    << c.name << ", agent " << i << ", frame " << f << ": " << b.x << ", " << b.z << " for "
                    << a.x << ", " << a.z;
            }
            if (c.movers[i].setsOff == 0)
                moved = moved || Vector3::Distance(stepped[i].front(), stepped[i].back()) > 0.01f;
        }
        EXPECT_EQ(moved, c.pushed) << c.name;
    }
}
