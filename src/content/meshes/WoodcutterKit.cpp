// The woodcutter's hut: a log cabin among pines with its piles of logs. Landmark: a giant axe
// in a giant stump.
#include "content/meshes/HomeMeshes.h"
#include "content/meshes/IslandMeshes.h"
#include "content/meshes/KitAuthor.h"
#include "content/meshes/Palette.h"

namespace content::kits {

namespace p = palette;
using parts::FenceStyle;

namespace {

// Sizes and offsets are multiplied by scale, but the place is used as given: at scale 3.2 the
// handle is 7.68 tall and the head starts 5.92 up it. The white edge is thicker than the stone
// head (0.2 against 0.16), so it shows on both faces. Push and Pop must stay paired, or pieces
// added later would inherit the axe's place.
void AddAxe(MeshBuilder& b, float scale, const Place& at) {
    b.Push(at);
    float s = scale;
    b.Box({0.22f * s, 2.4f * s, 0.22f * s}, p::kWoodLight);
    b.Box({1.1f * s, 0.65f * s, 0.16f * s}, p::kStone, {{0.45f * s, 1.85f * s, 0}});
    b.Box({0.16f * s, 0.75f * s, 0.2f * s}, p::kWhite, {{1.0f * s, 1.8f * s, 0}});
    b.Pop();
}

engine::Mesh ChoppingBlock() {
    MeshBuilder b(41);
    b.Frustum(0.95f, 0.8f, 1.0f, 8, p::kBark, p::kWoodLight);
    // The stump's top is at 1.0, so an axe placed at 0.7 has the foot of its handle sunk in the
    // wood.
    AddAxe(b, 1, {{0.1f, 0.7f, 0}, {0, 20, -25}});
    parts::AddLog(b, 1.6f, 0.35f, {{1.4f, 0.35f, 0.6f}, {0, 30, 0}});
    return b.Build("Chopping Block");
}

engine::Mesh Sawhorse() {
    MeshBuilder b(43);
    for (float x : {-1.2f, 1.2f})
        for (float tilt : {-18.f, 18.f}) b.Box({0.22f, 1.6f, 0.22f}, p::kWoodDark, {{x, 0, 0}, {tilt, 0, 0}});
    b.Box({3.0f, 0.25f, 0.35f}, p::kWood, {{0, 1.35f, 0}});
    // A log is placed by its axis: the beam's top at 1.35 + 0.25, plus the radius of 0.45, gives
    // 2.05, so it rests on the beam.
    parts::AddLog(b, 3.6f, 0.45f, {{0.2f, 2.05f, 0}});
    return b.Build("Sawhorse");
}

engine::Mesh WoodShed() {
    MeshBuilder b(47);
    const float w = 5, d = 3.5f;
    for (float x : {-w / 2, w / 2}) {
        b.Box({0.35f, 3.4f, 0.35f}, p::kWoodDark, {{x, 0, d / 2}});
        b.Box({0.35f, 2.6f, 0.35f}, p::kWoodDark, {{x, 0, -d / 2}});
    }
    // The back posts are 0.8 taller than the front ones over a depth of 3.5, a slope of about 13
    // degrees, which the roof's 12 follows. Change them together.
    b.Box({w + 1.0f, 0.3f, d + 1.2f}, p::kRoofOrange, {{0, 2.8f, 0}, {-12, 0, 0}});
    b.Box({w, 0.3f, d}, p::kWoodDark);
    // Rows of 4, 3 and 2 logs. Each row shifts by 0.39, half the 0.78 spacing, so a log lies in
    // the dip between two below it: the first of row 1 is at x -1.41, midway between -1.8 and
    // -1.02. The lowest axis, 0.68, is the floor's 0.3 plus the radius.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 4 - row; ++i)
            parts::AddLog(b, d * 0.9f, 0.38f,
                          {{-w / 2 + 0.7f + static_cast<float>(i) * 0.78f + static_cast<float>(row) * 0.39f,
                            0.68f + static_cast<float>(row) * 0.66f, 0},
                           {0, 90, 0}});
    parts::AddLog(b, d * 0.9f, 0.38f, {{w / 2 - 0.9f, 0.68f, 0}, {0, 90, 0}});
    return b.Build("Wood Shed");
}

engine::Mesh Chimney() {
    MeshBuilder b(53);
    b.Box({1.3f, 3.2f, 1.3f}, p::kStoneDark, p::kIron);
    b.Box({1.6f, 0.35f, 1.6f}, p::kStone, {{0, 3.2f, 0}});
    return b.Build("Chimney");
}

engine::Mesh GiantAxe() {
    MeshBuilder b(59);
    b.Frustum(3.0f, 2.6f, 2.4f, 10, p::kBark, p::kWoodLight);
    b.Ring(2.0f, 1.5f, 0.05f, 10, p::kWood, {{0, 2.4f, 0}});
    b.Prism(0.6f, 0.05f, 8, p::kWood, {{0, 2.4f, 0}});
    for (int i = 0; i < 5; ++i)
        b.Box({0.7f, 0.6f, 1.6f}, p::kBark, {{0, 0, 0}, {-20, 72.f * static_cast<float>(i), 0}, {1, 1, 1}});
    AddAxe(b, 3.2f, {{-0.4f, 1.7f, 0}, {0, 0, -18}});
    return b.Build("Giant Axe");
}

}  // namespace

// The number after each piece's name is its stage: 0 for the base, then one more for every ten
// levels, with the landmark on a constant of its own. Positions are in the kit's frame, where -z
// is towards the viewer.
HouseKit Woodcutter() {
    KitAuthor kit(HouseKind::Wood, "Woodcutter");
    parts::CottageStyle style;
    style.width = 9;
    style.depth = 7;
    style.wallHeight = 4.2f;
    style.roofHeight = 3.6f;
    style.roof = p::kRoofOrange;
    style.trim = p::kWoodDark;
    style.door = p::kDoor;
    style.logWalls = true;
    parts::Cottage hut = parts::BuildCottage(style, 7);
    const Vector3 hutAt{0, 0, 3};

    // Base.
    kit.Add("Hut", 0, std::move(hut.mesh), hutAt);
    // Only hut.mesh has been moved from, so hut.windows and hut.doorstep can still be read. Both
    // need hutAt to bring them from the hut to the kit.
    kit.WindowLights(0, hut.windows, hutAt, 0);
    kit.Add("Chopping Block", 0, ChoppingBlock(), {-5.5f, 0, -3.5f}, 20);
    kit.Add("Log Pile", 0, parts::LogPile(3, 61), {6.5f, 0, -1.5f}, 90);

    // Level 10: the yard's picket fence drops in.
    const float gaps[4] = {4.5f, 0, 0, 0};
    kit.FenceAround(1, {0, 0, 1.5f}, 11, 9, FenceStyle::Picket, gaps);

    // Level 20: more wood.
    kit.Add("Log Pile 2", 2, parts::LogPile(4, 67), {7.5f, 0, 6.5f}, 90);
    kit.Add("Sawhorse", 2, Sawhorse(), {-6.5f, 0, -5.5f}, -10);

    // Level 30: a shed full of split logs.
    kit.Add("Wood Shed", 3, WoodShed(), {-7.5f, 0, 7}, 0);

    // Level 40: a chimney, a bench by the door and lanterns at the gate.
    kit.Add("Chimney", 4, Chimney(), hutAt + Vector3{2.6f, 5.7f, -1.0f});
    kit.Add("Bench", 4, BenchMesh(), {3.8f, 0, -1.6f});
    // Both lanterns share one post mesh and one globe mesh. The 3.2 must match the height given to
    // LanternLightHeight below, or the globe leaves its post.
    auto lantern = std::make_shared<engine::Mesh>(parts::LanternPost(3.2f));
    auto globe = std::make_shared<engine::Mesh>(parts::LampGlobe(0.42f));
    for (float x : {-1.f, 1.f}) {
        Vector3 at{x * 3.0f, 0, -7.9f};
        kit.Add(x < 0 ? "Lantern Left" : "Lantern Right", 4, lantern, at);
        kit.Night(x < 0 ? "Lantern Light Left" : "Lantern Light Right", 4, globe,
                  at + Vector3{0, parts::LanternLightHeight(3.2f) - 0.2f, 0}, 0, 6, 12);
    }

    // Level 50: flags and flowers.
    kit.Add("Flag", 5, parts::Flag(p::kRoofOrange, 6.5f), {-10, 0, 10});
    kit.Add("Flowers Left", 5, FlowersMesh(3, 71), {-3.2f, 0, -1.4f});
    kit.Add("Flowers Right", 5, FlowersMesh(3, 73), {8.5f, 0, -5.5f});

    kit.Add("Giant Axe", kLandmarkStage, GiantAxe(), {-13, 0, -8}, 25);

    // The sawmill, which SpecialItems.cpp puts at (9.5, 0, -13.5) in this same frame, has to stay
    // clear of these spots, so check it when moving one.
    kit.Spot({-15, 0, 1});
    kit.Spot({15, 0, 0});
    kit.Spot({-13, 0, 11});
    kit.Spot({12.5f, 0, 11});
    kit.Spot({0, 0, 14.5f});
    return kit.Finish(hutAt + hut.doorstep, {0, 0, 2});
}

}  // namespace content::kits
