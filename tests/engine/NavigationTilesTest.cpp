// Meshes baked in tiles: they walk as a mesh baked whole does, their seams are walked over,
// and a bake given the mesh in use bakes again only the tiles whose triangles changed.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Navigation.h"

using namespace engine;

namespace {

// Hand-made geometry: flat ground and closed boxes, in world units.
struct Shapes {
    NavMeshGeometry g;

    int Corner(float x, float y, float z) {
        g.vertices.insert(g.vertices.end(), {x, y, z});
        return g.VertexCount() - 1;
    }
    void Face(int a, int b, int c, int d) { g.triangles.insert(g.triangles.end(), {a, b, c, a, c, d}); }
    // A rectangle facing up at height y.
    Shapes& Ground(float x0, float z0, float x1, float z1, float y = 0) {
        Face(Corner(x0, y, z0), Corner(x0, y, z1), Corner(x1, y, z1), Corner(x1, y, z0));
        return *this;
    }
    // A closed box standing on the ground round (x, z), too low to stand in under its lid:
    // agents walk round it.
    Shapes& Box(float x, float z, float sizeX, float sizeZ, float height = 1.5f) {
        const float x0 = x - sizeX / 2, x1 = x + sizeX / 2, z0 = z - sizeZ / 2, z1 = z + sizeZ / 2;
        const int a = Corner(x0, 0, z0), b = Corner(x0, 0, z1), c = Corner(x1, 0, z1), d = Corner(x1, 0, z0);
        const int e = Corner(x0, height, z0), f = Corner(x0, height, z1), h = Corner(x1, height, z1),
                  i = Corner(x1, height, z0);
        Face(e, f, h, i);  // lid
        Face(a, d, c, b);  // base
        Face(a, e, i, d), Face(d, i, h, c), Face(c, h, f, b), Face(b, f, e, a);
        return *this;
    }
    // A standing wall, nothing on it to walk.
    Shapes& Wall(float x, float z0, float z1, float height = 3) {
        Face(Corner(x, 0, z0), Corner(x, height, z0), Corner(x, height, z1), Corner(x, 0, z1));
        return *this;
    }
};

// The length of a complete walk, or -1 (and a failure) when there is none.
float Length(const NavMeshData& mesh, Vector3 from, Vector3 to) {
    const std::optional<float> length = mesh.PathLength(from, to);
    if (!length) ADD_FAILURE() << "no complete walk";
    return length.value_or(-1);
}

NavMeshBuildSettings Tiled(int cells = 48) {
    NavMeshBuildSettings s;
    s.tileCells = cells;
    return s;
}

NavMeshBuildSettings Whole() {
    return Tiled(0);
}

// A village-like ground: 96 by 96 units (four tiles of 24 units a side each way) with houses
// across the tiles' seams and a long wall to walk round.
Shapes Village() {
    Shapes s;
    s.Ground(-40, -40, 56, 56);
    s.Box(0, 0, 6, 6).Box(24, 10, 5, 8).Box(-12, 30, 8, 4).Box(40, 40, 6, 6);
    s.Box(10, -24, 3, 30);  // a wall across a seam, going round it is the way
    return s;
}

struct Leg {
    Vector3 from, to;
};
const Leg kLegs[] = {
    {{-30, 0, -30}, {50, 0, 50}}, {{-30, 0, 0}, {30, 0, 0}},    {{5, 0, -35}, {15, 0, -35}},
    {{0, 0, 20}, {0, 0, -20}},    {{-35, 0, 48}, {48, 0, -35}}, {{23, 0, 23}, {25, 0, 25}},
};

TEST(NavigationTiles, WalksAsTheMeshBakedWholeDoes) {
    const Shapes village = Village();
    std::string problem;
    const auto whole = NavMeshData::Bake(village.g, Whole(), &problem);
    ASSERT_TRUE(whole) << problem;
    for (int cells : {32, 48, 64}) {
        SCOPED_TRACE("tiles of " + std::to_string(cells) + " cells");
        NavMeshBakeStats stats;
        const auto tiled = NavMeshData::Bake(village.g, Tiled(cells), nullptr, stats, &problem);
        ASSERT_TRUE(tiled) << problem;
        EXPECT_GT(stats.walkableTiles, 4);
        EXPECT_NEAR(tiled->WalkableArea(), whole->WalkableArea(), whole->WalkableArea() * 0.01f);
        for (const Leg& leg : kLegs) {
            const std::optional<float> a = whole->PathLength(leg.from, leg.to);
            const std::optional<float> b = tiled->PathLength(leg.from, leg.to);
            ASSERT_TRUE(a && b) << leg.from.x << "," << leg.from.z << " to " << leg.to.x << "," << leg.to.z;
            // The walk follows the corridor of polygons the search found, through their edges'
            // midpoints; larger polygons (the whole mesh has fewer seams) bend it a little more.
            EXPECT_NEAR(*b, *a, 0.25f + *a * 0.02f) << leg.from.x << "," << leg.from.z;
            EXPECT_GE(*b, Vector3::Distance(leg.from, leg.to) - 0.01f);
        }
    }
}

TEST(NavigationTiles, TheSeamsBetweenTilesAreWalkedOverStraight) {
    Shapes open;
    open.Ground(-48, -48, 48, 48);
    NavMeshBakeStats stats;
    std::string problem;
    const auto mesh = NavMeshData::Bake(open.g, Tiled(), nullptr, stats, &problem);
    ASSERT_TRUE(mesh) << problem;
    // 96 units on tiles of 24: 4 by 4 tiles, and a ring round them that holds only border.
    EXPECT_EQ(stats.walkableTiles, 16);
    EXPECT_EQ(stats.tiles, 36);
    // Along a seam, across one, and across a corner where four tiles meet.
    const Leg legs[] = {{{-40, 0, 0}, {40, 0, 0}},
                        {{0, 0, -40}, {0, 0, 40}},
                        {{-45, 0, -45}, {45, 0, 45}},
                        {{23, 0, 23}, {25, 0, 25}},
                        {{24, 0, -40}, {24, 0, 40}}};
    for (const Leg& leg : legs) {
        const std::optional<NavMeshData::Walk> walk = mesh->FindWalk(leg.from, leg.to);
        ASSERT_TRUE(walk && walk->complete);
        EXPECT_NEAR(walk->length, Vector3::Distance(leg.from, leg.to), 0.01f);
    }
}

// Re-baking with the mesh in use: which tiles bake again, and that the result is the mesh a
// bake from nothing gives (same polygons, same walks to the bit).
struct Change {
    const char* what;
    void (*apply)(Shapes&);
    int tilesBaked;
};

const Change kChanges[] = {
    {"nothing", [](Shapes&) {}, 0},
    {"a house inside one tile", [](Shapes& s) { s.Box(12, 12, 4, 4); }, 1},
    {"a house on the seam of two tiles", [](Shapes& s) { s.Box(24, 12, 4, 4); }, 2},
    {"a house on the corner of four tiles", [](Shapes& s) { s.Box(24, 24, 4, 4); }, 4},
    {"a house past the ground's last tile, on a new one", [](Shapes& s) { s.Box(75, 12, 4, 4); }, 2},
};

TEST(NavigationTiles, AChangeBakesAgainOnlyTheTilesItReaches) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.what);
        Shapes before;
        before.Ground(-40, -40, 56, 56).Box(0, 0, 6, 6);
        Shapes after = before;
        change.apply(after);
        NavMeshBakeStats stats;
        std::string problem;
        const auto inUse = NavMeshData::Bake(before.g, Tiled(), nullptr, stats, &problem);
        ASSERT_TRUE(inUse) << problem;
        const auto rebaked = NavMeshData::Bake(after.g, Tiled(), inUse.get(), stats, &problem);
        ASSERT_TRUE(rebaked) << problem;
        EXPECT_EQ(stats.tilesBaked, change.tilesBaked);
        EXPECT_EQ(stats.tilesKept, stats.tiles - change.tilesBaked);

        NavMeshBakeStats fresh;
        const auto fromNothing = NavMeshData::Bake(after.g, Tiled(), nullptr, fresh, &problem);
        ASSERT_TRUE(fromNothing);
        EXPECT_EQ(fresh.tilesBaked, stats.tiles);
        EXPECT_EQ(rebaked->PolygonCount(), fromNothing->PolygonCount());
        EXPECT_EQ(rebaked->WalkableArea(), fromNothing->WalkableArea());
        for (const Leg& leg : kLegs) {
            const auto a = rebaked->FindWalk(leg.from, leg.to), b = fromNothing->FindWalk(leg.from, leg.to);
            ASSERT_EQ(a.has_value(), b.has_value());
            if (!a) continue;
            EXPECT_EQ(a->length, b->length);
            EXPECT_EQ(a->complete, b->complete);
        }
    }
}

