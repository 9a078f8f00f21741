#include "content/meshes/SpecialItems.h"

#include <cmath>

#include "content/meshes/IslandMeshes.h"
#include "content/meshes/KitAuthor.h"
#include "content/meshes/MeshBuilder.h"
#include "content/meshes/Palette.h"
#include "content/meshes/Parts.h"

namespace content {

namespace {

namespace p = palette;

constexpr Color kMachineYellow = Color::Hex(0xF2B53A);
constexpr Color kCheese = Color::Hex(0xFFCF3F);
constexpr Color kCheeseRind = Color::Hex(0xE9A91E);

// Built in the kits' round numbers, grown to their scale.
MeshBuilder Grown(std::uint32_t seed) {
    MeshBuilder b(seed);
    b.Push({{}, {}, Vector3::one() * KitAuthor::kScale});
    return b;
}

// A toothed disc standing up, facing -z.
void Blade(MeshBuilder& b, float radius, const Place& at) {
    b.Push(at);
    b.Push({{}, {-90, 0, 0}});
    b.Prism(radius, 0.14f, 16, Shade(p::kStone, 1.15f), {{0, -0.07f, 0}});
    for (int i = 0; i < 16; ++i) {
        float a = 22.5f * static_cast<float>(i) * engine::Deg2Rad;
        b.Box({0.28f, 0.16f, 0.28f}, p::kStoneDark,
              {{std::cos(a) * radius, -0.08f, std::sin(a) * radius},
               {0, -22.5f * static_cast<float>(i) + 45, 0}});
    }
    b.Prism(radius * 0.22f, 0.3f, 8, p::kIron, {{0, -0.15f, 0}});
    b.Pop();
    b.Pop();
}

// A cog standing up, facing -z.
void Cog(MeshBuilder& b, float radius, Color color, const Place& at) {
    b.Push(at);
    b.Push({{}, {-90, 0, 0}});
    b.Prism(radius, 0.5f, 12, color, {{0, -0.25f, 0}});
    for (int i = 0; i < 10; ++i) {
        float a = 36.f * static_cast<float>(i) * engine::Deg2Rad;
        b.Box({0.55f, 0.5f, 0.55f}, Shade(color, 0.85f),
              {{std::cos(a) * radius, -0.25f, std::sin(a) * radius}, {0, -36.f * static_cast<float>(i), 0}});
    }
    b.Prism(radius * 0.3f, 0.7f, 8, p::kIron, {{0, -0.35f, 0}});
    b.Pop();
    b.Pop();
}

// A saw shed with its big round saw out front in a log bench, sawn planks stacked beside.
engine::Mesh Sawmill() {
    MeshBuilder b = Grown(601);
    b.Box({8.4f, 0.3f, 7}, p::kWoodDark, p::kWood);
    // The shed at the back: posts, board walls, a red roof.
    const float w = 6, d = 3.2f, h = 3.6f, back = 1.7f;
    for (float x : {-w / 2, w / 2})
        for (float z : {-d / 2, d / 2}) b.Box({0.4f, h, 0.4f}, p::kWoodDark, {{x, 0.3f, back + z}});
    b.Box({w, h, 0.3f}, p::kWoodLight, {{0, 0.3f, back + d / 2 - 0.1f}});
    for (float x : {-w / 2, w / 2}) b.Box({0.3f, h * 0.6f, d}, p::kWoodLight, {{x, 0.3f, back}});
    parts::AddLog(b, w - 0.8f, 0.4f, {{0, 0.75f, back + 0.6f}});
    parts::AddLog(b, w - 1.2f, 0.4f, {{0.2f, 1.5f, back + 0.7f}});
    b.GableRoof(w + 0.6f, d + 0.6f, 1.8f, 0.5f, p::kRoofRed, p::kWoodLight, {{0, h + 0.3f, back}});
    // The saw bench out front: the blade stands up out of its slot, a log waits on the bench.
    b.Box({4.4f, 1.2f, 1.4f}, p::kWood, p::kWoodLight, {{-0.2f, 0.3f, -1.6f}});
    Blade(b, 1.5f, {{0.9f, 1.5f, -1.6f}});
    parts::AddLog(b, 2.6f, 0.42f, {{-1.3f, 1.92f, -1.6f}});
    // Planks in a neat pile on the right.
    for (int i = 0; i < 4; ++i)
        b.Box({3.0f, 0.26f, 0.6f}, i % 2 ? p::kWoodLight : Shade(p::kWoodLight, 1.1f),
              {{3.4f, 0.3f + 0.26f * static_cast<float>(i), -1.4f + 0.04f * static_cast<float>(i)},
               {0, 90, 0}});
    return b.Build("Sawmill");
}

// A yellow crushing machine: a hopper on a stone block, a big cog on its side, a chute and
// the gravel it makes.
engine::Mesh StoneCrusher() {
    MeshBuilder b = Grown(611);
    b.Box({5.5f, 2.4f, 4.2f}, p::kStoneDark, p::kStone);
    b.Box({4.6f, 2.2f, 3.6f}, kMachineYellow, {{0, 2.4f, 0}});
    b.Box({4.8f, 0.3f, 3.8f}, p::kStoneDark, {{0, 4.6f, 0}});
    // The hopper: a square funnel, wide end up, rocks heaped in it.
    b.Frustum(1.5f, 2.8f, 2.4f, 4, kMachineYellow, p::kRock, {{0, 4.9f, 0.2f}}, 45);
    for (int i = 0; i < 4; ++i)
        b.Ball(0.65f, p::kRock, {{-0.9f + 0.6f * static_cast<float>(i), 7.1f, 0.2f + (i % 2) * 0.5f}}, false,
               0.2f);
    Cog(b, 1.5f, p::kRoofBlue, {{-2.9f, 3.4f, 0}, {0, 90, 0}});
    b.Box({0.5f, 0.5f, 0.5f}, p::kIron, {{2.4f, 4.1f, -1.9f}});
    // The chute out of the front, and its gravel.
    b.Box({1.6f, 0.3f, 2.8f}, p::kIron, {{1.0f, 1.4f, -2.8f}, {-25, 0, 0}});
    for (int i = 0; i < 9; ++i) {
        float a = 40.f * static_cast<float>(i) * engine::Deg2Rad,
              r = 0.4f + 0.12f * static_cast<float>(i % 4);
        b.Ball(0.42f, i % 3 ? p::kStone : p::kRockWarm,
               {{1.0f + std::cos(a) * r * 2, 0.1f, -4.6f + std::sin(a) * r}}, false, 0.25f);
    }
    b.Ball(0.9f, p::kStone, {{1.0f, -0.1f, -4.6f}, {}, {1.4f, 0.7f, 1.0f}}, false, 0.2f);
    // A smoke stack with a red band.
    b.Prism(0.45f, 3.2f, 8, p::kIron, {{1.6f, 4.6f, 1.2f}});
    b.Prism(0.5f, 0.4f, 8, p::kRoofRed, {{1.6f, 7.2f, 1.2f}});
    return b.Build("Stone Crusher");
}

constexpr float kLighthouseBeacon = 14.5f;

// A striped lighthouse on its own rock out in the water.
engine::Mesh Lighthouse() {
    MeshBuilder b = Grown(321);
    b.Ball(3.4f, p::kRock, {{0, 0.4f, 0}, {}, {1.2f, 0.6f, 1.2f}}, false, 0.12f);
    b.Ball(1.6f, p::kRockDark, {{2.6f, 0.2f, -1.8f}, {}, {1, 0.7f, 1}}, false, 0.2f);
    const int bands = 5;
    for (int i = 0; i < bands; ++i) {
        float t0 = static_cast<float>(i) / bands, t1 = static_cast<float>(i + 1) / bands;
        Color c = i % 2 ? p::kWhite : p::kRoofRed;
        b.Frustum(2.5f - 1.0f * t0, 2.5f - 1.0f * t1, 12.0f / bands, 10, c, c, {{0, 1.2f + 12 * t0, 0}});
    }
    b.Prism(2.2f, 0.45f, 10, p::kIron, {{0, 13.2f, 0}});
    b.Ring(2.2f, 2.0f, 0.8f, 10, p::kIron, {{0, 13.6f, 0}});
    b.Prism(1.25f, 1.8f, 8, Shade(p::kLampGlow, 1.2f), {{0, 13.6f, 0}});
    b.Cone(1.7f, 1.7f, 8, p::kRoofRed, {{0, 15.4f, 0}});
    b.Ball(0.3f, p::kGold, {{0, 17.2f, 0}}, false);
    b.Box({1.2f, 2.0f, 0.3f}, p::kDoor, {{0, 1.2f, -2.3f}, {-4, 0, 0}});
    return b.Build("Lighthouse");
}

engine::Mesh Windmill() {
    MeshBuilder b = Grown(513);
    b.Frustum(3.0f, 2.0f, 9.5f, 8, p::kWall, p::kWall, {{0, 0, 0}}, 22.5f);
    b.Prism(3.1f, 0.4f, 8, p::kStoneDark);
    b.Frustum(2.4f, 0.2f, 2.6f, 8, p::kRoofRed, p::kRoofRed, {{0, 9.5f, 0}}, 22.5f);
    b.Box({1.2f, 2.2f, 0.3f}, p::kDoor, {{0, 0.4f, -2.9f}, {-6, 0, 0}});
    b.Box({0.9f, 0.9f, 0.3f}, p::kWindow, {{0, 5.5f, -2.45f}, {-6, 0, 0}});
    // The sails, on a hub facing the viewer.
    b.Push({{0, 9.2f, -2.5f}, {0, 0, 20}});
    b.Prism(0.5f, 0.8f, 8, p::kWoodDark, {{0, 0, 0.3f}, {-90, 0, 0}});
    for (int i = 0; i < 4; ++i) {
        b.Push({{0, 0, -0.4f}, {0, 0, 90.f * static_cast<float>(i)}});
        b.Box({0.3f, 6.2f, 0.2f}, p::kWoodDark, {{0, 0.3f, 0}});
        b.Box({1.5f, 4.6f, 0.1f}, p::kWhite, {{0.85f, 1.6f, 0.05f}});
        for (float y = 2.0f; y < 6.2f; y += 1.1f) b.Box({1.6f, 0.12f, 0.14f}, p::kWood, {{0.85f, y, -0.05f}});
        b.Pop();
    }
    b.Pop();
    return b.Build("Windmill");
}

// A wheel of cheese, lying flat, a wedge cut out of it when cut.
void CheeseWheel(MeshBuilder& b, float radius, float height, bool cut, const Place& at) {
    b.Push(at);
    b.Frustum(radius, radius, height, 10, kCheeseRind, kCheese);
    if (cut)
        b.Box({radius * 0.9f, height + 0.02f, radius * 0.5f}, kCheese,
              {{radius * 0.55f, 0, -radius * 0.45f}, {0, 30, 0}});
    b.Pop();
}

// A grassy mound with an arched stone front and a round door, wheels of cheese stacked by it.
engine::Mesh CheeseCellar() {
    MeshBuilder b = Grown(621);
    // The mound over the cellar, darker than the lawn so that it reads as a hill, with a vent.
    b.Ball(4.2f, p::kLeafDark, {{0, 0, 1.4f}, {}, {1.15f, 1.0f, 1.0f}}, false, 0.06f);
    b.Ball(3.0f, p::kLeaf, {{-0.4f, 1.6f, 1.8f}, {}, {1.1f, 0.8f, 1.0f}}, false, 0.08f);
    b.Prism(0.55f, 1.6f, 6, p::kStone, {{1.2f, 3.4f, 2.2f}});
    b.Prism(0.75f, 0.3f, 6, p::kStoneDark, {{1.2f, 5.0f, 2.2f}});
    // The stone front with its arch.
    b.Box({5.4f, 3.2f, 1.2f}, p::kStone, p::kStoneDark, {{0, 0, -2.6f}});
    b.Prism(2.7f, 1.2f, 12, p::kStone, {{0, 3.2f, -3.2f}, {90, 0, 0}});
    b.Box({5.0f, 0.4f, 1.5f}, p::kStoneDark, {{0, 0, -3.2f}});
    // The round wooden door.
    b.Push({{0, 1.7f, -3.25f}, {-90, 0, 0}});
    b.Prism(1.35f, 0.2f, 12, p::kDoor);
    b.Prism(0.18f, 0.35f, 6, p::kGold, {{0.75f, 0, 0}});
    b.Pop();
    // A little sign with a cheese on it.
    b.Box({0.2f, 2.4f, 0.2f}, p::kWoodDark, {{3.6f, 0, -3.4f}});
    b.Box({1.6f, 1.0f, 0.2f}, p::kWoodLight, {{3.6f, 2.0f, -3.5f}});
    b.Box({0.9f, 0.5f, 0.1f}, kCheese, {{3.6f, 2.25f, -3.62f}});
    CheeseWheel(b, 1.1f, 0.7f, false, {{-3.8f, 0, -3.4f}});
    CheeseWheel(b, 1.0f, 0.7f, false, {{-3.8f, 0.7f, -3.4f}});
    CheeseWheel(b, 0.9f, 0.6f, true, {{-3.7f, 1.4f, -3.5f}});
    CheeseWheel(b, 1.0f, 0.7f, true, {{-2.0f, 0, -4.4f}});
    return b.Build("Cheese Cellar");
}

// Where each item stands, in the kit's frame (x across the screen, z away from the viewer).
struct Spot {
    Vector3 at;
    float yaw = 0;
};

Spot SpotOf(HouseKind kind) {
    switch (kind) {
        case HouseKind::Wood:
            return {{9.5f, 0, -13.5f}, -15};
        case HouseKind::Stone:
            return {{15.5f, 0, -8.5f}, -20};
        case HouseKind::Fish:
            // Out past the jetty's head, on its rock in the sea.
            return {{38, kSeaLevel / KitAuthor::kScale, 1.5f}};
        case HouseKind::Farm:
            return {{-16.5f, 0, 11.5f}};
        case HouseKind::Milk:
            return {{16.5f, 0, -3.5f}, -15};
    }
    return {};
}

engine::Mesh MeshOf(HouseKind kind) {
    switch (kind) {
        case HouseKind::Wood:
            return Sawmill();
        case HouseKind::Stone:
            return StoneCrusher();
        case HouseKind::Fish:
            return Lighthouse();
        case HouseKind::Farm:
            return Windmill();
        case HouseKind::Milk:
            return CheeseCellar();
    }
    return Sawmill();
}

}  // namespace

SpecialItem BuildSpecialItem(HouseKind kind) {
    SpecialItem item;
    item.mesh = MeshOf(kind);
    const Spot spot = SpotOf(kind);
    item.position = KitAuthor::ToHouse(spot.at);
    item.yaw = KitAuthor::kViewYaw + spot.yaw;
    if (kind == HouseKind::Fish) {
        item.lamp =
            PieceLamp{Color::Hex(0xFFC96B), 9, 34, Vector3{0, kLighthouseBeacon, 0} * KitAuthor::kScale};
        item.lampGlass = 1.1f * KitAuthor::kScale;
    }
    return item;
}

}  // namespace content
