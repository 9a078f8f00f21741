#include "content/meshes/HomeMeshes.h"

#include <cmath>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/Palette.h"
#include "content/meshes/Parts.h"

namespace content {

namespace p = palette;

namespace {

constexpr float kHomeWidth = 11, kHomeDepth = 8, kPlinth = 0.5f, kStorey = 4;
// The home is the heart of the map: drawn in the numbers above, grown by this.
constexpr float kHomeScale = 1.5f;

// Window centres of the home, on its front and its left side.
struct Pane {
    Vector3 centre;
    float yaw;
};
constexpr Pane kHomePanes[] = {
    {{-3.5f, kPlinth + 2.4f, -kHomeDepth / 2 - 0.12f}, 0},
    {{3.5f, kPlinth + 2.4f, -kHomeDepth / 2 - 0.12f}, 0},
    {{-3.0f, kPlinth + 6.2f, -kHomeDepth / 2 - 0.12f}, 0},
    {{0, kPlinth + 6.2f, -kHomeDepth / 2 - 0.12f}, 0},
    {{3.0f, kPlinth + 6.2f, -kHomeDepth / 2 - 0.12f}, 0},
    {{-kHomeWidth / 2 - 0.12f, kPlinth + 2.4f, 0}, 90},
    {{-kHomeWidth / 2 - 0.12f, kPlinth + 6.2f, 0}, 90},
};

void AddPane(MeshBuilder& b, const Pane& pane) {
    b.Push({pane.centre, {0, pane.yaw, 0}});
    b.Box({1.7f, 1.9f, 0.22f}, p::kWhite, {{0, -0.95f, 0}});
    b.Box({1.25f, 1.45f, 0.3f}, p::kWindow, {{0, -0.72f, 0}});
    b.Box({0.14f, 1.45f, 0.36f}, p::kWhite, {{0, -0.72f, 0}});
    b.Box({2.0f, 0.2f, 0.5f}, p::kWhite, {{0, -1.05f, -0.1f}});
    b.Pop();
}

}  // namespace

engine::Mesh HomeHouseMesh() {
    MeshBuilder b(101);
    b.Push({{}, {}, Vector3::one() * kHomeScale});
    const float w = kHomeWidth, d = kHomeDepth, wall = 2 * kStorey;
    b.Box({w + 0.8f, kPlinth, d + 0.8f}, p::kStoneDark, p::kStone);
    b.Box({w, wall, d}, p::kWall, {{0, kPlinth, 0}});
    // A timber band between the storeys and crisp corners.
    b.Box({w + 0.2f, 0.35f, d + 0.2f}, p::kRoofRed, {{0, kPlinth + kStorey, 0}});
    for (float x : {-1.f, 1.f})
        for (float z : {-1.f, 1.f})
            b.Box({0.5f, wall, 0.5f}, p::kWallWarm, {{x * w / 2, kPlinth, z * d / 2}});
    b.GableRoof(w, d, 4.5f, 0.9f, p::kRoofRed, p::kWall, {{0, kPlinth + wall, 0}});
    b.Box({1.4f, 3.0f, 1.4f}, p::kStoneDark, p::kIron, {{-3, kPlinth + wall + 1.5f, 1.2f}});
    // The big front door under a little porch roof.
    float front = -d / 2;
    b.Box({3.4f, 3.6f, 0.3f}, p::kWhite, {{0, kPlinth, front - 0.05f}});
    b.Box({2.8f, 3.3f, 0.4f}, p::kDoor, {{0, kPlinth, front - 0.1f}});
    b.Box({0.1f, 3.3f, 0.45f}, p::kWoodDark, {{0, kPlinth, front - 0.12f}});
    for (float x : {-0.45f, 0.45f})
        b.Box({0.22f, 0.22f, 0.2f}, p::kGold, {{x, kPlinth + 1.6f, front - 0.4f}});
    b.Box({4.4f, 0.3f, 2.0f}, p::kRoofRed, {{0, kPlinth + 3.9f, front - 0.9f}, {-14, 0, 0}});
    for (float x : {-1.9f, 1.9f}) b.Box({0.3f, 3.9f, 0.3f}, p::kWhite, {{x, kPlinth, front - 1.7f}});
    b.Box({4.6f, kPlinth, 2.4f}, p::kStone, {{0, 0, front - 1.1f}});
    for (const Pane& pane : kHomePanes) AddPane(b, pane);
    // Flower boxes under the ground-floor front windows.
    for (float x : {-3.5f, 3.5f}) {
        b.Box({2.0f, 0.5f, 0.6f}, p::kWood, {{x, kPlinth + 0.95f, front - 0.45f}});
        for (int i = 0; i < 4; ++i)
            b.Ball(0.28f, p::kFlowerColors[(i + (x > 0)) % 5],
                   {{x - 0.7f + 0.47f * static_cast<float>(i), kPlinth + 1.55f, front - 0.45f}}, false);
    }
    return b.Build("Home");
}

engine::Vector3 HomeDoorstep() {
    return Vector3{0, 0, -kHomeDepth / 2 - 3.5f} * kHomeScale;
}

engine::Mesh HomeHouseWindowsLit() {
    MeshBuilder b(103);
    b.SetJitter(0);
    b.Push({{}, {}, Vector3::one() * kHomeScale});
    for (const Pane& pane : kHomePanes) {
        b.Push({pane.centre, {0, pane.yaw, 0}});
        b.Box({1.3f, 1.5f, 0.14f}, p::kWindowLit, {{0, -0.75f, -0.2f}});
        b.Pop();
    }
    return b.Build("Home Windows Lit");
}

engine::Mesh BenchMesh() {
    MeshBuilder b(107);
    const float length = 3.6f;
    for (float x : {-1.4f, 1.4f}) {
        b.Box({0.3f, 0.9f, 1.1f}, p::kIron, {{x, 0, 0}});
        b.Box({0.3f, 1.3f, 0.25f}, p::kIron, {{x, 0.9f, 0.45f}, {-10, 0, 0}});
    }
    for (float z : {-0.35f, 0.f, 0.35f}) b.Box({length, 0.16f, 0.3f}, p::kWoodLight, {{0, 0.9f, z}});
    for (float y : {1.45f, 1.9f})
        b.Box({length, 0.3f, 0.14f}, p::kWoodLight, {{0, y, 0.55f + (y - 1.45f) * 0.2f}});
    return b.Build("Bench");
}

engine::Vector3 BenchSeat(int place) {
    return {place == 0 ? -0.8f : 0.8f, 0.95f, 0};
}

float LampPostLightHeight() {
    return 5.6f;
}

engine::Mesh LampPostMesh() {
    MeshBuilder b(109);
    b.Frustum(0.6f, 0.45f, 0.6f, 8, p::kIron, p::kIron);
    b.Prism(0.16f, 5.0f, 8, p::kIron);
    b.Prism(0.35f, 0.2f, 8, p::kIron, {{0, 5.0f, 0}});
    b.Frustum(0.5f, 0.1f, 0.5f, 8, p::kIron, p::kIron, {{0, 6.15f, 0}});
    b.Ball(0.15f, p::kGold, {{0, 6.7f, 0}}, false);
    // The globe in daylight: frosted glass.
    b.Ball(0.58f, Shade(p::kLampGlow, 1.25f), {{0, LampPostLightHeight(), 0}}, false);
    return b.Build("Lamp Post");
}

engine::Mesh LampGlobeMesh() {
    MeshBuilder b(113);
    b.SetJitter(0);
    b.Ball(0.62f, p::kLampGlow, {}, false);
    return b.Build("Lamp Light");
}

engine::Mesh FlowersMesh(int count, std::uint32_t seed) {
    MeshBuilder b(seed);
    for (int i = 0; i < count; ++i) {
        float a = b.Random(0, 6.283f), r = b.Random(0, 0.5f) * static_cast<float>(count > 1);
        Vector3 at{std::cos(a) * r * 1.6f, 0, std::sin(a) * r * 1.6f};
        b.Ball(0.5f, p::kLeaf, {at + Vector3{0, 0.2f, 0}, {}, {1, 0.6f, 1}}, false);
        Color petal = p::kFlowerColors[static_cast<int>(b.Random(0, 4.99f))];
        for (int f = 0; f < 3; ++f) {
            float fa = b.Random(0, 6.283f);
            Vector3 head = at + Vector3{std::cos(fa) * 0.3f, b.Random(0.55f, 0.8f), std::sin(fa) * 0.3f};
            b.Box({0.08f, head.y, 0.08f}, p::kLeafDark, {{head.x, 0, head.z}});
            b.Ball(0.22f, petal, {head, {}, {1, 0.7f, 1}}, false);
            b.Ball(0.09f, p::kGold, {head + Vector3{0, 0.12f, 0}}, false);
        }
    }
    return b.Build("Flowers");
}

engine::Mesh GarbageSpotMesh() {
    MeshBuilder b(127);
    b.SetJitter(0.06f);
    // A worn patch of earth with a few pebbles: it reads as "something lands here".
    b.Frustum(1.6f, 1.5f, 0.05f, 9, p::kDirt, Shade(p::kDirt, 1.12f), {}, 10);
    for (int i = 0; i < 3; ++i) {
        float a = 2.1f * static_cast<float>(i) + 0.4f;
        b.Ball(0.2f, p::kStoneDark, {{std::cos(a) * 1.0f, 0.05f, std::sin(a) * 1.0f}, {}, {1, 0.6f, 1}},
               false);
    }
    return b.Build("Garbage Spot");
}

}  // namespace content
