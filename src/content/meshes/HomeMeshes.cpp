/*
 * Models the home island's furniture out of simple solids and gives the points where separate
 * pieces meet. The house, its door, the lit windows and the hinge, lamp and doorstep points all
 * derive from the same constants and are multiplied by kHomeScale, so they fit together when
 * placed in the house's own space. The window table feeds both the daytime panes and their night
 * glow. The other pieces are drawn at final size around their own origin. Random details come from
 * the builder's seed, so the order of the draws is part of each shape.
 */
#include "content/meshes/HomeMeshes.h"

#include <cmath>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/Palette.h"
#include "content/meshes/Parts.h"

namespace content {

namespace p = palette;

namespace {

// These sizes are before kHomeScale. The walls are two storeys, 8 high, on a plinth of 0.5, so the
// roof starts at 8.5, or 12.75 once scaled.
constexpr float kHomeWidth = 11, kHomeDepth = 8, kPlinth = 0.5f, kStorey = 4;
constexpr float kDoorWidth = 2.8f, kDoorHeight = 3.3f;
// Beside the door, under the porch roof.
constexpr Vector3 kPorchLamp{1.95f, kPlinth + 2.9f, -kHomeDepth / 2 - 0.75f};
// The home is the heart of the map: drawn in the numbers above, grown by this.
constexpr float kHomeScale = 1.5f;

// Window centres of the home, on its front and its left side.
struct Pane {
    Vector3 centre;
    float yaw;
};
// Each centre lies 0.12 outside its wall, and the side panes are turned by 90 degrees so that
// their local -z looks away from the house. AddPane and HomeHouseWindowsLit count on that.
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
    // The posts are centred on the wall corners, so half of their 0.5 width stands out on each
    // side.
    for (float x : {-1.f, 1.f})
        for (float z : {-1.f, 1.f})
            b.Box({0.5f, wall, 0.5f}, p::kWallWarm, {{x * w / 2, kPlinth, z * d / 2}});
    b.GableRoof(w, d, 4.5f, 0.9f, p::kRoofRed, p::kWall, {{0, kPlinth + wall, 0}});
    b.Box({1.4f, 3.0f, 1.4f}, p::kStoneDark, p::kIron, {{-3, kPlinth + wall + 1.5f, 1.2f}});
    // The doorway under a little porch roof: a white frame round a dark hall, which shows
    // when the door (HomeDoorMesh, on its own hinge) swings out.
    float front = -d / 2;
    b.Box({3.4f, 3.6f, 0.3f}, p::kWhite, {{0, kPlinth, front - 0.05f}});
    // The dark hall's face lies at front - 0.23, just ahead of the white frame's at front - 0.2.
    // The closed door spans front - 0.15 to front - 0.45 and so hides it.
    b.Box({kDoorWidth, kDoorHeight, 0.34f}, p::kHall, {{0, kPlinth, front - 0.06f}});
    b.Box({4.4f, 0.3f, 2.0f}, p::kRoofRed, {{0, kPlinth + 3.9f, front - 0.9f}, {-14, 0, 0}});
    // The porch lantern's bracket; its glass is the night's (HomePorchLampPosition).
    b.Box({0.16f, 0.16f, 0.7f}, p::kIron, {{kPorchLamp.x, kPorchLamp.y + 0.35f, front - 0.35f}});
    // Standing on the plinth, the posts reach kPlinth + 3.9, the height at which the porch roof is
    // placed.
    for (float x : {-2.05f, 2.05f}) b.Box({0.3f, 3.9f, 0.3f}, p::kWhite, {{x, kPlinth, front - 1.7f}});
    b.Box({4.6f, kPlinth, 2.4f}, p::kStone, {{0, 0, front - 1.1f}});
    for (const Pane& pane : kHomePanes) AddPane(b, pane);
    // Flower boxes under the ground-floor front windows.
    for (float x : {-3.5f, 3.5f}) {
        b.Box({2.0f, 0.5f, 0.6f}, p::kWood, {{x, kPlinth + 0.95f, front - 0.45f}});
        // The comparison adds 1 to the index on the right, so the two boxes start with different
        // colours: 0 to 3 on the left, 1 to 4 on the right.
        for (int i = 0; i < 4; ++i)
            b.Ball(0.28f, p::kFlowerColors[(i + (x > 0)) % 5],
                   {{x - 0.7f + 0.47f * static_cast<float>(i), kPlinth + 1.55f, front - 0.45f}}, false);
    }
    return b.Build("Home");
}

engine::Mesh HomeDoorMesh() {
    MeshBuilder b(105);
    b.Push({{}, {}, Vector3::one() * kHomeScale});
    // Hung on its left edge at the origin, so that turning it swings it out.
    const float w = kDoorWidth, h = kDoorHeight;
    b.Box({w, h, 0.3f}, p::kDoor, {{w / 2, 0, 0}});
    // The panels are centred at z = -0.18 and reach -0.24, so they stand 0.09 proud of the door's
    // face at -0.15.
    for (float y : {0.45f, 1.85f})
        b.Box({w - 0.7f, 1.0f, 0.12f}, Shade(p::kDoor, 0.85f), {{w / 2, y, -0.18f}});
    b.Box({w + 0.1f, 0.16f, 0.36f}, p::kWoodDark, {{w / 2, h - 0.16f, 0}});
    b.Ball(0.16f, p::kGold, {{w - 0.4f, 1.6f, -0.3f}}, false);
    b.Pop();
    return b.Build("Home Door");
}

// The hinge is half a door width left of the centre, so the closed door covers the hall: (-1.4,
// 0.5, -4.3) * 1.5 = (-2.1, 0.75, -6.45). The door mesh is already scaled and must not be scaled
// again.
engine::Vector3 HomeDoorHinge() {
    return Vector3{-kDoorWidth / 2, kPlinth, -kHomeDepth / 2 - 0.3f} * kHomeScale;
}

engine::Vector3 HomePorchLampPosition() {
    return kPorchLamp * kHomeScale;
}

// On the ground at z = -7.5 * 1.5 = -11.25. The porch step ends at -6.3 before scaling, so this
// point is clear of it.
engine::Vector3 HomeDoorstep() {
    return Vector3{0, 0, -kHomeDepth / 2 - 3.5f} * kHomeScale;
}

// Shares the house's space, so it is drawn with the house's transform.
engine::Mesh HomeHouseWindowsLit() {
    MeshBuilder b(103);
    b.SetJitter(0);
    b.Push({{}, {}, Vector3::one() * kHomeScale});
    for (const Pane& pane : kHomePanes) {
        b.Push({pane.centre, {0, pane.yaw, 0}});
        // The glow's front is at -0.27, ahead of the glazing bar's -0.18, so it covers glass and
        // bar. It is slightly larger than the glass but smaller than the frame, which stays
        // visible round it.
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
    // The seat slats lie side by side on the iron legs, whose tops are at 0.9. The back slats that
    // follow move 0.2 back for each unit up, which makes the back lean.
    for (float z : {-0.35f, 0.f, 0.35f}) b.Box({length, 0.16f, 0.3f}, p::kWoodLight, {{0, 0.9f, z}});
    for (float y : {1.45f, 1.9f})
        b.Box({length, 0.3f, 0.14f}, p::kWoodLight, {{0, y, 0.55f + (y - 1.45f) * 0.2f}});
    return b.Build("Bench");
}

// Place 0 is the seat at -x; any other value gives the one at +x, with no range check.
engine::Vector3 BenchSeat(int place) {
    return {place == 0 ? -0.8f : 0.8f, 0.95f, 0};
}

// LampPostMesh puts its daylight globe here. The collar below it (up to 5.2) and the cap above it
// (from 6.15) are fixed numbers, so a new height means moving those as well.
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
    // The radius is 0.04 more than the daylight globe's 0.58, so the glowing ball encloses it when
    // both are centred at the same point. It is built around the origin because the porch lamp
    // uses it too.
    b.Ball(0.62f, p::kLampGlow, {}, false);
    return b.Build("Lamp Light");
}

engine::Mesh FlowersMesh(int count, std::uint32_t seed) {
    MeshBuilder b(seed);
    for (int i = 0; i < count; ++i) {
        // The comparison turns into 0 or 1, so a single clump stays at the centre while several
        // spread out to 0.8. A count of zero or less adds nothing.
        float a = b.Random(0, 6.283f), r = b.Random(0, 0.5f) * static_cast<float>(count > 1);
        Vector3 at{std::cos(a) * r * 1.6f, 0, std::sin(a) * r * 1.6f};
        b.Ball(0.5f, p::kLeaf, {at + Vector3{0, 0.2f, 0}, {}, {1, 0.6f, 1}}, false);
        // The upper bound of 4.99 keeps the truncated index within 0 to 4.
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

// All layers start at the ground and differ only in height: 0.08, 0.12, 0.14 and 0.15. Each
// therefore shows above the last without sharing a plane. With a radius of 6 the joints fall at
// 2.28 and 4.08; the next, 5.88, is too close to the edge.
engine::Mesh PlazaMesh(float radius) {
    MeshBuilder b(131);
    b.SetJitter(0.05f);
    const Color paving = Color::Hex(0xEADCC0), joint = Color::Hex(0xCDBB9A);
    b.Frustum(radius + 0.5f, radius + 0.3f, 0.08f, 24, p::kStone, p::kStone);
    b.Frustum(radius, radius, 0.12f, 24, paving, paving);
    // Rings of joints between the slabs, and a sun of darker stone in the middle.
    for (float r = radius * 0.38f; r < radius - 0.5f; r += radius * 0.3f)
        b.Ring(r + 0.18f, r - 0.18f, 0.14f, 24, joint);
    b.Frustum(radius * 0.18f, radius * 0.18f, 0.15f, 12, p::kStone, p::kStone);
    return b.Build("Plaza");
}

// Widths follow the radius but heights are fixed. The water's disc is 1.15 high against the
// basin's 1.1, so it shows just above the rim.
engine::Mesh FountainMesh(float radius) {
    MeshBuilder b(133);
    const float r = radius;
    b.Frustum(r, r * 0.95f, 1.1f, 12, p::kStone, Shade(p::kStone, 1.1f));
    b.Frustum(r * 0.85f, r * 0.85f, 1.15f, 12, p::kWindow, Shade(p::kWindow, 1.15f));
    b.Prism(r * 0.16f, 2.6f, 8, p::kStone, {{0, 1.0f, 0}});
    b.Frustum(r * 0.2f, r * 0.45f, 0.6f, 10, p::kStone, Shade(p::kWindow, 1.1f), {{0, 3.4f, 0}});
    b.Ball(r * 0.14f, Shade(p::kWindow, 1.3f), {{0, 4.2f, 0}}, false);
    // Water falling from the bowl.
    for (int i = 0; i < 4; ++i) {
        float a = (45.f + 90.f * static_cast<float>(i)) * engine::Deg2Rad;
        // The streams fall at 0.4 of the radius, inside the bowl's rim at 0.45 and well within the
        // water's 0.85.
        b.Box({0.25f, 2.6f, 0.25f}, Color(0.75f, 0.9f, 1.0f),
              {{std::cos(a) * r * 0.4f, 1.15f, std::sin(a) * r * 0.4f}});
    }
    return b.Build("Fountain");
}

engine::Mesh PathMesh(float length) {
    MeshBuilder b(137);
    b.SetJitter(0.06f);
    const float slab = 1.9f;
    // Slabs repeat every 2.4. A length of 10 gives centres at -4.05, -1.65, 0.75 and 3.15, so any
    // remainder is left bare at the +z end. The 0.01 keeps a last slab that fits exactly from
    // being lost to rounding.
    for (float z = -length / 2 + slab / 2; z <= length / 2 - slab / 2 + 0.01f; z += slab + 0.5f)
        b.Box({3.0f + b.Random(-0.3f, 0.3f), 0.14f, slab}, Color::Hex(0xE2D2B2),
              {{b.Random(-0.2f, 0.2f), 0, z}});
    return b.Build("Path");
}

engine::Mesh FlowerBedMesh(float radius, std::uint32_t seed) {
    MeshBuilder b(seed);
    const float r = radius;
    b.Frustum(r, r * 0.92f, 0.3f, 10, p::kSoil, Shade(p::kSoil, 1.1f));
    for (int i = 0; i < 12; ++i) {
        float a = 30.f * static_cast<float>(i) * engine::Deg2Rad;
        b.Ball(0.32f, p::kStone, {{std::cos(a) * r, 0.1f, std::sin(a) * r}, {}, {1.2f, 0.7f, 1}}, false,
               0.2f);
    }
    // Four flowers per squared unit of radius: 16 for a radius of 2. Below a radius of 0.5 this
    // truncates to 0, so the margin of 0.45 used next never turns negative.
    const int count = static_cast<int>(r * r * 4);
    for (int i = 0; i < count; ++i) {
        // The square root spreads the flowers evenly over the area; a plain random distance would
        // crowd them in the middle.
        float a = b.Random(0, 6.283f), d = std::sqrt(b.Random(0, 1)) * (r - 0.45f);
        Vector3 at{std::cos(a) * d, 0.3f, std::sin(a) * d};
        b.Ball(0.32f, p::kLeaf, {at + Vector3{0, 0.12f, 0}, {}, {1, 0.6f, 1}}, false);
        Color petal = p::kFlowerColors[static_cast<int>(b.Random(0, 4.99f))];
        b.Box({0.07f, 0.55f, 0.07f}, p::kLeafDark, {at});
        b.Ball(0.26f, petal, {at + Vector3{0, 0.6f, 0}, {}, {1, 0.7f, 1}}, false);
        b.Ball(0.1f, p::kGold, {at + Vector3{0, 0.74f, 0}}, false);
    }
    return b.Build("Flower Bed");
}

engine::Mesh GarbageSpotMesh() {
    MeshBuilder b(127);
    b.SetJitter(0.06f);
    // A worn patch of earth with a few pebbles: it reads as "something lands here".
    b.Frustum(1.6f, 1.5f, 0.05f, 9, p::kDirt, Shade(p::kDirt, 1.12f), {}, 10);
    for (int i = 0; i < 3; ++i) {
        // Steps of 2.1 radians are close to a third of a turn, so the pebbles stand roughly
        // evenly.
        float a = 2.1f * static_cast<float>(i) + 0.4f;
        b.Ball(0.2f, p::kStoneDark, {{std::cos(a) * 1.0f, 0.05f, std::sin(a) * 1.0f}, {}, {1, 0.6f, 1}},
               false);
    }
    return b.Build("Garbage Spot");
}

}  // namespace content
