/*
 * Shapes the work-spot props out of simple solids: each function fills a local MeshBuilder and
 * returns the mesh that Build makes from it. The rock and the cow take the caller's seed, while
 * the others use a fixed one. The field and the wheat are separate meshes that share a size of 6
 * and the same row formula, so the stalks line up with the ridges when both stand at the same
 * spot; change the two together.
 */
#include "content/meshes/WorkSpotMeshes.h"

#include <cmath>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/Palette.h"

namespace content {

namespace p = palette;

engine::Mesh MiningRockMesh(std::uint32_t seed) {
    MeshBuilder b(seed);
    b.Ball(2.2f, p::kStone, {{0, 0.9f, 0}, {0, b.Random(0, 90), 0}, {1.1f, 0.85f, 1}}, false, 0.16f);
    b.Ball(1.3f, p::kStoneDark, {{1.5f, 0.4f, 0.6f}}, false, 0.2f);
    // Veins of ore glint on its face: the reason to dig here.
    for (int i = 0; i < 4; ++i) {
        // The angle stays within 1.2 radians of straight ahead, so z runs from -1.7 to about -0.62
        // and the ore keeps to the front. The draws come from one sequence, so adding or
        // reordering one changes the rock that a given seed makes.
        float a = b.Random(-1.2f, 1.2f);
        Vector3 at{std::sin(a) * 2.0f, b.Random(1.0f, 2.2f), -std::cos(a) * 1.7f};
        b.Cone(0.35f, 0.8f, 4, i % 2 ? p::kGold : Color::Hex(0x7FE3F0),
               {at, {b.Random(-30, 30), 0, b.Random(-40, 40)}});
    }
    return b.Build("Mining Rock");
}

engine::Mesh CowMesh(std::uint32_t seed) {
    MeshBuilder b(seed);
    b.SetJitter(0.02f);
    // Body along x, head at +x.
    b.Box({3.2f, 1.7f, 1.7f}, p::kCowWhite, {{0, 1.2f, 0}});
    // The patches are 1.75 deep against the body's 1.7, so they stand 0.025 proud on each side
    // instead of sharing its faces.
    b.Box({1.2f, 0.9f, 1.75f}, p::kCowBlack, {{-0.5f, 1.6f, 0}});
    b.Box({0.8f, 0.7f, 1.75f}, p::kCowBlack, {{0.9f, 1.3f, 0}});
    for (float x : {-1.2f, 1.1f})
        for (float z : {-0.55f, 0.55f}) {
            b.Box({0.45f, 1.2f, 0.45f}, p::kCowWhite, {{x, 0.1f, z}});
            b.Box({0.5f, 0.25f, 0.5f}, p::kCowBlack, {{x, 0, z}});
        }
    b.Box({1.1f, 1.1f, 1.2f}, p::kCowWhite, {{2.0f, 2.0f, 0}});
    b.Box({0.5f, 0.6f, 1.1f}, p::kCowPink, {{2.65f, 2.0f, 0}});
    // One side offset serves three pairs: horns at 0.455, ears at 0.78, beyond the head's
    // half-depth of 0.6, and eyes at 0.325.
    for (float z : {-0.65f, 0.65f}) {
        b.Box({0.2f, 0.35f, 0.2f}, p::kWoodLight, {{2.0f, 3.1f, z * 0.7f}});
        b.Box({0.3f, 0.2f, 0.5f}, p::kCowWhite, {{1.8f, 2.7f, z * 1.2f}});
        b.Box({0.12f, 0.2f, 0.12f}, p::kCowBlack, {{2.56f, 2.5f, z * 0.5f}});
    }
    b.Box({0.2f, 1.1f, 0.2f}, p::kCowWhite, {{-1.65f, 1.6f, 0}, {0, 0, -15}});
    b.Box({0.8f, 0.35f, 0.8f}, p::kCowPink, {{-0.1f, 0.85f, 0}});
    b.Box({0.5f, 0.4f, 0.12f}, p::kGold, {{2.3f, 1.45f, 0}});
    return b.Build("Cow");
}

engine::Mesh FieldPlotMesh() {
    MeshBuilder b(151);
    const float size = 6;
    b.Box({size + 0.6f, 0.2f, size + 0.6f}, p::kGrassSide);
    b.Box({size, 0.35f, size}, p::kSoil, {{0, 0.05f, 0}});
    for (int row = 0; row < 4; ++row) {
        // The row centres come out at -2.25, -0.75, 0.75 and 2.25, even about the middle of the
        // bed.
        float z = -size / 2 + 0.75f + static_cast<float>(row) * 1.5f;
        b.Box({size - 0.4f, 0.25f, 0.7f}, Shade(p::kSoil, 1.15f), {{0, 0.4f, z}});
    }
    return b.Build("Field Plot");
}

engine::Mesh WheatMesh() {
    MeshBuilder b(157);
    const float size = 6;
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i < 6; ++i) {
            float x = -size / 2 + 0.55f + static_cast<float>(i) * 0.98f;
            float z = -size / 2 + 0.75f + static_cast<float>(row) * 1.5f;
            float h = b.Random(1.3f, 1.7f);
            b.Box({0.12f, h, 0.12f}, p::kCropGreen, {{x, 0, z}});
            // The ear starts 0.2 below the stalk's top so that no gap shows: with h at 1.5 it runs
            // from 1.3 to 2.0.
            b.Frustum(0.22f, 0.08f, 0.7f, 4, p::kWheat, p::kWheat, {{x, h - 0.2f, z}}, 45);
            b.Box({0.5f, 0.1f, 0.1f}, p::kCropGreen,
                  {{x, h * 0.5f, z}, {0, 40.f * static_cast<float>(i), 25}});
        }
    return b.Build("Wheat");
}

engine::Mesh FishingFloatMesh() {
    MeshBuilder b(163);
    b.Frustum(0.45f, 0.55f, 0.3f, 8, p::kWhite, p::kWhite, {{0, -0.3f, 0}});
    b.Frustum(0.55f, 0.1f, 0.7f, 8, p::kRoofRed, p::kRoofRed);
    b.Prism(0.06f, 0.6f, 4, p::kIron, {{0, 0.6f, 0}});
    // Rings on the water around it.
    b.Ring(1.1f, 0.95f, 0.04f, 12, Color(0.85f, 0.95f, 1.f), {{0, -0.02f, 0}});
    return b.Build("Fishing Float");
}

engine::Mesh FishMesh() {
    MeshBuilder b(167);
    std::vector<Vector2> body = {{1.0f, 0},   {0.5f, 0.45f},  {-0.4f, 0.4f},
                                 {-0.85f, 0}, {-0.4f, -0.4f}, {0.5f, -0.45f}};
    std::vector<Vector2> tail = {{-0.7f, 0}, {-1.35f, 0.5f}, {-1.35f, -0.5f}};
    // Both outlines run counter-clockwise, and the point passed with each lies inside it. The
    // tail's tip at -0.7 reaches 0.15 into the body, which ends at -0.85, so the two join.
    b.Extrude(body, {0, 0}, 0.35f, p::kFish, Shade(p::kFish, 0.8f));
    b.Extrude(tail, {-1.1f, 0}, 0.2f, Shade(p::kFish, 0.85f), Shade(p::kFish, 0.7f));
    for (float z : {-0.19f, 0.19f}) b.Ball(0.09f, p::kIron, {{0.55f, 0.1f, z}}, false);
    return b.Build("Fish");
}

}  // namespace content