TEST(NavigationTiles, AHouseOnTheWayIsWalkedRoundAfterTheRebake) {
    Shapes before;
    before.Ground(-40, -40, 56, 56);
    Shapes after = before;
    after.Box(24, 0, 4, 20);  // across the way and the seam at x = 24
    NavMeshBakeStats stats;
    const auto inUse = NavMeshData::Bake(before.g, Tiled(), nullptr, stats);
    const auto rebaked = NavMeshData::Bake(after.g, Tiled(), inUse.get(), stats);
    ASSERT_TRUE(inUse && rebaked);
    EXPECT_LT(stats.tilesBaked, stats.tiles / 2);
    EXPECT_NEAR(Length(*inUse, {10, 0, 0}, {38, 0, 0}), 28, 0.01f);
    EXPECT_GT(Length(*rebaked, {10, 0, 0}, {38, 0, 0}), 28 + 6);
    EXPECT_FALSE(rebaked->SamplePosition({24, 0, 0}, 0.5f).has_value());
}

TEST(NavigationTiles, TilesWhoseTrianglesAreGoneLeaveTheMesh) {
    // Two islands apart; the one at the low x (the mesh's origin tile) is taken away, so the
    // tiles kept are placed anew in a mesh that starts elsewhere.
    Shapes both, east;
    both.Ground(-100, -10, -60, 10).Ground(0, -10, 40, 10);
    east.Ground(0, -10, 40, 10);
    NavMeshBakeStats stats;
    const auto inUse = NavMeshData::Bake(both.g, Tiled(), nullptr, stats);
    ASSERT_TRUE(inUse);
    const int tilesOfBoth = stats.walkableTiles;
    const auto rebaked = NavMeshData::Bake(east.g, Tiled(), inUse.get(), stats);
    ASSERT_TRUE(rebaked);
    EXPECT_EQ(stats.tilesBaked, 0);
    EXPECT_LT(stats.walkableTiles, tilesOfBoth);
    EXPECT_TRUE(inUse->SamplePosition({-80, 0, 0}, 1).has_value());
    EXPECT_FALSE(rebaked->SamplePosition({-80, 0, 0}, 1).has_value());
    NavMeshBakeStats fresh;
    const auto fromNothing = NavMeshData::Bake(east.g, Tiled(), nullptr, fresh);
    EXPECT_EQ(rebaked->PolygonCount(), fromNothing->PolygonCount());
    EXPECT_TRUE(rebaked->SamplePosition({20, 0, 0}, 1).has_value());
    EXPECT_EQ(Length(*rebaked, {2, 0, -8}, {38, 0, 8}), Length(*fromNothing, {2, 0, -8}, {38, 0, 8}));
}

