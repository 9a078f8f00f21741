// The built-in scene layout stands up: what stands on an island stands on its grass, clear of
// the bridges and of the house kit's pieces and work spots; the islands keep apart; and a broken
// layout fails naming the key.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "content/meshes/HouseKit.h"
#include "content/meshes/IslandMeshes.h"
#include "content/meshes/KitAuthor.h"
#include "content/meshes/SpecialItems.h"
#include "content/scene/SceneLayout.h"
#include "economy/CSVReader.h"

namespace {

using content::Decor;
using content::DecorKind;
using engine::Vector3;

// The box a thing fills; its gap to a point is measured on the ground.
struct Area {
    // Overlaps takes the heights into account, Gap does not: a point under a raised box has a gap
    // of 0.
    float minX, maxX, minZ, maxZ, minY, maxY;
    float Gap(Vector3 p) const {
        // On each axis this is how far p lies outside the box, or 0 within its span. For a box of
        // x 2 to 5 and z 0 to 4, the point (8, 8) gives 3 and 4, a gap of 5.
        float dx = std::max({minX - p.x, 0.f, p.x - maxX}), dz = std::max({minZ - p.z, 0.f, p.z - maxZ});
        return std::hypot(dx, dz);
    }
    bool Overlaps(const Area& o) const {
        return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ && minY < o.maxY &&
               o.minY < maxY;
    }
};

// The box a mesh covers, in the frame of the house kits (turned back by the view's yaw, so that
// the kits' square pieces give tight boxes); only what lies below `below` when given.
Area AreaOf(const engine::Mesh& mesh, Vector3 at, engine::Quaternion turn, Vector3 scale = {1, 1, 1},
            float below = std::numeric_limits<float>::max()) {
    const engine::Quaternion back = engine::Quaternion::Euler(0, -content::KitAuthor::kViewYaw, 0);
    constexpr float kFar = std::numeric_limits<float>::max();
    // Starts inside out so that the first vertex sets every side. If no vertex lies under the
    // limit it stays so, and then overlaps nothing and is far from every point.
    Area area{kFar, -kFar, kFar, -kFar, kFar, -kFar};
    for (Vector3 v : mesh.vertices()) {
        // The height is taken before the mesh is placed, so `below` counts from the mesh's own
        // origin, even for an item that stands under ground level.
        if (v.y * scale.y > below) continue;
        Vector3 c = back * (turn * Vector3{v.x * scale.x, v.y * scale.y, v.z * scale.z} + at);
        area = {std::min(area.minX, c.x), std::max(area.maxX, c.x), std::min(area.minZ, c.z),
                std::max(area.maxZ, c.z), std::min(area.minY, c.y), std::max(area.maxY, c.y)};
    }
    return area;
}

// From the kits' frame back to the island's.
Vector3 ToIsland(Vector3 kitFrame) {
    // The inverse of ToKitFrame. Both turn about y, so heights and distances stay the same and a
    // reach may be used in either frame.
    return engine::Quaternion::Euler(0, content::KitAuthor::kViewYaw, 0) * kitFrame;
}
Vector3 ToKitFrame(Vector3 island) {
    return engine::Quaternion::Euler(0, -content::KitAuthor::kViewYaw, 0) * island;
}

// How far from its foot a decoration reaches on the ground.
float Reach(const Decor& d) {
    // Radius of a circle about the foot, so the decoration's turn does not matter: a pine of size
    // 9 reaches 3.24. Flowers have a fixed reach whatever their size.
    switch (d.kind) {
        case DecorKind::Pine:
            return 0.36f * d.size;
        case DecorKind::Round:
            return 0.4f * d.size;
        case DecorKind::Bush:
            return 0.75f * d.size;
        case DecorKind::Rock:
            return 0.7f * d.size;
        case DecorKind::Flowers:
            return 1.2f;
        case DecorKind::Plaza:
        case DecorKind::Fountain:
            return d.size + 0.5f;
        case DecorKind::Path:
            return d.size / 2;
    }
    return d.size;
}

// p is relative to the island's centre and in the island's own frame; a point in the kits' frame
// would be held against the shore in the wrong direction.
float GrassAt(float radius, std::uint32_t seed, Vector3 p) {
    return content::IslandGrassRadius(radius, seed, std::atan2(p.z, p.x) * engine::Rad2Deg);
}

struct Disc {
    Vector3 centre;
    float radius;
};

// From p to the strip of the bridge between two islands, which lands on each a little inside
// its shore.
float GapToBridge(Vector3 p, Disc from, Disc to) {
    Vector3 dir = Vector3{to.centre.x - from.centre.x, 0, to.centre.z - from.centre.z}.Normalized();
    // For an island of radius 20 the strip begins 16 from its centre, so a thing near the shore
    // can still be on the bridge.
    Vector3 start = from.centre + dir * (from.radius * 0.8f), end = to.centre - dir * (to.radius * 0.8f);
    Vector3 d = end - start, v{p.x - start.x, 0, p.z - start.z};
    // t is how far along the strip the nearest point lies, held to 0..1 so that beyond an end the
    // end itself counts. On a strip 40 long, a point 10 along and 6 aside gives 400 / 1600 = 0.25
    // and a distance of 6.
    float t = std::clamp(Vector3::Dot(v, d) / Vector3::Dot(d, d), 0.f, 1.f);
    // Measured from the strip's edge, so it is negative for a point on the bridge.
    return Vector3::Distance(v, d * t) - content::kBridgeWidth / 2;
}

class BuiltInLayoutTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so every test reads the layout afresh.
    content::SceneLayout layout = content::LoadSceneLayout();

