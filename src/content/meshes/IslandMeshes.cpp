/*
 * Generates the islands, the bridges between them, the purchase sign and the trees, bushes and
 * rocks that stand on them. An island starts as a wavy outline drawn from its seed; a table of
 * profile points turns that outline into rings, which are joined into grass, beach and rock.
 * IslandGrassRadius rebuilds the same outline, so other code can find the grass edge without the
 * mesh. The plants and rocks are built in fractions of the size given, with the seed varying their
 * details.
 */
#include "content/meshes/IslandMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/Palette.h"

namespace content {

namespace p = palette;

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// The outline of an island: a few slow waves around a circle, different for every seed.
struct Outline {
    float phase[3];
    // Uses dice of its own, so making an outline takes no draws from a MeshBuilder with the same
    // seed. That is what lets IslandMesh and IslandGrassRadius get the same shore.
    explicit Outline(std::uint32_t seed) {
        Dice dice(seed * 7919u + 17u);
        for (float& f : phase) f = dice.Range(0, kTau);
    }
    // The waves have whole numbers of cycles per turn, so the outline closes without a step at 360
    // degrees. Their sizes add up to 0.145, which keeps the factor between 0.855 and 1.145.
    float At(float angle) const {
        return 1 + 0.07f * std::sin(3 * angle + phase[0]) + 0.045f * std::sin(5 * angle + phase[1]) +
               0.03f * std::sin(2 * angle + phase[2]);
    }
};

// The island's profile from the grass down: (share of the radius, height).
struct ProfilePoint {
    float reach, height;
    Color color;
};

}  // namespace

// The 0.85 repeats the reach of the first profile point in IslandMesh and must change with it. The
// angle runs from +x towards +z. With a radius of 20 and an outline factor of 1.1 the grass ends
// at 18.7; between two corners of the mesh the straight edge may lie slightly off this curve.
float IslandGrassRadius(float radius, std::uint32_t seed, float degrees) {
    return 0.85f * radius * Outline(seed).At(degrees * engine::Deg2Rad);
}

