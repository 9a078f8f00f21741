/*
 * Builds the build-mode pieces from boxes, rings and prisms, with one MeshBuilder for each mesh.
 * The road parts take their sizes from the constants in the header, so that paving, curbs, corners
 * and pillars fit together when they are placed side by side. Boxes are positioned by the middle
 * of their base, so heights stack by adding them up. The seeds are fixed numbers, except for the
 * stone wall, whose seed comes from its length.
 */
#include "content/meshes/BuildMeshes.h"

#include <cmath>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/Palette.h"

namespace content {

namespace p = palette;

namespace {

constexpr Color kPaving = Color::Hex(0xE8D9B8);
constexpr Color kPavingDark = Color::Hex(0xD3BF98);
constexpr Color kCurb = Color::Hex(0xF7F3EA);
constexpr Color kCurbSide = Color::Hex(0xC9C3B6);

}  // namespace

engine::Mesh RoadPavingMesh() {
    MeshBuilder b(41);
    b.SetJitter(0.05f);
    const float half = kRoadTile / 2;
    // The bed takes the lower half of the height and the setts the upper half: 0.06 and 0.06 bring
    // the top to kPavingHeight.
    b.Box({kRoadTile, kPavingHeight * 0.5f, kRoadTile}, kPavingDark);
    // Four by four setts, each a little proud of the bed and slightly varied.
    const int n = 4;
    const float cell = kRoadTile / n, gap = 0.08f;
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < n; ++k) {
            // Centres of the cells: with a tile of 4 and four cells they lie at -1.5, -0.5, 0.5
            // and 1.5. The gap only shrinks the sett, to 0.92, and leaves the grid alone.
            const float x = -half + (static_cast<float>(i) + 0.5f) * cell;
            const float z = -half + (static_cast<float>(k) + 0.5f) * cell;
            // Neighbouring setts alternate between the two shades like a chessboard.
            const Color top = (i + k) % 2 ? kPaving : Shade(kPaving, 0.95f);
            b.Box({cell - gap, kPavingHeight * 0.5f, cell - gap}, kPavingDark, top,
                  {{x, kPavingHeight * 0.5f, z}});
        }
    return b.Build("Road Paving");
}

engine::Mesh RoadCurbMesh() {
    MeshBuilder b(42);
    b.Box({kRoadTile, kCurbHeight, kCurbWidth}, kCurbSide, kCurb);
    return b.Build("Road Curb");
}

engine::Mesh RoadCornerMesh() {
    MeshBuilder b(43);
    b.Box({kCurbWidth, kCurbHeight, kCurbWidth}, kCurbSide, kCurb);
    return b.Build("Road Corner");
}

engine::Mesh RoadPillarMesh() {
    MeshBuilder b(44);
    // Pushed down by its own height, so that the top ends at the origin.
    b.Box({0.6f, kPillarDepth, 0.6f}, p::kWoodDark, p::kWood, {{0, -kPillarDepth, 0}});
    b.Box({0.8f, 0.3f, 0.8f}, p::kWood, {{0, -0.3f, 0}});
    return b.Build("Road Pillar");
}

engine::Mesh WellMesh() {
    MeshBuilder b(45);
    b.Ring(1.6f, 1.15f, 1.1f, 10, p::kStone);
    b.Prism(1.15f, 0.8f, 10, p::kWindow);  // the water, a little below the rim
    b.Ring(1.75f, 1.05f, 0.2f, 10, p::kStoneDark, {{0, 1.1f, 0}});
    // The heights depend on one another: the posts run from 1.1 to 3.7 and reach into the roof at
    // 3.6, and the rope spans 2.2 to 3.0, from the bucket's rim to the crossbeam.
    for (float x : {-1.4f, 1.4f}) b.Box({0.25f, 2.6f, 0.25f}, p::kWood, {{x, 1.1f, 0}});
    b.Box({3.1f, 0.18f, 0.18f}, p::kWoodDark, {{0, 3.0f, 0}});
    b.GableRoof(3.6f, 2.6f, 1.1f, 0.2f, p::kRoofRed, p::kWood, {{0, 3.6f, 0}});
    b.Box({0.1f, 0.8f, 0.1f}, p::kRope, {{0, 2.2f, 0}});
    b.Frustum(0.25f, 0.32f, 0.4f, 8, p::kWoodDark, p::kWood, {{0, 1.8f, 0}});
    return b.Build("Well");
}

engine::Mesh StoneWallMesh(float length) {
    // Walls of one length come out identical, and clearly different lengths get other stones: 3
    // gives seed 67, 4 gives 74.
    MeshBuilder b(static_cast<std::uint32_t>(length * 7) + 46);
    b.SetJitter(0.08f);
    // At least two stones, because the upper row has one fewer and would otherwise be empty. A
    // length of 4 gives four stones with a step of 1.
    const int stones = std::max(2, static_cast<int>(length / 0.9f));
    const float step = length / static_cast<float>(stones);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < stones - row; ++i) {
            // The upper row is shifted by half a step so its stones cover the joints: for length 4
            // the lower centres are -1.5 to 1.5 and the upper ones -1, 0 and 1.
            const float x =
                -length / 2 + step * (static_cast<float>(i) + 0.5f + 0.5f * static_cast<float>(row));
            const float h = 0.5f + b.Random(-0.06f, 0.08f);
            b.Box({step * 0.95f, h, 0.8f - 0.1f * static_cast<float>(row)}, p::kRockDark, p::kStone,
                  {{x, 0.55f * static_cast<float>(row), 0}, {0, b.Random(-4, 4), 0}});
        }
    return b.Build("Stone Wall");
}

engine::Mesh FootprintPadMesh(float width, float depth) {
    MeshBuilder b(47);
    b.SetJitter(0);
    // Two crossed boxes leave a square notch of side r at the corners, which reads as rounding. A
    // pad of 5 by 4 has r = 0.48, so the boxes are 4.04 by 4 and 5 by 3.04.
    const float r = std::min(width, depth) * 0.12f;
    b.Box({width - 2 * r, 0.06f, depth}, p::kWhite);
    b.Box({width, 0.06f, depth - 2 * r}, p::kWhite);
    return b.Build("Footprint");
}

}  // namespace content
