/*
 * Builds the library's meshes and house kits and checks that each is sound, stays within a size
 * limit and stands where the game expects it. A table pairs each single mesh's maker with its
 * limit, and one test runs every row through a shared soundness check. The kit tests run once per
 * house kind, each on a kit it builds itself, and pass both the single pieces and the merged kit
 * through the same check. The table is the only thing the tests share, so they may run in any
 * order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/meshes/HomeMeshes.h"
#include "content/meshes/HouseKit.h"
#include "content/meshes/IslandMeshes.h"
#include "content/meshes/PropMeshes.h"
#include "content/meshes/SpecialItems.h"
#include "content/meshes/WorkSpotMeshes.h"

using namespace engine;
using content::HouseKind;

namespace {

// Every way a library mesh can be broken for the renderer or for a merge.
void ExpectSound(const Mesh& mesh, float maxSize, const std::string& what) {
    // A failed assert below leaves only this function, so the caller's loop goes on to its next
    // mesh. The trace is what ties the failure to a mesh.
    SCOPED_TRACE(what);
    ASSERT_EQ(mesh.Problem(), "");
    ASSERT_GT(mesh.triangleCount(), 0);
    // The winding check below looks normals up by vertex index, so a shorter list would be read
    // past its end.
    ASSERT_EQ(mesh.normals().size(), mesh.vertices().size());
    ASSERT_EQ(mesh.colors().size(), mesh.vertices().size());
    for (Vector3 v : mesh.vertices())
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    for (Vector3 n : mesh.normals()) ASSERT_NEAR(n.Magnitude(), 1, 1e-3f);
    for (Color c : mesh.colors())
        ASSERT_TRUE(c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1);
    // Each triangle is wound the way its normal faces, or back-face culling would hide it.
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    int backwards = 0;
    for (size_t t = 0; t + 2 < i.size(); t += 3) {
        Vector3 cross = Vector3::Cross(v[i[t + 1]] - v[i[t]], v[i[t + 2]] - v[i[t]]);
        // A sliver has no usable direction. The cross product is twice the triangle's area long,
        // so this passes over areas below 5e-7.
        if (cross.SqrMagnitude() < 1e-12f) continue;
        // Both vectors have length 1, so the dot product is the cosine of the angle between them:
        // 0.5 lets a smoothed normal lean up to 60 degrees from its face. Only the first corner's
        // normal is compared.
        if (Vector3::Dot(cross.Normalized(), mesh.normals()[i[t]]) < 0.5f) ++backwards;
    }
    EXPECT_EQ(backwards, 0);
    Vector3 size = mesh.bounds().Size();
    EXPECT_GT(size.Magnitude(), 0.1f);
    // The limit holds for the longest side of the box, not its diagonal: 60 by 40 by 30 passes a
    // limit of 70, though its diagonal is about 78.
    EXPECT_LE(std::max({size.x, size.y, size.z}), maxSize);
}

struct LibraryMesh {
    const char* name;
    std::function<Mesh()> make;
    float maxSize;
};

// Built on the first call and kept. The rows hold makers rather than meshes, so nothing is
// generated until a test calls make. A new library mesh is checked for size only once it has a row
// here.
const std::vector<LibraryMesh>& Library() {
    static const std::vector<LibraryMesh> meshes = {
        {"island", [] { return content::IslandMesh(26, 3); }, 70},
        {"small island", [] { return content::IslandMesh(8, 4); }, 25},
        {"bridge", [] { return content::BridgeMesh(30); }, 31},
        {"purchase sign", content::PurchaseSignMesh, 8},
        {"pine", [] { return content::PineTree(9, 1); }, 10},
        {"round tree", [] { return content::RoundTree(8, 2); }, 9},
        {"stump", [] { return content::TreeStump(10); }, 3},
        {"tree top", [] { return content::TreeTop(10, 3); }, 10},
        {"bush", [] { return content::Bush(3, 4); }, 4},
        {"rock", [] { return content::Rock(4, 5); }, 6},
        {"home", content::HomeHouseMesh, 24},
        {"home windows", content::HomeHouseWindowsLit, 20},
        {"bench", content::BenchMesh, 4},
        {"lamp post", content::LampPostMesh, 8},
        {"lamp globe", content::LampGlobeMesh, 2},
        {"flowers", [] { return content::FlowersMesh(3, 6); }, 4},
        {"garbage spot", content::GarbageSpotMesh, 4},
        {"home door", content::HomeDoorMesh, 6},
        {"plaza", [] { return content::PlazaMesh(10); }, 22},
        {"fountain", [] { return content::FountainMesh(2.6f); }, 6},
        {"path", [] { return content::PathMesh(12); }, 13},
        {"flower bed", [] { return content::FlowerBedMesh(2.6f, 7); }, 6.5f},
        {"sawmill", [] { return content::BuildSpecialItem(HouseKind::Wood).mesh; }, 16},
        {"stone crusher", [] { return content::BuildSpecialItem(HouseKind::Stone).mesh; }, 16},
        {"lighthouse", [] { return content::BuildSpecialItem(HouseKind::Fish).mesh; }, 24},
        {"windmill", [] { return content::BuildSpecialItem(HouseKind::Farm).mesh; }, 20},
        {"cheese cellar", [] { return content::BuildSpecialItem(HouseKind::Milk).mesh; }, 16},
        {"mining rock", [] { return content::MiningRockMesh(7); }, 7},
        {"cow", [] { return content::CowMesh(8); }, 6},
        {"field plot", content::FieldPlotMesh, 7},
        {"wheat", content::WheatMesh, 7},
        {"fishing float", content::FishingFloatMesh, 3},
        {"fish", content::FishMesh, 3},
        {"coin", content::CoinMesh, 2.5f},
        {"heart", content::HeartMesh, 2.5f},
        {"ticket", content::TicketMesh, 2.5f},
        {"can", [] { return content::GarbageMesh(content::GarbageKind::Can); }, 3},
        {"driftwood", [] { return content::GarbageMesh(content::GarbageKind::Wood); }, 3},
        {"sea garbage", [] { return content::GarbageMesh(content::GarbageKind::Sea); }, 3.5f},
        {"gold box", [] { return content::RewardBoxMesh(content::RewardKind::Gold); }, 5},
        {"happiness box", [] { return content::RewardBoxMesh(content::RewardKind::Happiness); }, 5},
        {"ticket box", [] { return content::RewardBoxMesh(content::RewardKind::Ticket); }, 5},
    };
    return meshes;
}

}  // namespace

TEST(MeshLibraryTest, EveryMeshIsSoundAndOfItsSize) {
    for (const LibraryMesh& entry : Library()) ExpectSound(entry.make(), entry.maxSize, entry.name);
}

// The vertex lists must agree in order as well as in value, so a generator that draws its random
// numbers in another order on a second call fails. For the other seed a single differing vertex is
// enough.
TEST(MeshLibraryTest, SameSeedSameShapeOtherSeedOtherShape) {
    Mesh a = content::IslandMesh(20, 9), b = content::IslandMesh(20, 9), c = content::IslandMesh(20, 10);
    EXPECT_EQ(a.vertices(), b.vertices());
    EXPECT_NE(a.vertices(), c.vertices());
}

TEST(MeshLibraryTest, IslandGrassIsFlatAtZeroWithinItsRadiusAndTheRockReachesBelowTheSea) {
    const float radius = 26;
    const std::uint32_t seed = 5;
    Mesh island = content::IslandMesh(radius, seed);
    int grass = 0;
    for (size_t i = 0; i < island.vertices().size(); ++i) {
        Vector3 v = island.vertices()[i];
        // Picks out the grass: vertices at height 0 whose normal is within about 8 degrees of
        // straight up. Vertices of the rock at the same height but facing sideways are left out.
        if (std::fabs(v.y) > 1e-4f || island.normals()[i].y < 0.99f) continue;
        ++grass;
        // The shore's radius changes with direction, so each vertex is held against the radius at
        // its own angle, counted from +x towards +z.
        float degrees = std::atan2(v.z, v.x) * Rad2Deg;
        EXPECT_LE(std::hypot(v.x, v.z), content::IslandGrassRadius(radius, seed, degrees) + 0.05f);
    }
    // Without this the loop would pass even if it had found no grass at all.
    EXPECT_GT(grass, 20);
    EXPECT_LT(island.bounds().min.y, content::kSeaLevel - 10);
    EXPECT_NEAR(island.bounds().max.y, 0, 1e-4f);
}

class HouseKitTest : public ::testing::TestWithParam<HouseKind> {};

TEST_P(HouseKitTest, HasEveryStageAndALandmarkOfSoundPieces) {
    content::HouseKit kit = content::BuildHouseKit(GetParam());
    SCOPED_TRACE(kit.name);
    EXPECT_EQ(kit.kind, GetParam());
    // Runs up to and including kStageCount, since stage 0 is there before the counted ones. The
    // landmark has a stage number of its own.
    for (int stage = 0; stage <= content::kStageCount; ++stage)
        EXPECT_FALSE(kit.Stage(stage).empty()) << stage;
    EXPECT_FALSE(kit.Stage(content::kLandmarkStage).empty());
    std::set<std::string> names;
    for (const content::HousePiece& piece : kit.pieces) {
        ASSERT_TRUE(piece.mesh) << piece.name;
        ExpectSound(*piece.mesh, 40, piece.name);
        // insert reports false for a name already in the set, which is how a duplicate shows.
        EXPECT_TRUE(names.insert(piece.name).second) << "two pieces named " << piece.name;
        EXPECT_GE(piece.stage, 0);
        EXPECT_LE(piece.stage, content::kLandmarkStage);
        // Pieces grow from their base: a grow animation scales them from (1, 0, 1) to 1.
        EXPECT_EQ(piece.scale, Vector3::one()) << piece.name;
        // This holds one way only: a night piece may do without a lamp, but a lamp may not sit on
        // a piece shown by day.
        if (piece.lamp) {
            EXPECT_TRUE(piece.night) << piece.name;
        }
    }
}

TEST_P(HouseKitTest, DropStagesStandOnTheGround) {
    content::HouseKit kit = content::BuildHouseKit(GetParam());
    // Level 10 always drops its fence in; the quarry drops its level-50 stage too.
    std::vector<int> dropped = {1};
    if (GetParam() == HouseKind::Stone) dropped.push_back(5);
    for (int stage : dropped)
        for (const content::HousePiece* piece : kit.Stage(stage)) {
            // With the piece at height 0 and turned about y only, heights in its mesh are heights
            // above the ground. The two bounds checks below rely on that.
            EXPECT_FLOAT_EQ(piece->position.y, 0) << piece->name;
            EXPECT_FALSE(piece->night) << piece->name << " would fall to the ground";
            // Touching the ground (a rock may sit half sunk in it), not hanging above it.
            EXPECT_LE(piece->mesh->bounds().min.y, 0.05f) << piece->name;
            EXPECT_GE(piece->mesh->bounds().min.y, -0.6f) << piece->name;
        }
}

TEST_P(HouseKitTest, HasNightLightsAndFiveWorkSpotsClearOfTheBuildings) {
    content::HouseKit kit = content::BuildHouseKit(GetParam());
    int lamps = 0;
    for (const content::HousePiece& piece : kit.pieces) lamps += piece.lamp.has_value();
    EXPECT_GE(lamps, 2);
    ASSERT_EQ(kit.workSpots.size(), 5u);
    for (const content::WorkSpot& spot : kit.workSpots)
        for (const content::HousePiece& piece : kit.pieces) {
            if (piece.night) continue;
            // Inside the piece's box (pieces turn about y only), unless standing on top of
            // something low, as a fisher on the jetty.
            Bounds local = piece.mesh->bounds();
            // Undoes the piece's placement, bringing the spot into the mesh's own frame where its
            // box is tight. Scale is not undone, as another test holds it to 1.
            Vector3 offset = piece.rotation.Inverse() * (spot.position - piece.position);
            // For a spot at height 0, a crate 0.8 high gives 0 < -0.2 and does not count, while a
            // wall 3 high gives 0 < 2 and does. There is no lower limit, so a spot under an
            // overhang counts as inside too.
            bool inside = offset.x > local.min.x && offset.x < local.max.x && offset.z > local.min.z &&
                          offset.z < local.max.z && offset.y < local.max.y - 1;
            EXPECT_FALSE(inside) << "a work spot stands in " << piece.name;
        }
    EXPECT_LT(Vector3(kit.homePoint.x, 0, kit.homePoint.z).Magnitude(), 20);
}

TEST_P(HouseKitTest, MergesIntoOneMeshOfAllItsTriangles) {
    content::HouseKit kit = content::BuildHouseKit(GetParam());
    std::vector<CombineInstance> parts;
    int triangles = 0;
    for (const content::HousePiece& piece : kit.pieces) {
        if (piece.night) continue;
        // The parts only borrow the meshes by raw pointer, so the kit has to outlive the merge.
        parts.push_back({piece.mesh.get(), Matrix4x4::TRS(piece.position, piece.rotation, piece.scale)});
        triangles += piece.mesh->triangleCount();
    }
    Mesh merged = CombineMeshes(parts);
    EXPECT_EQ(merged.triangleCount(), triangles);
    ExpectSound(merged, 70, kit.name + " merged");
}

// The kind's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, HouseKitTest, ::testing::ValuesIn(content::kHouseKinds),
                         [](const auto& info) { return std::string(content::HouseKindName(info.param)); });