engine::Mesh IslandMesh(float radius, std::uint32_t seed) {
    MeshBuilder b(seed);
    Outline outline(seed);
    // A radius of 20 gives 24 segments, 10 is raised to 20, and 50 is cut to 48.
    const int segments = std::clamp(static_cast<int>(radius * 1.2f), 20, 48);
    const ProfilePoint profile[] = {
        {0.85f, 0.f, p::kGrass},         // grass edge
        {0.865f, -0.6f, p::kGrassSide},  // grass side
        {0.99f, -1.2f, p::kSand},        // dry beach
        {1.05f, -1.85f, p::kWetSand},    // wet sand into the water
        {1.1f, -2.6f, p::kWetSand},      // the shelf under the water
        {1.04f, -4.2f, p::kRockWarm},    // rock
        {0.88f, -7.f, p::kRock},        {0.64f, -10.5f, p::kRockDark},
        {0.36f, -14.f, p::kRock},       {0.12f, -17.f, p::kRockDark},
    };
    const int rings = static_cast<int>(std::size(profile));
    // ring[k][i]: the profile point k at angle i, the rock ones a little knobbly.
    std::vector<std::vector<Vector3>> ring(static_cast<size_t>(rings));
    for (int k = 0; k < rings; ++k)
        for (int i = 0; i < segments; ++i) {
            float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
            // Only points from index 5 down, the rock, are roughened. The grass edge and beach
            // must stay on the outline, or IslandGrassRadius would no longer match. Heights do not
            // grow with the radius, so a large island is wider but no deeper.
            float wobble = k >= 5 ? b.Random(0.92f, 1.08f) : 1.f;
            float r = radius * profile[k].reach * outline.At(a) * wobble;
            float y = profile[k].height + (k >= 5 ? b.Random(-0.5f, 0.5f) : 0.f);
            ring[static_cast<size_t>(k)].push_back({std::cos(a) * r, y, std::sin(a) * r});
        }

    // The grass: an inner disc and a band, barely varied (slices would read as a pie).
    const std::vector<Vector3>& edge = ring[0];
    b.SetJitter(0.012f);
    for (int i = 0; i < segments; ++i) {
        int j = (i + 1) % segments;
        // The edge lies at height 0, so scaling its points by 0.55 moves them inwards and keeps
        // the grass flat.
        Vector3 inner0 = edge[static_cast<size_t>(i)] * 0.55f, inner1 = edge[static_cast<size_t>(j)] * 0.55f;
        b.Quad(inner0, edge[static_cast<size_t>(i)], edge[static_cast<size_t>(j)], inner1, {0, 1, 0},
               p::kGrass);
        b.Polygon({Vector3{}, inner0, inner1}, {0, 1, 0}, p::kGrass);
    }
    // The sides, ring by ring.
    b.SetJitter(0.04f);
    for (int k = 0; k + 1 < rings; ++k)
        for (int i = 0; i < segments; ++i) {
            int j = (i + 1) % segments;
            const auto& upper = ring[static_cast<size_t>(k)];
            const auto& lower = ring[static_cast<size_t>(k + 1)];
            Vector3 mid = (upper[static_cast<size_t>(i)] + upper[static_cast<size_t>(j)]) * 0.5f;
            // Tells Quad which way the face should look. The bands down to the shelf slope
            // outwards and so also face up, while those below are given a purely sideways
            // direction. The minimum of 0.1 keeps some upward part.
            Vector3 outward{mid.x, k < 4 ? std::max(mid.Magnitude() * 0.3f, 0.1f) : 0.f, mid.z};
            // A band takes the colour of its lower point. From the shelf down it picks either
            // end's colour at random, then turns to dirt in about 15 of 100 faces. The tests on k
            // come first, so the upper bands use no draws here.
            Color c = profile[k + 1].color;
            if (k >= 4) c = b.Random(0, 1) < 0.5f ? profile[k + 1].color : profile[k].color;
            if (k >= 4 && b.Random(0, 1) < 0.15f) c = p::kDirt;
            b.Quad(upper[static_cast<size_t>(i)], lower[static_cast<size_t>(i)],
                   lower[static_cast<size_t>(j)], upper[static_cast<size_t>(j)], outward, c);
        }
    // The tip of the rock.
    const auto& last = ring.back();
    // Closes the underside on the axis at -17 - 2.5 = -19.5.
    Vector3 tip{0, profile[rings - 1].height - 2.5f, 0};
    for (int i = 0; i < segments; ++i)
        b.Polygon({last[static_cast<size_t>(i)], last[static_cast<size_t>((i + 1) % segments)], tip},
                  {last[static_cast<size_t>(i)].x, -1, last[static_cast<size_t>(i)].z}, p::kRockDark);

    return b.Build("Island");
}