    static Vector3 Centre(const content::IslandLayout& isle) { return {isle.position.x, 0, isle.position.z}; }
    static Disc DiscOf(const content::IslandLayout& isle) { return {Centre(isle), isle.radius}; }

    // What stands on an island keeps off every bridge.
    void ExpectOffTheBridges(Vector3 world, float reach, const std::string& what) const {
        for (const content::IslandLayout& isle : layout.islands) {
            // Each island brings one bridge. A negative bridgeFrom means it comes from the home;
            // otherwise it is an index into the same list of islands.
            const Disc from = isle.bridgeFrom < 0
                                  ? Disc{layout.home.position, layout.home.radius}
                                  : DiscOf(layout.islands[static_cast<std::size_t>(isle.bridgeFrom)]);
            EXPECT_GT(GapToBridge(world, from, DiscOf(isle)), reach) << what << " on a bridge";
        }
    }
};

TEST_F(BuiltInLayoutTest, WhatStandsOnTheHomeStandsOnItsGrassOffTheBridges) {
    const content::HomeLayout& home = layout.home;
    std::vector<std::pair<Vector3, float>> things;  // local position, reach
    // The fixed reaches here are set by hand, not measured from the meshes, so a mesh that grows
    // needs its number raised too.
    things.push_back({home.house.position, 11});
    for (const auto& bench : home.benches) things.push_back({bench.position, 2});
    for (Vector3 p : home.lampPosts) things.push_back({p, 0.7f});
    for (Vector3 p : home.flowerBeds) things.push_back({p, 2.9f});
    for (Vector3 p : home.garbageSpots) things.push_back({p, 1.7f});
    for (const Decor& d : home.decor) things.push_back({d.position, Reach(d)});
    // The number in the trace follows the order above: 0 is the house, then the benches, lamp
    // posts, flower beds, garbage spots and decorations.
    for (std::size_t i = 0; i < things.size(); ++i) {
        const auto& [p, reach] = things[i];
        SCOPED_TRACE("home thing " + std::to_string(i));
        // Takes the thing's farthest point straight outwards: at (12, 16) with a reach of 2, the
        // grass must go out to 22 in that direction.
        EXPECT_LE(std::hypot(p.x, p.z) + reach, GrassAt(home.radius, home.seed, p));
        ExpectOffTheBridges(home.position + p, reach, "home thing " + std::to_string(i));
    }
}

TEST_F(BuiltInLayoutTest, DecorationsAndSpecialItemsStandClearOfTheHouseKits) {
    for (const content::IslandLayout& isle : layout.islands) {
        const content::HouseKit kit = content::BuildHouseKit(isle.kind);
        SCOPED_TRACE(kit.name);
        std::vector<Area> pieces;
        for (const content::HousePiece& piece : kit.pieces)
            if (piece.mesh && !piece.night)
                pieces.push_back(AreaOf(*piece.mesh, piece.position, piece.rotation, piece.scale));
        std::vector<Vector3> spots{ToKitFrame(kit.homePoint)};
        for (const content::WorkSpot& spot : kit.workSpots) spots.push_back(ToKitFrame(spot.position));

        for (const Decor& d : isle.decor) {
            SCOPED_TRACE("decoration at " + std::to_string(d.position.x) + ", " +
                         std::to_string(d.position.z));
            EXPECT_LE(std::hypot(d.position.x, d.position.z) + Reach(d),
                      GrassAt(isle.radius, isle.seed, d.position));
            const Vector3 at = ToKitFrame(d.position);
            for (const Area& piece : pieces) EXPECT_GT(piece.Gap(at), Reach(d));
            // People need 2 more than the decoration's reach: a bush of size 3 reaches 2.25, so it
            // must stand more than 4.25 from the spot.
            for (Vector3 spot : spots) EXPECT_GT(Vector3::Distance(spot, at), Reach(d) + 2);
            ExpectOffTheBridges(Centre(isle) + d.position, Reach(d), "decoration");
        }

        const content::SpecialItem item = content::BuildSpecialItem(isle.kind);
        const engine::Quaternion turn = engine::Quaternion::Euler(0, item.yaw, 0);
        // Its lower part meets the kit's pieces (sails and eaves pass over them).
        const Area low = AreaOf(item.mesh, item.position, turn, {1, 1, 1}, 3);
        for (const Area& piece : pieces) EXPECT_FALSE(low.Overlaps(piece)) << item.mesh.name;
        const Area itemArea = AreaOf(item.mesh, item.position, turn);
        // Uses the whole item, not just its lower part, and Gap ignores height, so parts passing
        // over a work spot count as well.
        for (Vector3 spot : spots) EXPECT_GT(itemArea.Gap(spot), 1.5f) << item.mesh.name;
        // What stands on the ground.
        const Area foot = AreaOf(item.mesh, item.position, turn, {1, 1, 1}, 1);
        // Middle of the foot's box: sides at 4 and 10 give 14 * 0.5 = 7. It is turned back because
        // the shore and the bridges are in the island's frame.
        const Vector3 centre = ToIsland(Vector3{foot.minX + foot.maxX, 0, foot.minZ + foot.maxZ} * 0.5f);
        if (item.position.y < 0) {
            // Out at sea on its own rock.
            EXPECT_GT(std::hypot(centre.x, centre.z), GrassAt(isle.radius, isle.seed, centre))
                << item.mesh.name;
        } else {
            // All four corners are tried, as the shore's radius differs from one direction to the
            // next.
            for (Vector3 corner : {Vector3{foot.minX, 0, foot.minZ}, Vector3{foot.maxX, 0, foot.maxZ},
                                   Vector3{foot.minX, 0, foot.maxZ}, Vector3{foot.maxX, 0, foot.minZ}}) {
                const Vector3 c = ToIsland(corner);
                EXPECT_LE(std::hypot(c.x, c.z), GrassAt(isle.radius, isle.seed, c)) << item.mesh.name;
            }
        }
        ExpectOffTheBridges(Centre(isle) + centre, 0, item.mesh.name);
    }
}