TEST(NavigationTiles, ATileWithNothingWalkableHoldsNoPolygons) {
    Shapes s;
    s.Ground(0, 0, 20, 20).Wall(100, 0, 10);  // the wall stands alone three tiles away
    NavMeshBakeStats stats;
    const auto mesh = NavMeshData::Bake(s.g, Tiled(), nullptr, stats);
    ASSERT_TRUE(mesh);
    EXPECT_GT(stats.tiles, stats.walkableTiles);
    EXPECT_FALSE(mesh->SamplePosition({100, 0, 5}, 2).has_value());
    // The wall's tiles bake again only when the wall changes.
    Shapes moved;
    moved.Ground(0, 0, 20, 20).Wall(101, 0, 10);
    const auto again = NavMeshData::Bake(moved.g, Tiled(), mesh.get(), stats);
    ASSERT_TRUE(again);
    EXPECT_EQ(stats.tilesBaked, 2);  // x from 98 to 102 on tile 4, z from -2 to 12 on tiles -1 and 0
}

TEST(NavigationTiles, OtherSettingsBakeEveryTileAgain) {
    const Shapes village = Village();
    NavMeshBakeStats stats;
    const auto inUse = NavMeshData::Bake(village.g, Tiled(), nullptr, stats);
    ASSERT_TRUE(inUse);
    NavMeshBuildSettings wider = Tiled();
    wider.agentRadius = 0.8f;
    const auto rebaked = NavMeshData::Bake(village.g, wider, inUse.get(), stats);
    ASSERT_TRUE(rebaked);
    EXPECT_EQ(stats.tilesBaked, stats.tiles);
    EXPECT_LT(rebaked->WalkableArea(), inUse->WalkableArea());
    // And a mesh baked whole has no tiles to take over.
    const auto whole = NavMeshData::Bake(village.g, Whole());
    NavMeshData::Bake(village.g, Tiled(), whole.get(), stats);
    EXPECT_EQ(stats.tilesBaked, stats.tiles);
}