// Lies along z, centred on the origin, with plank tops at 0.1. The seed comes from the length, so
// bridges of equal length look the same: 12 gives 123. Piers appear only when the length is over
// 11; a length of 20 gets two pairs, at z = -4 and 3.
engine::Mesh BridgeMesh(float length) {
    MeshBuilder b(static_cast<std::uint32_t>(length * 10) + 3);
    const float w = kBridgeWidth, half = length / 2;
    // Planks across, a little uneven, over two stringers.
    for (float z = -half + 0.45f; z < half; z += 0.95f) {
        Color c = b.Random(0, 1) < 0.3f ? p::kWood : p::kWoodLight;
        b.Box({w + b.Random(-0.1f, 0.25f), 0.3f, 0.8f}, c,
              {{b.Random(-0.1f, 0.1f), -0.2f, z}, {0, b.Random(-2, 2), 0}});
    }
    for (float x : {-1.f, 1.f}) b.Box({0.4f, 0.5f, length}, p::kWoodDark, {{x * (w / 2 - 0.6f), -0.65f, 0}});
    // Rails on posts, a post every few units.
    int posts = std::max(2, static_cast<int>(length / 3.2f) + 1);
    for (float x : {-1.f, 1.f}) {
        float rx = x * (w / 2 + 0.05f);
        for (int i = 0; i < posts; ++i) {
            // Spreads the posts evenly from end to end. A length of 14 gives 5 posts, from -6.7 to
            // 6.7 and 3.35 apart. The minimum of two posts also prevents a division by zero here.
            float z = -half + 0.3f + (length - 0.6f) * static_cast<float>(i) / static_cast<float>(posts - 1);
            b.Box({0.38f, 1.9f, 0.38f}, p::kWoodDark, {{rx, -0.2f, z}});
            b.Cone(0.3f, 0.25f, 4, p::kWoodDark, {{rx, 1.7f, z}, {0, 45, 0}});
        }
        b.Box({0.28f, 0.28f, length - 0.2f}, p::kWood, {{rx, 1.35f, 0}});
        b.Box({0.2f, 0.2f, length - 0.2f}, p::kWood, {{rx, 0.6f, 0}});
    }
    // Piers into the water where the bridge is long enough to need them.
    for (float z = -half + 6; z < half - 5; z += 7)
        for (float x : {-1.f, 1.f}) b.Prism(0.45f, 5.0f, 6, p::kWoodDark, {{x * (w / 2 - 0.6f), -5.6f, z}});
    return b.Build("Bridge");
}

// PurchaseSignMesh takes its board's height from this point, so board and point move up or down
// together. The post does not follow, since its height is fixed.
engine::Vector3 PurchaseSignBoardCentre() {
    return {0, 5.2f, -0.4f};
}

engine::Mesh PurchaseSignMesh() {
    MeshBuilder b(9);
    b.Box({1.6f, 0.4f, 1.6f}, p::kStoneDark, p::kStone);
    b.Box({0.5f, 4.2f, 0.5f}, p::kWoodDark, {{0, 0.4f, 0}});
    Vector3 c = PurchaseSignBoardCentre();
    // A cream board in a wooden frame, tilted back a touch to face the high camera.
    b.Push({{0, c.y - 1.7f, 0}, {-12, 0, 0}});
    // The frame starts 1.7 below the centre, half its height of 3.4, and the tilt turns about that
    // lower edge.
    b.Box({6.2f, 3.4f, 0.35f}, p::kWood);
    b.Box({5.6f, 2.8f, 0.45f}, p::kWall, {{0, 0.3f, 0}});
    b.Prism(0.55f, 0.2f, 10, p::kGold, {{-2.1f, 1.7f, -0.3f}, {90, 0, 0}});
    b.Pop();
    b.Box({6.6f, 0.35f, 0.8f}, p::kRoofRed, {{0, c.y + 1.6f, -0.3f}, {-12, 0, 0}});
    return b.Build("Purchase Sign");
}

// The tiers overlap, from 0.2 to 0.62, 0.42 to 0.78 and 0.64 to 0.98 of the height, so no trunk
// shows between them. Each is turned 25 degrees further, about half of the 51 degrees between the
// corners of a seven-sided ring, so corners fall between those of the tier below.
engine::Mesh PineTree(float height, std::uint32_t seed) {
    MeshBuilder b(seed);
    float h = height;
    float turn = b.Random(0, 60);
    b.Prism(0.07f * h, 0.3f * h, 6, p::kBark);
    b.Frustum(0.36f * h, 0.05f * h, 0.42f * h, 7, p::kPine, p::kPine, {{0, 0.2f * h, 0}}, turn);
    b.Frustum(0.29f * h, 0.04f * h, 0.36f * h, 7, p::kPineLight, p::kPineLight, {{0, 0.42f * h, 0}},
              turn + 25);
    b.Cone(0.2f * h, 0.34f * h, 7, Shade(p::kPineLight, 1.08f), {{0, 0.64f * h, 0}, {0, turn + 50, 0}});
    return b.Build("Pine Tree");
}