TEST_F(BuiltInLayoutTest, IslandsKeepRoomForTheirBridges) {
    std::vector<std::pair<Vector3, float>> discs{{layout.home.position, layout.home.radius}};
    for (const content::IslandLayout& isle : layout.islands) discs.push_back({Centre(isle), isle.radius});
    for (std::size_t a = 0; a < discs.size(); ++a)
        for (std::size_t b = a + 1; b < discs.size(); ++b)
            EXPECT_GT(Vector3::Distance(discs[a].first, discs[b].first),
                      discs[a].second + discs[b].second + 15)
                << "islands " << a << " and " << b << " (0 is the home)";
}

// Parsed anew on each call, so a test may alter its copy without spoiling the next case.
nlohmann::json BuiltInJson() {
    std::ifstream in(CSVReader::AssetsFolder() / content::kSceneFile);
    return nlohmann::json::parse(in);
}

// The same place is spelt two ways: pointer is a JSON pointer with slashes, named is the dotted
// path with indices in brackets that the error uses.
struct Breakage {
    const char* pointer;
    nlohmann::json value;  // null: the key is removed
    const char* named;     // what the error must name
};

TEST(SceneLayoutErrors, ABrokenLayoutFailsNamingTheKey) {
    const std::vector<Breakage> cases = {
        {"/home/decor/0/kind", "Palm", "home.decor[0].kind"},
        {"/islands/0/decor/0/size", 0, "islands[0].decor[0].size"},
        {"/camera/tapLayers/play/0", "Villagers", "camera.tapLayers.play[0]"},
        {"/camera/tapLayers/change", "Building", "camera.tapLayers.change"},
        {"/camera/zoom", 0, "camera.zoom"},
        {"/camera/lookAt", nullptr, "camera.lookAt"},
    };
    for (const Breakage& c : cases) {
        SCOPED_TRACE(c.pointer);
        nlohmann::json json = BuiltInJson();
        const nlohmann::json::json_pointer at(c.pointer);
        // A key is removed through its parent, which must be an object, because an array cannot be
        // erased from by key.
        if (c.value.is_null())
            json.at(at.parent_pointer()).erase(at.back());
        else
            json[at] = c.value;
        // ADD_FAILURE does not throw, so the remaining cases still run. An exception of another
        // type is not caught here and ends the test as failed.
        try {
            content::ParseSceneLayout(json, "scene.json");
            ADD_FAILURE() << "no error";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}

TEST(SceneLayoutErrors, DecorationsAndTheHomesPlaceMayBeLeftOut) {
    nlohmann::json json = BuiltInJson();
    json["home"].erase("position");
    json["home"].erase("decor");
    // Erasing a key that is not there does nothing, so this also holds for islands without
    // decorations.
    for (auto& isle : json["islands"]) isle.erase("decor");
    const content::SceneLayout layout = content::ParseSceneLayout(json, "scene.json");
    EXPECT_EQ(layout.home.position, Vector3{});
    EXPECT_TRUE(layout.home.decor.empty());
    for (const auto& isle : layout.islands) EXPECT_TRUE(isle.decor.empty());
}

}  // namespace
