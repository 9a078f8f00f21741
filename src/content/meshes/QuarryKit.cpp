// The quarry: a stone cottage, heaps of grey rock and a mine cart on its rails. Landmark: a
// great gem on a rock.
#include <cmath>

#include "content/meshes/KitAuthor.h"
#include "content/meshes/Palette.h"

namespace content::kits {

namespace p = palette;
using parts::FenceStyle;

namespace {

// These colours are local to the kit; the blues serve both the clusters and the landmark gem.
constexpr Color kCrystal = Color::Hex(0x7FE3F0);
constexpr Color kCrystalDeep = Color::Hex(0x47B8E0);
constexpr Color kAmethyst = Color::Hex(0xB98BFF);
// The quarry's roof picks up its crystals' violet, so no other island shares it.
constexpr Color kRoofPlum = Color::Hex(0x8A62C9);

engine::Mesh RockPile() {
    MeshBuilder b(201);
    const struct {
        Vector3 at;
        float r;
    } rocks[] = {{{0, 1.3f, 0}, 2.4f},        {{2.4f, 0.8f, 1.0f}, 1.7f},  {{-2.2f, 0.7f, 0.6f}, 1.6f},
                 {{0.6f, 0.6f, -2.0f}, 1.3f}, {{-0.8f, 2.9f, 0.4f}, 1.3f}, {{1.8f, 0.4f, -1.4f}, 0.9f}};
    // The running index picks both the grey and a turn of 40 degrees per rock, so reordering the
    // list recolours the pile.
    int i = 0;
    for (const auto& r : rocks) {
        Color c = i % 3 == 0 ? p::kStone : (i % 3 == 1 ? p::kStoneDark : p::kRock);
        b.Ball(r.r, c, {r.at, {0, 40.f * static_cast<float>(i), 0}, {1.1f, 0.85f, 1}}, false, 0.15f);
        ++i;
    }
    return b.Build("Rock Pile");
}

engine::Mesh Rails(float length) {
    MeshBuilder b(203);
    // Sleepers start 0.5 in from the end and repeat every 1.2; a length of 11 gives nine, from -5
    // to 4.6.
    for (float x = -length / 2 + 0.5f; x < length / 2; x += 1.2f)
        b.Box({0.5f, 0.2f, 2.6f}, p::kWoodDark, {{x, 0, 0}});
    for (float z : {-0.8f, 0.8f}) b.Box({length, 0.22f, 0.2f}, p::kMetal, {{0, 0.2f, z}});
    return b.Build("Rails");
}

engine::Mesh MineCart() {
    MeshBuilder b(205);
    b.Frustum(1.3f, 1.75f, 1.5f, 4, p::kIron, p::kMetal, {{0, 0.75f, 0}, {}, {1.25f, 1, 0.85f}}, 45);
    b.Box({2.9f, 0.2f, 2.2f}, p::kMetal, {{0, 2.2f, 0}});
    // A wheel turned by 90 extends 0.2 towards +z, so those on the -z side start 0.2 further back.
    // Both pairs then lie from 0.8 to 1.0 out.
    for (float x : {-0.9f, 0.9f})
        for (float z : {-0.8f, 0.8f})
            b.Prism(0.45f, 0.2f, 8, p::kIron, {{x, 0.45f, z + (z > 0 ? 0 : -0.2f)}, {90, 0, 0}});
    // A load of rocks heaped over the rim.
    b.Ball(0.8f, p::kStone, {{-0.5f, 2.3f, 0}}, false, 0.2f);
    b.Ball(0.7f, p::kStoneDark, {{0.6f, 2.25f, 0.2f}}, false, 0.2f);
    b.Ball(0.55f, p::kStone, {{0.1f, 2.8f, -0.2f}}, false, 0.2f);
    return b.Build("Mine Cart");
}

engine::Mesh StoneBlocks() {
    MeshBuilder b(207);
    // The blocks are 1.5 tall, so the last one, at y 1.5, rests on the other three.
    const Vector3 blocks[] = {{-1.1f, 0, 0}, {1.1f, 0, 0}, {0, 0, 1.6f}, {0, 1.5f, 0.5f}};
    for (Vector3 at : blocks) b.Box({2.0f, 1.5f, 1.5f}, Shade(p::kStone, 1.08f), at + Vector3{0, 0, 0});
    return b.Build("Stone Blocks");
}

engine::Mesh Pickaxes() {
    MeshBuilder b(209);
    b.Box({3.0f, 0.3f, 0.3f}, p::kWoodDark, {{0, 2.2f, 0}});
    for (float x : {-1.3f, 1.3f}) b.Box({0.3f, 2.4f, 0.3f}, p::kWoodDark, {{x, 0, 0}});
    for (float x : {-0.6f, 0.5f}) {
        b.Box({0.16f, 2.3f, 0.16f}, p::kWoodLight, {{x, 0, -0.3f}, {-12, 0, 0}});
        // The head has to meet the leaning handle: 2.3 long at 12 degrees, the handle ends about
        // 0.48 forward and 2.25 up, so from z -0.3 the head belongs near -0.75.
        b.Box({1.4f, 0.22f, 0.22f}, p::kMetal, {{x, 2.2f, -0.75f}, {0, 0, x > 0 ? 8.f : -8.f}});
    }
    return b.Build("Pickaxes");
}

engine::Mesh Crane() {
    MeshBuilder b(211);
    b.Box({1.6f, 0.5f, 1.6f}, p::kWoodDark);
    b.Box({0.5f, 7.5f, 0.5f}, p::kWood, {{0, 0.5f, 0}});
    for (float z : {-1.f, 1.f}) b.Beam({0, 0.5f, z * 1.4f}, {0, 4.5f, 0}, 0.3f, 0.3f, p::kWood);
    b.Beam({-0.2f, 7.6f, 0}, {4.8f, 6.2f, 0}, 0.4f, 0.4f, p::kWood);
    b.Beam({0, 3.0f, 0}, {4.0f, 6.3f, 0}, 0.25f, 0.25f, p::kWood);
    // The rope starts just under the jib and stops at 3.2, the top of the hanging block (2.1 +
    // 1.1), so move the three together.
    b.Beam({4.6f, 6.1f, 0}, {4.6f, 3.2f, 0}, 0.1f, 0.1f, p::kRope);
    b.Box({1.5f, 1.1f, 1.1f}, Shade(p::kStone, 1.08f), {{4.6f, 2.1f, 0}});
    return b.Build("Crane");
}

engine::Mesh MineEntrance() {
    MeshBuilder b(213);
    b.Ball(4.2f, p::kRock, {{0, 1.2f, 1.5f}, {}, {1.2f, 0.85f, 0.9f}}, false, 0.12f);
    b.Ball(2.8f, p::kRockDark, {{3.5f, 0.6f, 1.8f}}, false, 0.15f);
    b.Ball(2.5f, p::kStone, {{-3.6f, 0.5f, 1.2f}}, false, 0.15f);
    // A timber-framed mouth, black inside.
    b.Box({3.2f, 3.6f, 1.0f}, Color::Hex(0x1E1B1A), {{0, 0, -2.1f}});
    // The black box's face is at z -2.6, and the timbers reach 0.3 further forward so that they
    // frame it.
    for (float x : {-1.8f, 1.8f}) b.Box({0.55f, 4.0f, 0.6f}, p::kWood, {{x, 0, -2.6f}});
    b.Box({4.6f, 0.6f, 0.7f}, p::kWood, {{0, 3.9f, -2.6f}});
    return b.Build("Mine Entrance");
}

// The first of the five crystals stands upright and tallest in the middle; the others lean
// outwards around it. Even ones take the second colour, so b_ colours the centre crystal and a
// only two of the outer ones. The seed varies the angles, tilts and heights.
engine::Mesh CrystalCluster(std::uint32_t seed, Color a, Color b_) {
    MeshBuilder b(seed);
    b.Ball(1.1f, p::kRockDark, {{0, 0.2f, 0}, {}, {1.3f, 0.6f, 1.2f}}, false, 0.15f);
    for (int i = 0; i < 5; ++i) {
        float ang = 72.f * static_cast<float>(i) + b.Random(-10, 10);
        float tilt = i == 0 ? 0 : b.Random(18, 32);
        float h = i == 0 ? 3.2f : b.Random(1.6f, 2.4f);
        // Turning first and tilting inside the turned frame makes each outer crystal lean away
        // from the centre, whatever its angle.
        b.Push({{0, 0.3f, 0}, {0, ang, 0}});
        b.Frustum(0.42f, 0.42f, h * 0.7f, 6, i % 2 ? a : b_, i % 2 ? a : b_,
                  {{i == 0 ? 0.f : 0.3f, 0, 0}, {0, 0, -tilt}});
        // The tip is placed in the shaft's tilted frame, so 0.7 of h along the axis is just where
        // the shaft ends. For h 3.2 the shaft is 2.24 and the tip 0.96.
        b.Push({{i == 0 ? 0.f : 0.3f, 0, 0}, {0, 0, -tilt}});
        b.Cone(0.42f, h * 0.3f, 6, Shade(i % 2 ? a : b_, 1.15f), {{0, h * 0.7f, 0}});
        b.Pop();
        b.Pop();
    }
    return b.Build("Crystals");
}

engine::Mesh GreatGem() {
    MeshBuilder b(217);
    b.Ball(3.2f, p::kRock, {{0, 1.2f, 0}, {}, {1.3f, 0.7f, 1.2f}}, false, 0.12f);
    b.Box({3.6f, 0.6f, 3.6f}, p::kGold, {{0, 2.9f, 0}, {0, 45, 0}});
    // An octahedron: two pyramids, the upper one tall.
    b.Frustum(2.2f, 0, 2.0f, 6, kCrystalDeep, kCrystalDeep, {{0, 5.5f, 0}, {180, 0, 0}});
    // The pieces share radii where they meet, 2.2 at height 5.5 and 1.5 at 6.5, and the peak is at
    // 9.1. The inverted part below ends at 3.5, the top of the gold base.
    b.Frustum(2.2f, 1.5f, 1.0f, 6, kCrystal, Shade(kCrystal, 1.2f), {{0, 5.5f, 0}});
    b.Cone(1.5f, 2.6f, 6, Shade(kCrystal, 1.1f), {{0, 6.5f, 0}});
    return b.Build("Great Gem");
}

}  // namespace

// Builds the hut first, since its windows and doorstep feed later calls, then adds props by stage,
// from 0 to 5 and the landmark's own.
HouseKit Quarry() {
    KitAuthor kit(HouseKind::Stone, "Quarry");
    parts::CottageStyle style;
    style.width = 8;
    style.depth = 6;
    style.wallHeight = 4.2f;
    style.roofHeight = 3.2f;
    style.wall = p::kStone;
    style.roof = kRoofPlum;
    style.trim = p::kStoneDark;
    style.door = p::kWoodDark;
    style.chimney = true;
    parts::Cottage hut = parts::BuildCottage(style, 19);
    const Vector3 hutAt{4, 0, 4.5f};

    kit.Add("Quarry Hut", 0, std::move(hut.mesh), hutAt);
    // Only the mesh was moved out of hut, so its windows and doorstep can still be read. Both are
    // relative to the hut and need the same hutAt.
    kit.WindowLights(0, hut.windows, hutAt, 0);
    kit.Add("Rock Pile", 0, RockPile(), {-6.5f, 0, 3});
    kit.Add("Rails", 0, Rails(11), {-1, 0, -3.8f});
    // Shares the rails' z and stands within their span along x, -6.5 to 4.5.
    kit.Add("Mine Cart", 0, MineCart(), {-2.5f, 0, -3.8f});

    const float gaps[4] = {4.5f, 0, 0, 0};
    kit.FenceAround(1, {0, 0, 1.5f}, 11, 9, FenceStyle::Rope, gaps);

    kit.Add("Stone Blocks", 2, StoneBlocks(), {8, 0, -4});
    kit.Add("Pickaxes", 2, Pickaxes(), {-8, 0, -5.5f});

    kit.Add("Crane", 3, Crane(), {-9.3f, 0, -1.2f});

    kit.Add("Mine Entrance", 4, MineEntrance(), {-3.5f, 0, 8});
    auto lantern = std::make_shared<engine::Mesh>(parts::LanternPost(3.0f));
    auto globe = std::make_shared<engine::Mesh>(parts::LampGlobe(0.42f));
    kit.Add("Mine Lantern", 4, lantern, {-0.8f, 0, 4.8f});
    // The 3.0 must match the post's height: 3.0 - 0.35 - 0.2 puts the globe at 2.45, within the
    // glass from 2.25 to 2.8.
    kit.Night("Mine Lantern Light", 4, globe, {-0.8f, parts::LanternLightHeight(3.0f) - 0.2f, 4.8f}, 0, 6,
              12);

    // Level 50 drops crystals in: they stand on the ground.
    kit.Add("Crystals Blue", 5, CrystalCluster(219, kCrystal, kCrystalDeep), {9, 0, 8.5f});
    kit.Add("Crystals Violet", 5, CrystalCluster(221, kAmethyst, Shade(kAmethyst, 0.8f)), {-9.5f, 0, -6.5f});
    kit.Add("Crystals Small", 5, CrystalCluster(223, kCrystal, kAmethyst), {6.5f, 0, -6}, 0, {1, 1, 1});

    kit.Add("Great Gem", kLandmarkStage, GreatGem(), {-12.5f, 0, 10});

    kit.Spot({-15, 0, 1});
    kit.Spot({15, 0, 0});
    kit.Spot({-6, 0, -13});
    kit.Spot({12.5f, 0, 10.5f});
    kit.Spot({1, 0, 14.5f});
    // The doorstep lies 5.5 in front of the hut's centre, 3 to the wall and 2.5 beyond, so the sum
    // comes to (4, 0, -1).
    return kit.Finish(hutAt + hut.doorstep, {0, 0, 2});
}

}  // namespace content::kits