engine::Mesh RoundTree(float height, std::uint32_t seed) {
    MeshBuilder b(seed);
    float h = height;
    b.Frustum(0.09f * h, 0.06f * h, 0.45f * h, 6, p::kBark, p::kBark);
    // The main ball reaches down to 0.32 of the height and so hides the trunk's top at 0.45.
    b.Ball(0.3f * h, p::kLeaf, {{0, 0.62f * h, 0}}, false, 0.08f);
    b.Ball(0.22f * h, p::kLeafLight, {{0.17f * h, 0.74f * h, 0.08f * h}}, false, 0.08f);
    b.Ball(0.2f * h, p::kLeafDark, {{-0.16f * h, 0.55f * h, -0.1f * h}}, false, 0.08f);
    return b.Build("Round Tree");
}

// Its top is at 0.12 of the height with a radius of 0.08, the radius at which TreeTop's trunk
// begins. Use the same height for both.
engine::Mesh TreeStump(float height) {
    MeshBuilder b(3);
    float h = height;
    b.Frustum(0.11f * h, 0.08f * h, 0.12f * h, 7, p::kBark, p::kWoodLight);
    // Roots splaying out at the foot.
    for (int i = 0; i < 4; ++i)
        b.Box({0.06f * h, 0.05f * h, 0.2f * h}, p::kBark, {{0, 0, 0}, {-15, 45.f + 90.f * i, 0}});
    return b.Build("Tree Stump");
}

// The tiers start 0.12 of the height lower than in PineTree, exactly the stump's height. Set on
// the stump, the crown therefore lines up with the whole tree's, and the same seed gives the same
// turn, as it is the first draw in both.
engine::Mesh TreeTop(float height, std::uint32_t seed) {
    MeshBuilder b(seed);
    float h = height;
    float turn = b.Random(0, 60);
    b.Frustum(0.08f * h, 0.065f * h, 0.2f * h, 7, p::kBark, p::kBark);
    b.Frustum(0.36f * h, 0.05f * h, 0.4f * h, 7, p::kPine, p::kPine, {{0, 0.08f * h, 0}}, turn);
    b.Frustum(0.29f * h, 0.04f * h, 0.34f * h, 7, p::kPineLight, p::kPineLight, {{0, 0.3f * h, 0}},
              turn + 25);
    b.Cone(0.2f * h, 0.32f * h, 7, Shade(p::kPineLight, 1.08f), {{0, 0.52f * h, 0}, {0, turn + 50, 0}});
    return b.Build("Tree Top");
}

engine::Mesh Bush(float size, std::uint32_t seed) {
    MeshBuilder b(seed);
    float s = size;
    // The ball's underside is at 0.3 - 0.5 * 0.75 = -0.075 of the size, so the bush sinks slightly
    // into the ground.
    b.Ball(0.5f * s, p::kLeaf, {{0, 0.3f * s, 0}, {}, {1, 0.75f, 1}}, false, 0.1f);
    b.Ball(0.38f * s, p::kLeafLight, {{0.35f * s, 0.25f * s, 0.15f * s}, {}, {1, 0.8f, 1}}, false, 0.1f);
    b.Ball(0.32f * s, p::kLeafDark, {{-0.3f * s, 0.2f * s, -0.2f * s}, {}, {1, 0.8f, 1}}, false, 0.1f);
    return b.Build("Bush");
}

engine::Mesh Rock(float size, std::uint32_t seed) {
    MeshBuilder b(seed);
    float s = size;
    // Reaches 0.225 of the size below the ground, so the rock looks embedded even on slightly
    // uneven ground.
    b.Ball(0.5f * s, p::kStone, {{0, 0.15f * s, 0}, {0, b.Random(0, 90), 0}, {1.1f, 0.75f, 0.95f}}, false,
           0.15f);
    b.Ball(0.3f * s, p::kStoneDark, {{0.4f * s, 0.05f * s, 0.2f * s}, {}, {1, 0.8f, 1}}, false, 0.2f);
    return b.Build("Rock");
}

}  // namespace content
