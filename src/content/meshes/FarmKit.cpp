// The farm: a blue-roofed farmhouse, a small yellow barn and wide fields of crop rows.
// Landmark: a prize pumpkin.
#include <cmath>

#include "content/meshes/HomeMeshes.h"
#include "content/meshes/KitAuthor.h"
#include "content/meshes/Palette.h"

namespace content::kits {

namespace p = palette;
using parts::FenceStyle;

namespace {

constexpr Color kBarnYellow = Color::Hex(0xF2B53A);

// A field of crop rows: tilled soil with rows of the given crop running along x.
engine::Mesh CropField(float width, float depth, int rows, Color crop, Color tip, float height,
                       std::uint32_t seed) {
    // The seed comes from the caller, so the two fields of the farm differ in their plants.
    MeshBuilder b(seed);
    b.Box({width + 0.6f, 0.2f, depth + 0.6f}, p::kGrassSide);
    // The soil ends at a height of 0.4, where the ridges start; the grass slab below shows as a
    // border 0.3 wide.
    b.Box({width, 0.35f, depth}, p::kSoil, {{0, 0.05f, 0}});
    // The rows share the depth evenly and sit in the middle of their strips: a depth of 6 with 4
    // rows gives a step of 1.5 and rows at -2.25, -0.75, 0.75 and 2.25.
    float step = depth / static_cast<float>(rows);
    for (int r = 0; r < rows; ++r) {
        float z = -depth / 2 + step * (static_cast<float>(r) + 0.5f);
        b.Box({width - 0.5f, 0.2f, step * 0.6f}, Shade(p::kSoil, 1.15f), {{0, 0.4f, z}});
        // Plants stand 0.9 apart, starting 0.6 in from one end and stopping before 0.3 from the
        // other. A width of 13 gives 14 plants in a row, a width of 5 gives 5.
        for (float x = -width / 2 + 0.6f; x < width / 2 - 0.3f; x += 0.9f) {
            float h = height * b.Random(0.85f, 1.1f);
            // The foot is at 0.55, slightly inside the ridge that ends at 0.6, so no gap shows.
            // Thickness follows the row step, so fewer rows on the same depth also mean fatter
            // plants.
            b.Frustum(step * 0.28f, step * 0.12f, h, 4, crop, tip, {{x, 0.55f, z}}, b.Random(0, 90));
            // Set on the end of the stalk, the tip adds about a third: a stalk of 1.2 becomes a
            // plant of 1.62.
            b.Cone(step * 0.2f, h * 0.35f, 4, tip, {{x, 0.55f + h, z}, {0, b.Random(0, 90), 0}});
        }
    }
    return b.Build("Field");
}

engine::Mesh PumpkinPatch() {
    MeshBuilder b(503);
    b.Box({5.6f, 0.2f, 4.6f}, p::kGrassSide);
    b.Box({5.0f, 0.35f, 4.0f}, p::kSoil, {{0, 0.05f, 0}});
    for (int i = 0; i < 6; ++i) {
        // Six pumpkins in two rows of three: i % 3 picks x from -1.7, 0 and 1.7, and the first
        // three go to the front row at z = -0.9.
        float x = -1.7f + static_cast<float>(i % 3) * 1.7f, z = i < 3 ? -0.9f : 0.9f;
        float r = b.Random(0.55f, 0.75f);
        // The centre is only 0.7 r above the soil while the flattened ball reaches 0.8 r down, so
        // the pumpkin sinks in a little. With r = 0.6 it tops out at 1.3 and the stem starts at
        // 1.18, inside it.
        b.Ball(r, p::kPumpkin, {{x, 0.4f + r * 0.7f, z}, {}, {1.15f, 0.8f, 1.15f}}, true);
        b.Box({0.15f, 0.4f, 0.15f}, p::kLeafDark, {{x, 0.4f + r * 1.3f, z}});
        b.Ball(0.35f, p::kLeaf, {{x + 0.5f, 0.45f, z + 0.4f}, {}, {1, 0.4f, 1}}, false);
    }
    return b.Build("Pumpkin Patch");
}

engine::Mesh Haystack() {
    MeshBuilder b(505);
    b.Frustum(2.2f, 1.6f, 1.8f, 9, p::kHay, p::kHay);
    // Centred on the top of the stack and slightly wider than it, so the upper half closes it as a
    // rounded cap.
    b.Ball(1.65f, Shade(p::kHay, 1.06f), {{0, 1.8f, 0}, {}, {1, 0.9f, 1}}, false, 0.05f);
    // The handle leans from the ground against the stack; the metal bar below is placed by hand at
    // its upper end and must follow if that end moves.
    b.Beam({0.9f, 0, -1.6f}, {0.4f, 3.2f, -0.9f}, 0.12f, 0.12f, p::kWoodLight);
    b.Box({0.5f, 0.12f, 0.12f}, p::kMetal, {{0.4f, 3.15f, -0.95f}});
    return b.Build("Haystack");
}

engine::Mesh Wheelbarrow() {
    MeshBuilder b(507);
    b.Frustum(0.9f, 1.3f, 0.8f, 4, p::kRoofRed, Shade(p::kRoofRed, 0.8f), {{0, 0.7f, 0}, {}, {1.3f, 1, 0.9f}},
              45);
    // Laid on its side with its axis along z. The centre height equals the radius, 0.45, so the
    // wheel touches the ground, and starting at -0.1 centres its 0.2 thickness.
    b.Prism(0.45f, 0.2f, 8, p::kIron, {{1.6f, 0.45f, -0.1f}, {90, 0, 0}});
    for (float z : {-0.6f, 0.6f}) {
        // The two shafts run together towards the wheel: 0.36 from the middle at the axle and 0.6
        // at the grips.
        b.Beam({1.6f, 0.5f, z * 0.6f}, {-2.2f, 1.2f, z}, 0.15f, 0.15f, p::kWood);
        b.Box({0.15f, 0.7f, 0.15f}, p::kWood, {{-1.0f, 0, z}});
    }
    b.Ball(0.45f, p::kPumpkin, {{0, 1.5f, 0}}, true);
    return b.Build("Wheelbarrow");
}

engine::Mesh Sunflowers(int count) {
    MeshBuilder b(509);
    for (int i = 0; i < count; ++i) {
        // Centres the row on the origin for odd and even counts alike: five flowers stand at -2.6,
        // -1.3, 0, 1.3 and 2.6.
        float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * 1.3f;
        float h = b.Random(2.4f, 3.0f);
        b.Box({0.14f, h, 0.14f}, p::kLeafDark, {{x, 0, 0}});
        b.Ball(0.35f, p::kLeaf, {{x + 0.25f, h * 0.5f, 0}, {}, {1, 0.4f, 0.7f}}, false);
        b.Prism(0.55f, 0.15f, 8, p::kGold, {{x, h, -0.1f}, {80, 0, 0}});
        // Starts 0.05 further forward than the petals, so the dark centre is visible in front of
        // them.
        b.Prism(0.25f, 0.2f, 8, p::kWoodDark, {{x, h, -0.15f}, {80, 0, 0}});
    }
    return b.Build("Sunflowers");
}

engine::Mesh Well() {
    MeshBuilder b(511);
    b.Prism(1.4f, 1.3f, 10, p::kStone, {});
    b.Prism(1.1f, 0.05f, 10, Color::Hex(0x3A7FB5), {{0, 1.2f, 0}});
    // The posts run from 1.0, inside the stone, to 4.0, inside the roof that starts at 3.8, so
    // neither joint shows a gap.
    for (float x : {-1.2f, 1.2f}) b.Box({0.25f, 3.0f, 0.25f}, p::kWood, {{x, 1.0f, 0}});
    b.GableRoof(3.0f, 2.2f, 1.0f, 0.3f, p::kRoofRed, p::kWood, {{0, 3.8f, 0}});
    b.Box({2.4f, 0.2f, 0.2f}, p::kWoodDark, {{0, 3.2f, 0}});
    b.Box({0.6f, 0.6f, 0.6f}, p::kWood, {{0, 2.1f, 0}});
    return b.Build("Well");
}

// A prize pumpkin on a hay bale stage, its blue rosette pinned on the front.
engine::Mesh GiantPumpkin() {
    MeshBuilder b(513);
    b.Box({6.4f, 0.8f, 6.0f}, Shade(p::kHay, 0.85f), p::kHay);
    // The top of the hay stage; the heights of the pumpkin, stem, leaf and rosette are counted
    // from it.
    const float y = 0.8f;
    b.Ball(2.5f, p::kPumpkin, {{0, y + 2.1f, 0}, {}, {1.05f, 0.85f, 1.05f}});
    for (int i = 0; i < 8; ++i) {
        // Eight ribs, 45 degrees apart, in alternating shades so that the grooves between them
        // read.
        float a = 45.f * static_cast<float>(i) * engine::Deg2Rad;
        Color rib = i % 2 ? p::kPumpkin : Shade(p::kPumpkin, 0.9f);
        // The turn is the negative of the angle, which keeps a rib's own x axis pointing outwards.
        // The third one, at 90 degrees, sits at z = 1.5 and is turned by -90.
        b.Ball(1.5f, rib,
               {{std::cos(a) * 1.5f, y + 2.05f, std::sin(a) * 1.5f},
                {0, -45.f * static_cast<float>(i), 0},
                {1.0f, 1.35f, 0.9f}});
    }
    b.Frustum(0.45f, 0.3f, 1.3f, 6, p::kLeafDark, p::kLeaf, {{0.1f, y + 3.9f, 0}, {0, 0, -12}});
    b.Ball(1.0f, p::kLeaf, {{-1.3f, y + 4.0f, 0.6f}, {0, 30, 0}, {1.4f, 0.25f, 0.9f}}, false);
    // The rosette: a blue disc with two tails.
    b.Push({{0.6f, y + 2.0f, -3.0f}, {-90, 0, 0}});
    b.Frustum(0.9f, 0.9f, 0.15f, 10, p::kRoofBlue, p::kRoofBlue);
    // Thicker than the blue disc by 0.05, so the gold centre stands out in front of it.
    b.Frustum(0.5f, 0.5f, 0.2f, 10, p::kGold, p::kGold);
    // The tails below are given in the mesh's own coordinates, so the rosette's tilted frame has
    // to be closed first.
    b.Pop();
    // The sign mirrors both the offset and the tilt: the tails sit at x = 0.3 and 0.9, leaning by
    // -12 and 12 degrees.
    for (float side : {-1.f, 1.f})
        b.Box({0.35f, 1.2f, 0.1f}, p::kRoofBlue, {{0.6f + side * 0.3f, y + 0.7f, -3.0f}, {0, 0, side * 12}});
    return b.Build("Giant Pumpkin");
}

}  // namespace

HouseKit Farm() {
    KitAuthor kit(HouseKind::Farm, "Farm");
    parts::CottageStyle style;
    style.width = 8;
    style.depth = 6;
    style.wallHeight = 4.2f;
    style.roofHeight = 3.4f;
    style.wall = p::kWallWarm;
    style.roof = p::kRoofBlue;
    style.trim = p::kWhite;
    style.door = p::kDoor;
    style.chimney = true;
    parts::Cottage house = parts::BuildCottage(style, 37);
    // Used for the mesh, the window lights and the doorstep, so the farmhouse moves as a whole.
    const Vector3 houseAt{-5, 0, 6};

    parts::BarnStyle barnStyle;
    barnStyle.width = 6;
    barnStyle.depth = 5.5f;
    barnStyle.wallHeight = 4.0f;
    barnStyle.roofHeight = 3.0f;
    barnStyle.wall = kBarnYellow;
    barnStyle.roof = p::kRoofRed;
    barnStyle.trim = p::kWhite;
    parts::Cottage barn = parts::BuildBarn(barnStyle, 39);

    // Takes only the mesh out of house; the windows and the doorstep are read after this.
    kit.Add("Farmhouse", 0, std::move(house.mesh), houseAt);
    kit.WindowLights(0, house.windows, houseAt, 0);
    // The barn's mesh is all that is used here, so its windows stay unlit at night.
    kit.Add("Small Barn", 0, std::move(barn.mesh), {5.5f, 0, 6.5f});
    kit.Add("Field", 0, CropField(13, 6, 4, p::kCropGreen, p::kWheat, 1.2f, 515), {1.5f, 0, -3.5f});

    // Here the opening is the fourth entry, 3.5 wide, and the other three are closed.
    const float gaps[4] = {0, 0, 0, 3.5f};
    kit.FenceAround(1, {0.5f, 0, 1.5f}, 11, 9, FenceStyle::Picket, gaps);

    kit.Add("Pumpkin Patch", 2, PumpkinPatch(), {-7.5f, 0, -4.5f});
    kit.Add("Haystack", 2, Haystack(), {9, 0, 1});

    kit.Add("Wheelbarrow", 3, Wheelbarrow(), {-2.5f, 0, 1.5f}, -20);
    kit.Add("Sunflowers", 3, Sunflowers(5), {1, 0, 9.7f});

    // The same builder as the field in front, as a taller crop: three rows on a depth of 6 give a
    // step of 2, and the stalks average about 2.4.
    kit.Add("Corn Field", 4, CropField(5, 6, 3, p::kLeafDark, p::kLeafLight, 2.4f, 517), {9.5f, 0, -4});
    auto lantern = std::make_shared<engine::Mesh>(parts::LanternPost(3.0f));
    kit.Add("Porch Lantern", 4, lantern, {-1.5f, 0, 1.8f});
    // The post height of 3.0 is passed both to the post and to the light height and must match in
    // the two calls, as must x and z; the globe hangs 0.2 below that height.
    kit.Night("Porch Lantern Light", 4, std::make_shared<engine::Mesh>(parts::LampGlobe(0.42f)),
              {-1.5f, parts::LanternLightHeight(3.0f) - 0.2f, 1.8f}, 0, 6, 12);

    kit.Add("Well", 5, Well(), {1.5f, 0, 3});
    kit.Add("Flowers", 5, FlowersMesh(3, 519), {-9, 0, 1});

    kit.Add("Giant Pumpkin", kLandmarkStage, GiantPumpkin(), {14.5f, 0, -9.5f});

    // The farmer's own plots lie outside the fence.
    kit.Spot({-15.5f, 0, 0});
    kit.Spot({15.5f, 0, 0});
    kit.Spot({-6, 0, -13.5f});
    kit.Spot({6, 0, -13.5f});
    kit.Spot({12.5f, 0, 11});
    // The doorstep comes from the cottage in its own coordinates and is shifted by the farmhouse's
    // position.
    return kit.Finish(houseAt + house.doorstep, {0, 0, 1});
}

}  // namespace content::kits
