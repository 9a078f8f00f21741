/*
 * Builds shared scenery out of simple solids. The functions that return a mesh each start a
 * MeshBuilder with a seed, add parts in local coordinates and finish with Build, so no state
 * passes between calls. Boxes grow upwards from their place, which is why a box centred on a point
 * is set half its height lower. The cottage and the barn also return window places and a doorstep
 * in the building's own coordinates, which the caller must shift to where the building stands.
 */
#include "content/meshes/Parts.h"

#include <algorithm>
#include <cmath>

#include "content/meshes/Palette.h"

namespace content::parts {

namespace p = palette;

// Push makes the log's place the frame for its three parts, and the Pop must match it or later
// parts land in that frame. The -90 roll turns a prism's upward axis to +x, so the trunk runs from
// -length/2 to +length/2.
void AddLog(MeshBuilder& b, float length, float radius, const Place& at) {
    b.Push(at);
    // A prism on its side, its cut ends lighter.
    b.Frustum(radius, radius, length, 7, p::kBark, p::kWoodLight, {{-length / 2, 0, 0}, {0, 0, -90}});
    b.Prism(radius * 0.7f, 0.02f, 7, p::kWoodLight, {{length / 2 + 0.01f, 0, 0}, {0, 0, -90}});
    b.Prism(radius * 0.7f, 0.02f, 7, p::kWoodLight, {{-length / 2 - 0.01f, 0, 0}, {0, 0, 90}});
    b.Pop();
}

namespace {

// Centred on the given point and facing -z before the yaw. Frame, pane and bars share one centre
// plane and grow deeper, 0.22, 0.3 and 0.36, so each shows in front of the last.
void AddWindow(MeshBuilder& b, Color trim, Vector3 centre, float yaw) {
    b.Push({centre, {0, yaw, 0}});
    b.Box({1.7f, 1.7f, 0.22f}, trim, {{0, -0.85f, 0}});
    b.Box({1.25f, 1.25f, 0.3f}, p::kWindow, {{0, -0.625f, 0}});
    b.Box({0.14f, 1.25f, 0.36f}, trim, {{0, -0.625f, 0}});
    b.Box({1.25f, 0.14f, 0.36f}, trim, {{0, -0.07f, 0}});
    // A little sill under it.
    b.Box({1.9f, 0.18f, 0.5f}, trim, {{0, -0.95f, -0.1f}});
    b.Pop();
}

void AddLogWalls(MeshBuilder& b, const CottageStyle& s, float base) {
    // BuildCottage repeats this radius as 0.42 to find the outer faces of log walls, so change
    // them together.
    const float r = 0.42f;
    b.Box({s.width - 0.4f, s.wallHeight, s.depth - 0.4f}, p::kWoodDark, {{0, base, 0}});
    // Rows rise by 0.798, so a wall of 4.5 gets 5 (4.5 / 0.798 = 5.6, cut down). The dark box
    // fills what the logs leave open.
    int rows = static_cast<int>(s.wallHeight / (2 * r * 0.95f));
    for (int i = 0; i < rows; ++i) {
        float y = base + r + static_cast<float>(i) * 2 * r * 0.95f;
        float shift = i % 2 ? 0.25f : 0.f;
        // Each log is 1 longer than its wall, so 0.5 sticks out at either end and clears the
        // crossing log's radius of 0.42.
        AddLog(b, s.width + 1.0f, r, {{0, y + shift * 0.2f, -s.depth / 2}});
        AddLog(b, s.width + 1.0f, r, {{0, y + shift * 0.2f, s.depth / 2}});
        // Half a radius higher than the front logs, so the rows are staggered where they cross at
        // the corners.
        AddLog(b, s.depth + 1.0f, r, {{-s.width / 2, y + r * 0.5f, 0}, {0, 90, 0}});
        AddLog(b, s.depth + 1.0f, r, {{s.width / 2, y + r * 0.5f, 0}, {0, 90, 0}});
    }
}

}  // namespace

// Stacks plinth, walls and roof, then sets the door and windows against the wall faces. Each
// window drawn is also recorded in the result, so the night lights match the panes.
Cottage BuildCottage(const CottageStyle& s, std::uint32_t seed) {
    MeshBuilder b(seed);
    Cottage out;
    const float plinth = 0.5f;
    b.Box({s.width + 0.7f, plinth, s.depth + 0.7f}, p::kStoneDark, p::kStone);
    if (s.logWalls) {
        AddLogWalls(b, s, plinth);
    } else {
        b.Box({s.width, s.wallHeight, s.depth}, s.wall, {{0, plinth, 0}});
        // Corner posts give the walls a crisp outline.
        for (float x : {-1.f, 1.f})
            for (float z : {-1.f, 1.f})
                b.Box({0.45f, s.wallHeight, 0.45f}, s.trim, {{x * s.width / 2, plinth, z * s.depth / 2}});
        b.Box({s.width + 0.2f, 0.35f, s.depth + 0.2f}, s.trim, {{0, plinth + s.wallHeight - 0.35f, 0}});
    }
    float roofBase = plinth + s.wallHeight;
    b.GableRoof(s.width, s.depth, s.roofHeight, 0.8f, s.roof, s.logWalls ? p::kWood : s.wall,
                {{0, roofBase, 0}});
    // Starting at the eaves and 1.2 taller than the roof, the chimney clears the ridge at any roof
    // height.
    if (s.chimney)
        b.Box({1.2f, s.roofHeight + 1.2f, 1.2f}, p::kStoneDark, p::kIron,
              {{s.width * 0.28f, roofBase, s.depth * 0.18f}});

    // The door on the front, with a frame and a step.
    float front = -s.depth / 2 - (s.logWalls ? 0.42f : 0.f);
    float dx = s.doorOffset;
    // Each piece reaches further out than the one behind it: the frame 0.2 past the wall, the door
    // 0.3, the knob 0.45.
    b.Box({2.3f, 3.3f, 0.3f}, s.trim, {{dx, plinth, front - 0.05f}});
    b.Box({1.8f, 3.0f, 0.4f}, s.door, {{dx, plinth, front - 0.1f}});
    b.Box({0.22f, 0.22f, 0.2f}, p::kGold, {{dx + 0.55f, plinth + 1.4f, front - 0.35f}});
    b.Box({2.6f, plinth, 1.1f}, p::kStone, {{dx, 0, front - 0.6f}});
    out.doorstep = {dx, 0, front - 2.5f};

    // Windows beside the door, and on the sides.
    float windowY = plinth + s.wallHeight * 0.62f;
    // Keeps window centres at least 2.6 from the door's. A front 9 wide with a central door gives
    // max(2.6, 2.7) = 2.7.
    float wx = std::max(std::fabs(dx) + 2.6f, s.width * 0.3f);
    for (float side : {-1.f, 1.f}) {
        float x = side * wx;
        // Skips a window whose centre is less than 1 from the corner. With a central door the
        // front must be about 7.2 wide to get its pair, since 2.6 + 1 = 3.6.
        if (std::fabs(x) + 1 > s.width / 2) continue;
        if (std::fabs(x - dx) < 2.2f) continue;
        Vector3 c{x, windowY, front - 0.12f};
        AddWindow(b, s.trim, c, 0);
        // The glow goes 0.2 further out: WindowGlow is 0.12 deep, so it spans 0.14 to 0.26 and
        // covers the bars, which end at 0.18.
        out.windows.push_back({c + Vector3{0, 0, -0.2f}, 0});
    }
    if (s.sideWindows) {
        float side = s.width / 2 + (s.logWalls ? 0.42f : 0.f) + 0.12f;
        // A single window, on the -x wall. The yaw of 90 turns its face from -z to -x, so the
        // glow's offset runs along -x too.
        Vector3 c{-side, windowY, 0};
        AddWindow(b, s.trim, c, 90);
        out.windows.push_back({c + Vector3{-0.2f, 0, 0}, 90});
    }
    out.mesh = b.Build("Cottage");
    return out;
}

Cottage BuildBarn(const BarnStyle& s, std::uint32_t seed) {
    MeshBuilder b(seed);
    Cottage out;
    const float plinth = 0.4f;
    b.Box({s.width + 0.6f, plinth, s.depth + 0.6f}, p::kStoneDark, p::kStone);
    b.Box({s.width, s.wallHeight, s.depth}, s.wall, {{0, plinth, 0}});
    for (float x : {-1.f, 1.f})
        for (float z : {-1.f, 1.f})
            b.Box({0.5f, s.wallHeight, 0.5f}, s.trim, {{x * s.width / 2, plinth, z * s.depth / 2}});
    float roofBase = plinth + s.wallHeight;
    // The roof's ridge runs front to back, so the gable with the doors faces the viewer.
    b.GableRoof(s.depth, s.width, s.roofHeight, 0.7f, s.roof, s.wall, {{0, roofBase, 0}, {0, 90, 0}});
    float front = -s.depth / 2;
    // Gable trim: two white boards under the roof's edge.
    float half = s.width / 2 + 0.7f;
    // The run from ridge to eaves includes the 0.7 overhang. A barn 10 wide with a roof of 4.5 has
    // a run of 5.7, so the boards tilt about 38 degrees and are 7.26 long.
    float slope = std::atan2(s.roofHeight, half) * engine::Rad2Deg;
    float len = std::sqrt(half * half + s.roofHeight * s.roofHeight);
    for (float side : {-1.f, 1.f})
        b.Box({len, 0.4f, 0.3f}, s.trim,
              {{side * half / 2, roofBase + s.roofHeight / 2 - 0.3f, front - 0.9f}, {0, 0, -side * slope}});
    // The crossed doors.
    float dw = s.width * 0.42f, dh = s.wallHeight * 0.62f;
    b.Box({dw + 0.5f, dh + 0.3f, 0.25f}, s.trim, {{0, plinth, front - 0.05f}});
    b.Box({dw, dh, 0.35f}, Shade(s.wall, 0.85f), {{0, plinth, front - 0.1f}});
    float z = front - 0.3f;
    b.Box({0.3f, dh, 0.42f}, s.trim, {{0, plinth, front - 0.12f}});
    for (float side : {-1.f, 1.f}) {
        // Each leaf gets its own X, from the centre post's edge at 0.15 to the door's outer edge.
        float inner = side * 0.15f, outer = side * dw / 2;
        b.Beam({inner, plinth + 0.1f, z}, {outer, plinth + dh - 0.2f, z}, 0.3f, 0.2f, s.trim);
        b.Beam({outer, plinth + 0.1f, z}, {inner, plinth + dh - 0.2f, z}, 0.3f, 0.2f, s.trim);
    }
    b.Box({dw + 0.5f, 0.3f, 0.45f}, s.trim, {{0, plinth + dh - 0.3f, front - 0.12f}});
    // The hay-loft hatch, lit at night.
    Vector3 loft{0, roofBase + 0.9f, front - 0.12f};
    b.Box({2.0f, 2.0f, 0.25f}, s.trim, {{loft.x, loft.y - 1.0f, loft.z}});
    b.Box({1.5f, 1.5f, 0.32f}, p::kWoodDark, {{loft.x, loft.y - 0.75f, loft.z}});
    out.windows.push_back({loft + Vector3{0, 0.05f, -0.25f}, 0});
    out.doorstep = {0, 0, front - 2.5f};
    out.mesh = b.Build("Barn");
    return out;
}

// Lowering the box by half its 1.3 height centres it on the origin, so a recorded window centre
// serves directly as its position. It is a little larger than the 1.25 pane, to cover its edges.
engine::Mesh WindowGlow() {
    MeshBuilder b(5);
    b.SetJitter(0);
    b.Box({1.3f, 1.3f, 0.12f}, p::kWindowLit, {{0, -0.65f, 0}});
    return b.Build("Window Light");
}

engine::Mesh FenceSegment(float length, FenceStyle style) {
    // The seed comes from the length, so runs of equal length and style come out identical: 4.5
    // gives seed 46.
    MeshBuilder b(static_cast<std::uint32_t>(length * 10) + 1);
    float half = length / 2;
    switch (style) {
        case FenceStyle::Picket: {
            // At least two pickets, however short the run. A length of 4.5 gives 6, spaced 0.75
            // apart with half a space at each end.
            int pickets = std::max(2, static_cast<int>(length / 0.7f));
            for (int i = 0; i < pickets; ++i) {
                float x = -half + (static_cast<float>(i) + 0.5f) * length / static_cast<float>(pickets);
                float h = 1.7f + b.Random(-0.1f, 0.1f);
                b.Box({0.42f, h, 0.16f}, p::kWoodLight, {{x, 0, 0}});
                b.Cone(0.3f, 0.3f, 4, p::kWoodLight, {{x, h, 0}, {0, 45, 0}, {1, 1, 0.4f}});
            }
            b.Box({length, 0.22f, 0.12f}, p::kWood, {{0, 0.5f, 0.14f}});
            b.Box({length, 0.22f, 0.12f}, p::kWood, {{0, 1.2f, 0.14f}});
            break;
        }
        case FenceStyle::Paddock:
            for (float x : {-half, half}) b.Box({0.35f, 1.9f, 0.35f}, p::kWhite, {{x, 0, 0}});
            b.Box({length, 0.28f, 0.14f}, p::kWhite, {{0, 0.7f, 0}});
            b.Box({length, 0.28f, 0.14f}, p::kWhite, {{0, 1.45f, 0}});
            // A cross brace, the classic farm fence.
            b.Box({length * 1.06f, 0.22f, 0.1f}, p::kWhite,
                  {{0, 0.65f, 0.1f}, {0, 0, std::atan2(0.85f, length) * engine::Rad2Deg}});
            break;
        case FenceStyle::Rope:
            for (float x : {-half, half}) {
                b.Prism(0.22f, 1.8f, 6, p::kWood, {{x, 0, 0}});
                b.Prism(0.3f, 0.12f, 6, p::kWoodDark, {{x, 1.8f, 0}});
            }
            b.Box({length, 0.14f, 0.14f}, p::kRope, {{0, 1.35f, 0}});
            b.Box({length, 0.14f, 0.14f}, p::kRope, {{0, 0.75f, 0}});
            break;
        case FenceStyle::Stone:
            // Here x is a stone's left edge, and the 0.1 margin keeps a tiny remainder from adding
            // another. A run of 4 gets stones centred at -1.45, -0.35, 0.75 and 1.85.
            for (float x = -half; x < half - 0.1f; x += 1.1f) {
                float s = b.Random(0.9f, 1.15f);
                b.Ball(0.6f * s, b.Random(0, 1) < 0.5f ? p::kStone : p::kStoneDark,
                       {{x + 0.55f, 0.3f, 0}, {}, {1, 0.8f, 0.9f}}, false, 0.12f);
            }
            break;
    }
    return b.Build("Fence");
}

engine::Mesh LogPile(int bottomRow, std::uint32_t seed) {
    MeshBuilder b(seed);
    const float r = 0.55f, length = 4.2f;
    for (int row = 0; row < bottomRow; ++row) {
        // One log fewer each row, so a bottom row of 3 makes 3 + 2 + 1 = 6. Centring shifts each
        // row by half a log into the grooves below, hence a rise of 1.7 radii instead of 2.
        int count = bottomRow - row;
        for (int i = 0; i < count; ++i) {
            float z = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * 2 * r;
            float jiggle = b.Random(-0.25f, 0.25f);
            AddLog(b, length + jiggle, r, {{jiggle, r + static_cast<float>(row) * r * 1.7f, z}});
        }
    }
    // Chocks keep the pile from rolling.
    for (float z : {-1.f, 1.f})
        b.Box({0.4f, 0.7f, 0.4f}, p::kWoodDark,
              {{length * 0.3f, 0, z * (static_cast<float>(bottomRow) * r + 0.2f)}});
    return b.Build("Log Pile");
}

engine::Mesh Barrel(Color hoops) {
    MeshBuilder b(11);
    b.Frustum(0.75f, 0.9f, 0.8f, 8, p::kWood, p::kWood);
    b.Frustum(0.9f, 0.75f, 0.8f, 8, p::kWood, p::kWoodLight, {{0, 0.8f, 0}});
    // The hoops are narrower than the barrel's 0.9 middle, so they must stay near the ends, where
    // the sides draw in and leave them showing.
    for (float y : {0.25f, 1.25f}) b.Prism(0.88f, 0.16f, 8, hoops, {{0, y, 0}});
    return b.Build("Barrel");
}

engine::Mesh Crate(float size) {
    MeshBuilder b(13);
    float s = size;
    b.Box({s, s, s}, p::kWoodLight);
    for (float z : {-1.f, 1.f}) {
        b.Box({s * 1.02f, s * 0.14f, 0.08f}, p::kWood, {{0, s * 0.1f, z * s / 2}});
        b.Box({s * 1.02f, s * 0.14f, 0.08f}, p::kWood, {{0, s * 0.76f, z * s / 2}});
        b.Box({s * 1.2f, s * 0.12f, 0.06f}, p::kWood, {{0, s * 0.45f, z * s / 2}, {0, 0, 40}});
    }
    return b.Build("Crate");
}

engine::Mesh HayBale() {
    MeshBuilder b(17);
    b.Frustum(1.1f, 1.1f, 2.2f, 9, p::kHay, Shade(p::kHay, 1.1f), {{-1.1f, 1.1f, 0}, {0, 0, -90}});
    for (float x : {-0.5f, 0.5f}) b.Prism(1.13f, 0.12f, 9, p::kWheatDark, {{x, 1.1f, 0}, {0, 0, -90}});
    return b.Build("Hay Bale");
}

engine::Mesh MilkCan() {
    MeshBuilder b(19);
    b.Prism(0.55f, 1.1f, 8, p::kStone);
    b.Frustum(0.55f, 0.3f, 0.35f, 8, p::kStone, p::kStone, {{0, 1.1f, 0}});
    b.Prism(0.33f, 0.25f, 8, p::kStoneDark, {{0, 1.45f, 0}});
    b.Prism(0.57f, 0.14f, 8, p::kRoofBlue, {{0, 0.7f, 0}});
    return b.Build("Milk Can");
}

engine::Mesh Flag(Color cloth, float height) {
    MeshBuilder b(23);
    b.Prism(0.14f, height, 6, p::kWhite);
    b.Ball(0.25f, p::kGold, {{0, height, 0}}, false);
    std::vector<Vector2> pennant = {{0, 0}, {2.4f, 0.55f}, {0, 1.1f}};
    // The second argument is the triangle's centroid (2.4 / 3 = 0.8, 1.65 / 3 = 0.55), so it must
    // move if the outline changes.
    b.Extrude(pennant, {0.8f, 0.55f}, 0.1f, cloth, Shade(cloth, 0.8f), {{0.1f, height - 1.4f, 0}});
    return b.Build("Flag");
}

float LanternLightHeight(float height) {
    // Falls within the glass of LanternPost, which runs from height - 0.75 to height - 0.2; change
    // the two together.
    return height - 0.35f;
}

engine::Mesh LanternPost(float height) {
    MeshBuilder b(29);
    b.Box({0.7f, 0.35f, 0.7f}, p::kIron);
    b.Prism(0.14f, height - 0.8f, 6, p::kIron);
    b.Box({0.65f, 0.1f, 0.65f}, p::kIron, {{0, height - 0.85f, 0}});
    b.Box({0.48f, 0.55f, 0.48f}, p::kLampGlow, {{0, height - 0.75f, 0}});
    b.Frustum(0.55f, 0.05f, 0.4f, 4, p::kIron, p::kIron, {{0, height - 0.2f, 0}}, 45);
    return b.Build("Lantern");
}

engine::Mesh LampGlobe(float radius) {
    MeshBuilder b(31);
    b.SetJitter(0);
    b.Ball(radius, p::kLampGlow, {}, false);
    return b.Build("Lamp Light");
}

}  // namespace content::parts