TEST(NavigationTiles, GroundWithinOneTileIsOneTileWalkedAsTheWholeMesh) {
    Shapes small;
    small.Ground(3, 3, 21, 21).Box(12, 12, 4, 4);  // its border too stays inside the tile (0, 0)
    NavMeshBakeStats stats;
    const auto tiled = NavMeshData::Bake(small.g, Tiled(), nullptr, stats);
    const auto whole = NavMeshData::Bake(small.g, Whole());
    ASSERT_TRUE(tiled && whole);
    EXPECT_EQ(stats.tiles, 1);
    EXPECT_EQ(stats.walkableTiles, 1);
    const std::optional<float> a = whole->PathLength({5, 0, 5}, {19, 0, 19});
    const std::optional<float> b = tiled->PathLength({5, 0, 5}, {19, 0, 19});
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(*b, *a, 0.25f);
    EXPECT_GT(*b, 14 * std::sqrt(2.0f) + 0.5f);  // round the box in the middle
}

TEST(NavigationTiles, GroundOfThousandsOfTilesIsOneMesh) {
    Shapes wide;
    wide.Ground(-600, -600, 600, 600);
    NavMeshBakeStats stats;
    std::string problem;
    const auto mesh = NavMeshData::Bake(wide.g, Tiled(), nullptr, stats, &problem);
    ASSERT_TRUE(mesh) << problem;
    EXPECT_GE(stats.walkableTiles, 2500);
    const std::optional<float> across = mesh->PathLength({-590, 0, -590}, {590, 0, 590});
    ASSERT_TRUE(across.has_value());
    EXPECT_NEAR(*across, 1180 * std::sqrt(2.0f), 0.1f);
}

struct Refusal {
    const char* what;
    Shapes shapes;
    NavMeshBuildSettings settings;
    const char* problem;
};

TEST(NavigationTiles, GeometryThatGivesNoMeshSaysWhy) {
    Shapes wall, farApart, farOut;
    wall.Wall(0, 0, 10);
    farApart.Ground(0, 0, 1, 1).Ground(20000, 20000, 20001, 20001);
    farOut.Ground(3e6f, 0, 3e6f + 10, 10);
    const Refusal refusals[] = {
        {"no triangles", Shapes{}, Tiled(), "no geometry on the surface's layers"},
        {"a wall alone, in tiles", wall, Tiled(), "nothing walkable"},
        {"a wall alone, whole", wall, Whole(), "nothing walkable"},
        {"two specks far apart", farApart, Tiled(),
         "the mesh is too large: the geometry spans 835 by 835 tiles"},
        {"ground far out", farOut, Tiled(), "the geometry lies too far out"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        NavMeshBakeStats stats;
        std::string problem;
        EXPECT_EQ(NavMeshData::Bake(r.shapes.g, r.settings, nullptr, stats, &problem), nullptr);
        EXPECT_EQ(problem, r.problem);
    }
}

}  // namespace
