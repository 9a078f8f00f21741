// The fishery: a white hut with a teal roof, a jetty out over the water and a boat moored at
// it. Landmark: a giant leaping fish.
#include <cmath>

#include "content/meshes/IslandMeshes.h"
#include "content/meshes/KitAuthor.h"
#include "content/meshes/Palette.h"
#include "content/meshes/WorkSpotMeshes.h"

namespace content::kits {

namespace p = palette;
using parts::FenceStyle;

namespace {

// The kits are grown by KitAuthor::kScale; the water must still land at the sea's height.
constexpr float kWater = kSeaLevel / KitAuthor::kScale;
// The planks start at local x = 0 and run towards +x. Fishery() places the jetty at x = 8.5, so
// its far end is at 32.5 in the kit. The boats, buoys and fishing spots are placed by hand to suit
// this, so a new length means moving them too.
constexpr float kJettyLength = 24, kJettyWidth = 4;

engine::Mesh Jetty() {
    MeshBuilder b(301);
    const float deck = 0.2f;
    // Planks are 0.75 wide and 0.9 apart, which leaves gaps of 0.15. Each box stands on its base,
    // so deck - 0.25 puts the plank tops exactly at deck. The head platform below starts 0.01
    // higher, which keeps its top from lying in the same plane as the planks and flickering.
    for (float x = 0.4f; x < kJettyLength; x += 0.9f)
        b.Box({0.75f, 0.25f, kJettyWidth + b.Random(-0.15f, 0.15f)},
              b.Random(0, 1) < 0.3f ? p::kWood : p::kWoodLight, {{x, deck - 0.25f, 0}});
    // The head of the jetty widens into a little platform.
    b.Box({4.5f, 0.25f, kJettyWidth + 4}, p::kWoodLight, {{kJettyLength - 2.25f, deck - 0.24f, 0}});
    for (float z : {-1.f, 1.f})
        b.Box({kJettyLength, 0.35f, 0.3f}, p::kWoodDark,
              {{kJettyLength / 2, deck - 0.6f, z * (kJettyWidth / 2 - 0.2f)}});
    // Posts down into the water (foam rings them) with bollards at the head.
    for (float x = 3; x <= kJettyLength; x += 5)
        for (float z : {-1.f, 1.f}) {
            // Posts stand at x = 3, 8, 13, 18 and 23. Only the last pair passes 20, so only that
            // pair moves out to z = 3.8, just inside the platform's half width of 4, and gets
            // bollards.
            float zz = x > kJettyLength - 4 ? z * (kJettyWidth / 2 + 1.8f) : z * (kJettyWidth / 2);
            b.Prism(0.35f, 5.5f, 6, p::kWoodDark, {{x, deck - 5.3f, zz}});
            if (x > kJettyLength - 4) b.Prism(0.45f, 0.6f, 6, p::kWoodDark, {{x, deck, zz}});
        }
    return b.Build("Jetty");
}

// One routine draws both boats: with a cabin it is the full-size boat with a mast, without one the
// smaller rowboat with a thwart and an oar. The origin is near the waterline, as the hull's
// outline reaches 0.45 below it, so the boat is meant to be placed at the water's height and not
// on the ground.
engine::Mesh Boat(Color hull, bool cabin) {
    MeshBuilder b(cabin ? 303u : 305u);
    std::vector<Vector2> side = {{-2.6f, 0.7f}, {-2.2f, -0.45f}, {2.0f, -0.45f}, {3.0f, 1.0f}};
    float beam = cabin ? 2.6f : 1.9f;
    float s = cabin ? 1.f : 0.75f;
    // Only length and height shrink for the rowboat. Its width already comes from beam, so scaling
    // z as well would narrow it twice.
    b.Push({{0, 0, 0}, {}, {s, s, 1}});
    b.Extrude(side, {0.2f, 0.2f}, beam, hull, Shade(hull, 0.85f));
    b.Box({5.4f, 0.22f, beam + 0.1f}, p::kBoatWhite, {{0.1f, 0.45f, 0}});
    b.Box({4.6f, 0.15f, beam - 0.5f}, p::kWoodLight, {{0.1f, 0.7f, 0}});
    if (cabin) {
        b.Box({1.8f, 1.5f, 1.8f}, p::kBoatWhite, p::kRoofRed, {{-1.0f, 0.75f, 0}});
        b.Box({2.1f, 0.2f, 2.1f}, p::kRoofRed, {{-1.0f, 2.25f, 0}});
        b.Box({0.9f, 0.6f, 0.1f}, p::kWindow, {{-1.0f, 1.45f, -0.92f}});
        b.Prism(0.09f, 3.2f, 5, p::kWoodDark, {{1.2f, 0.75f, 0}});
        b.Box({0.1f, 1.6f, 1.3f}, p::kBoatWhite, {{1.2f, 2.2f, 0.1f}, {0, 0, -8}});
    } else {
        b.Box({0.4f, 0.2f, beam - 0.3f}, p::kWood, {{0.6f, 0.75f, 0}});
        // The oar runs from z = 0.6 inside the hull to 1.6, past the side at about 0.95, so it
        // rests across the edge.
        b.Beam({0.2f, 0.9f, 0.6f}, {2.2f, 1.1f, 1.6f}, 0.12f, 0.12f, p::kWoodLight);
    }
    b.Pop();
    return b.Build(cabin ? "Boat" : "Rowboat");
}

engine::Mesh Barrels() {
    MeshBuilder b(307);
    engine::Mesh barrel = parts::Barrel(p::kIron);
    b.Add(barrel, {{-0.9f, 0, 0}});
    b.Add(barrel, {{1.0f, 0, 0.3f}, {0, 30, 0}});
    b.Add(barrel, {{0, 0, 1.6f}, {0, 60, 0}});
    // The fourth barrel is pitched by 90 degrees and so lies on its side.
    b.Add(barrel, {{0.2f, 0, -1.8f}, {90, 0, 15}});
    return b.Build("Barrels");
}

engine::Mesh FishRack() {
    MeshBuilder b(309);
    for (float x : {-2.f, 2.f}) {
        b.Beam({x, 0, -0.9f}, {x, 3.2f, 0}, 0.25f, 0.25f, p::kWoodDark);
        b.Beam({x, 0, 0.9f}, {x, 3.2f, 0}, 0.25f, 0.25f, p::kWoodDark);
    }
    b.Beam({-2.3f, 3.1f, 0}, {2.3f, 3.1f, 0}, 0.2f, 0.2f, p::kWood);
    engine::Mesh fish = FishMesh();
    // The fish hang at x = -1.4, -0.45, 0.5 and 1.45, rolled upright by a quarter turn, with every
    // second one turned the other way.
    for (int i = 0; i < 4; ++i) {
        float x = -1.4f + static_cast<float>(i) * 0.95f;
        b.Beam({x, 3.1f, 0}, {x, 2.6f, 0}, 0.05f, 0.05f, p::kRope);
        b.Add(fish, {{x, 1.7f, 0}, {0, 0, i % 2 ? 90.f : -90.f}, {0.8f, 0.8f, 0.8f}});
    }
    return b.Build("Fish Rack");
}

engine::Mesh Crates() {
    MeshBuilder b(311);
    engine::Mesh crate = parts::Crate(1.5f);
    b.Add(crate, {{-0.8f, 0, 0}});
    b.Add(crate, {{0.8f, 0, 0.2f}, {0, 12, 0}});
    // The height 1.5 is the size given to parts::Crate, so this crate rests on the two below.
    // Change both numbers together.
    b.Add(crate, {{0, 1.5f, 0.1f}, {0, -8, 0}});
    return b.Build("Crates");
}

engine::Mesh NetPoles() {
    MeshBuilder b(313);
    const Color net = Color::Hex(0x2E6F7A);
    for (float x : {-2.5f, 2.5f}) b.Prism(0.2f, 3.4f, 6, p::kWoodDark, {{x, 0, 0}});
    b.Box({5.0f, 2.2f, 0.06f}, net, {{0, 1.0f, 0}});
    // The ropes are 0.12 deep against the net's 0.06, so they stand out on both faces. The bound
    // of 2.1 leaves slack for rounding in the repeated additions; a bound of 2.0 could lose or
    // keep the last rope by chance.
    for (float x = -2.0f; x < 2.1f; x += 0.8f) b.Box({0.08f, 2.2f, 0.12f}, p::kRope, {{x, 1.0f, 0}});
    for (float y = 1.3f; y < 3.2f; y += 0.6f) b.Box({5.0f, 0.08f, 0.12f}, p::kRope, {{0, y, 0}});
    for (float x : {-1.2f, 1.3f}) b.Ball(0.25f, p::kRoofOrange, {{x, 3.2f, -0.1f}}, false);
    return b.Build("Net");
}

engine::Mesh Buoys() {
    MeshBuilder b(315);
    const Vector3 at[] = {{0, 0, 0}, {3.5f, 0, 2.0f}, {6.5f, 0, -1.0f}};
    int i = 0;
    for (Vector3 v : at) {
        // The body starts 0.3 below the origin and the cone sits on it at 0.15, so a buoy placed
        // at the water's height floats partly sunk.
        b.Frustum(0.6f, 0.6f, 0.45f, 8, i % 2 ? p::kWhite : p::kRoofRed, p::kWhite,
                  {v + Vector3{0, -0.3f, 0}});
        b.Cone(0.6f, 0.9f, 8, i % 2 ? p::kRoofRed : p::kWhite, {v + Vector3{0, 0.15f, 0}});
        ++i;
    }
    return b.Build("Buoys");
}

engine::Mesh LifeRing() {
    MeshBuilder b(317);
    b.Prism(0.22f, 3.0f, 6, p::kWood);
    b.Push({{0, 2.1f, -0.3f}, {90, 0, 0}});
    b.Ring(0.9f, 0.5f, 0.35f, 12, p::kRoofRed);
    // The white bands sit at 45, 135, 225 and 315 degrees on radius 0.7, midway between the ring's
    // 0.5 and 0.9, and each is turned to lie along its radius. They are 0.38 thick against the
    // ring's 0.35, and the offset of -0.015 shares the extra 0.03 between both faces.
    for (int i = 0; i < 4; ++i)
        b.Box({0.45f, 0.38f, 0.44f}, p::kWhite,
              {{std::cos(1.5708f * i + 0.785f) * 0.7f, -0.015f, std::sin(1.5708f * i + 0.785f) * 0.7f},
               {0, -90.f * i - 45.f, 0}});
    b.Pop();
    return b.Build("Life Ring");
}

engine::Mesh Anchor() {
    MeshBuilder b(319);
    b.Box({1.4f, 0.3f, 1.4f}, p::kStoneDark);
    b.Box({0.35f, 3.2f, 0.35f}, p::kIron, {{0, 0.3f, 0}});
    b.Box({1.8f, 0.3f, 0.35f}, p::kIron, {{0, 2.8f, 0}});
    b.Ring(0.45f, 0.25f, 0.3f, 8, p::kIron, {{0, 3.5f, 0.15f}, {90, 0, 0}});
    for (float side : {-1.f, 1.f}) {
        b.Beam({0, 0.5f, 0}, {side * 1.2f, 1.2f, 0}, 0.3f, 0.35f, p::kIron);
        b.Cone(0.35f, 0.6f, 4, p::kIron, {{side * 1.2f, 1.1f, 0}, {0, 0, -side * 20}});
    }
    return b.Build("Anchor");
}

// A big blue fish leaping out of a splash on a stone plinth.
engine::Mesh GiantFish() {
    MeshBuilder b(321);
    b.Frustum(3.0f, 2.8f, 1.0f, 10, p::kStoneDark, p::kStone);
    b.Frustum(2.5f, 2.0f, 0.5f, 10, Shade(p::kFish, 1.2f), p::kWhite, {{0, 1.0f, 0}});
    for (int i = 0; i < 6; ++i) {
        float a = 60.f * static_cast<float>(i) * engine::Deg2Rad;
        b.Ball(0.5f, p::kWhite, {{std::cos(a) * 1.8f, 1.6f, std::sin(a) * 1.8f}}, false, 0.2f);
    }
    // The column of water rises from 1.4 to 4.0 and ends inside the body, whose centre is at 4.4,
    // so no gap shows under the fish.
    b.Prism(0.35f, 2.6f, 6, p::kWhite, {{-0.6f, 1.4f, 0}});
    // From here to Pop the fish is drawn level in its own frame, head towards +x, and tipped by 32
    // degrees as a whole.
    b.Push({{0, 4.4f, 0}, {0, 0, 32}});
    b.Ball(1.0f, p::kFish, {{}, {}, {3.0f, 1.5f, 1.1f}});
    b.Ball(0.9f, p::kWhite, {{0.3f, -0.55f, 0}, {}, {2.4f, 0.8f, 0.9f}});
    // The tail, two fins spread at the back, and one on the back.
    for (float side : {-1.f, 1.f})
        b.Box({0.5f, 2.2f, 0.35f}, p::kRoofBlue, {{-3.0f, -0.2f, 0}, {0, 0, 90 + side * 35}});
    b.Box({1.8f, 1.0f, 0.25f}, p::kRoofBlue, {{-0.2f, 1.2f, 0}, {0, 0, -15}});
    for (float side : {-1.f, 1.f})
        b.Box({1.0f, 0.2f, 0.8f}, p::kRoofBlue, {{0.6f, -0.6f, side * 1.1f}, {side * 30, 0, 0}});
    // Eyes and a smile.
    for (float side : {-1.f, 1.f}) {
        b.Ball(0.38f, p::kWhite, {{2.0f, 0.35f, side * 0.8f}}, false);
        // The pupil's centre is about 0.27 from the eye's centre, so with its radius of 0.2 it
        // reaches 0.47, beyond the white's 0.38, and stays visible.
        b.Ball(0.2f, p::kCowBlack, {{2.15f, 0.38f, side * 1.02f}}, false);
    }
    b.Box({0.7f, 0.12f, 0.2f}, p::kRoofRed, {{2.6f, -0.35f, -0.85f}, {0, 20, -15}});
    b.Pop();
    return b.Build("Giant Fish");
}

}  // namespace

// Assembles the kit in level order: hut, jetty and boat as the base, then the groups for stages 1
// to 5, then the landmark. Positions are in kit units before KitAuthor's scale, which is why
// floating pieces use kWater and not kSeaLevel.
HouseKit Fishery() {
    KitAuthor kit(HouseKind::Fish, "Fishery");
    parts::CottageStyle style;
    style.width = 8;
    style.depth = 6;
    style.wallHeight = 4;
    style.roofHeight = 3.2f;
    style.wall = p::kWall;
    style.roof = p::kRoofTeal;
    style.trim = p::kRoofBlue;
    style.door = p::kRoofBlue;
    parts::Cottage hut = parts::BuildCottage(style, 23);
    const Vector3 hutAt{-3, 0, 5};
    const float jettyZ = 1.5f;

    // Only the mesh is moved out of hut; its windows and doorstep are still read further down.
    kit.Add("Fish Hut", 0, std::move(hut.mesh), hutAt);
    kit.WindowLights(0, hut.windows, hutAt, 0);
    kit.Add("Jetty", 0, Jetty(), {8.5f, 0, jettyZ});
    kit.Add("Boat", 0, Boat(p::kBoatBlue, true), {29, kWater, jettyZ - 5.4f}, -8);

    const float gaps[4] = {4.5f, 5.5f, 0, 0};
    kit.FenceAround(1, {-1, 0, jettyZ}, 9.5f, 8.5f, FenceStyle::Rope, gaps);

    kit.Add("Barrels", 2, Barrels(), {4.5f, 0, -3.8f});
    kit.Add("Fish Rack", 2, FishRack(), {-6.5f, 0, -3.5f});

    kit.Add("Crates", 3, Crates(), {5, 0, 6.5f}, 10);
    kit.Add("Net", 3, NetPoles(), {-6, 0, 0.2f}, 0);

    kit.Add("Rowboat", 4, Boat(p::kRoofRed, false), {26, kWater, jettyZ + 5}, 172);
    kit.Add("Buoys", 4, Buoys(), {31, kWater, jettyZ + 7});

    kit.Add("Life Ring", 5, LifeRing(), {9, 0, jettyZ - 2.8f});
    kit.Add("Anchor", 5, Anchor(), {1, 0, -5});

    kit.Add("Giant Fish", kLandmarkStage, GiantFish(), {-12.5f, 0, 9.5f}, 20);

    // Fishing spots along the jetty, facing the water on either side.
    const float deck = 0.2f;
    // The height repeats the deck constant inside Jetty(), which is placed at y = 0, so the two
    // must change together.
    kit.Spot({13, deck, jettyZ - 1.6f}, 0);
    kit.Spot({17, deck, jettyZ + 1.6f}, 180);
    kit.Spot({21, deck, jettyZ - 1.6f}, 0);
    kit.Spot({25, deck, jettyZ + 3.4f}, 180);
    kit.Spot({30.5f, deck, jettyZ}, 90);
    // The doorstep is relative to the hut. Adding hutAt is enough because the hut stands unturned;
    // a yaw would have to turn the doorstep too.
    return kit.Finish(hutAt + hut.doorstep, {6, 0, 2});
}

}  // namespace content::kits
