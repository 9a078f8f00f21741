// The dairy: a red barn with white trim, a silo and a white paddock fence round the cows'
// pasture. Landmark: a giant bottle of milk.
#include <cmath>

#include "content/meshes/HomeMeshes.h"
#include "content/meshes/KitAuthor.h"
#include "content/meshes/Palette.h"

namespace content::kits {

namespace p = palette;
using parts::FenceStyle;

namespace {

engine::Mesh Silo(float height) {
    MeshBuilder b(401);
    b.Prism(2.3f, 0.5f, 12, p::kStoneDark);
    b.Prism(2.1f, height, 12, p::kWhite, {{0, 0.5f, 0}});
    // Bands every 2.5 up the wall, 0.07 proud of it so they show. A height of 9 gets three, at
    // 2.5, 5 and 7.5; a height of 7 gets two.
    for (float y = 2.5f; y < height; y += 2.5f) b.Prism(2.17f, 0.25f, 12, p::kStone, {{0, y, 0}});
    // The ball's centre lies at the top of the wall, so only its upper half shows as a dome,
    // flattened to three quarters of its height.
    b.Ball(2.15f, p::kRoofBlue, {{0, height + 0.5f, 0}, {}, {1, 0.75f, 1}}, true);
    b.Box({0.3f, height, 0.25f}, p::kIron, {{0, 0.5f, -2.2f}});
    return b.Build("Silo");
}

engine::Mesh MilkCans() {
    MeshBuilder b(403);
    engine::Mesh can = parts::MilkCan();
    b.Add(can, {{-0.7f, 0, 0}});
    b.Add(can, {{0.6f, 0, 0.3f}});
    b.Add(can, {{0, 0, 1.2f}});
    return b.Build("Milk Cans");
}

engine::Mesh HayBales() {
    MeshBuilder b(405);
    engine::Mesh bale = parts::HayBale();
    b.Add(bale, {{0, 0, 0}, {0, 90, 0}});
    b.Add(bale, {{2.5f, 0, 0.4f}, {0, 80, 0}});
    // The third bale rests on the other two: 2.0 up and about midway between them.
    b.Add(bale, {{1.2f, 2.0f, 0.2f}, {0, 95, 0}});
    return b.Build("Hay Bales");
}

engine::Mesh WaterTrough() {
    MeshBuilder b(407);
    b.Box({3.6f, 1.0f, 1.4f}, p::kWood);
    // The trough is a solid block, so the water is a thin slab whose top rises 0.05 above it.
    // Being 0.4 smaller in both directions, it leaves a wooden rim of 0.2 all round.
    b.Box({3.2f, 0.1f, 1.0f}, Color::Hex(0x6CC6E8), {{0, 0.95f, 0}});
    for (float x : {-1.4f, 1.4f}) b.Box({0.3f, 0.5f, 1.6f}, p::kWoodDark, {{x, 0, 0}});
    return b.Build("Water Trough");
}

engine::Mesh WeatherVane() {
    MeshBuilder b(409);
    b.Prism(0.1f, 2.2f, 5, p::kIron);
    b.Box({1.6f, 0.1f, 0.1f}, p::kIron, {{0, 1.5f, 0}});
    b.Box({0.1f, 0.1f, 1.6f}, p::kIron, {{0, 1.5f, 0}});
    b.Box({1.4f, 0.6f, 0.1f}, p::kGold, {{0.2f, 2.0f, 0}});
    // Tipped over so that it points along x, it becomes the arrow's head: it starts just past the
    // plate's end at 0.9 and sits at the plate's mid-height, 2.3.
    b.Cone(0.3f, 0.5f, 4, p::kGold, {{0.95f, 2.3f, 0}, {0, 0, -90}});
    return b.Build("Weather Vane");
}

engine::Mesh GiantMilkBottle() {
    MeshBuilder b(411);
    b.Box({4.2f, 0.6f, 4.2f}, p::kWood, p::kWoodLight);
    // The parts are stacked by hand: body 0.6 to 6.1, shoulder to 8.3, neck to 9.3, and a cap from
    // 9.2 that overlaps the neck. Changing one height means shifting what stands above it.
    b.Prism(1.9f, 5.5f, 12, p::kWhite, {{0, 0.6f, 0}});
    b.Frustum(1.9f, 0.9f, 2.2f, 12, p::kWhite, p::kWhite, {{0, 6.1f, 0}});
    b.Prism(0.95f, 1.0f, 12, p::kWhite, {{0, 8.3f, 0}});
    b.Prism(1.05f, 0.7f, 12, p::kRoofBlue, {{0, 9.2f, 0}});
    // The label: a blue band with a white cow spot.
    b.Prism(1.95f, 2.0f, 12, p::kRoofBlue, {{0, 2.3f, 0}});
    b.Box({1.6f, 1.0f, 0.2f}, p::kWhite, {{0, 2.8f, -1.9f}});
    // Its front lies at -2.03 and the white patch's at -2.0, so the spot stands clear instead of
    // sharing a surface with it.
    b.Box({0.6f, 0.45f, 0.22f}, p::kCowBlack, {{-0.3f, 3.0f, -1.92f}});
    return b.Build("Giant Milk Bottle");
}

}  // namespace

HouseKit Dairy() {
    KitAuthor kit(HouseKind::Milk, "Dairy");
    parts::BarnStyle style;
    style.width = 9;
    style.depth = 8;
    style.wallHeight = 5.5f;
    style.roofHeight = 4.2f;
    style.wall = p::kBarnRed;
    style.roof = p::kRoofSlate;
    style.trim = p::kWhite;
    parts::Cottage barn = parts::BuildBarn(style, 29);
    // Shared by the barn, its window lights, the weather vane and the doorstep, so moving the barn
    // here takes them along.
    const Vector3 barnAt{1.5f, 0, 5.5f};

    // Only the mesh is moved out of barn; its windows and doorstep are still read further down.
    kit.Add("Red Barn", 0, std::move(barn.mesh), barnAt);
    kit.WindowLights(0, barn.windows, barnAt, 0);
    kit.Add("Silo", 0, Silo(9), {-5.8f, 0, 6.5f});
    kit.Add("Milk Cans", 0, MilkCans(), {7.5f, 0, 1.5f});

    // Four gap widths for the fence, of which only the first is open.
    const float gaps[4] = {4.5f, 0, 0, 0};
    kit.FenceAround(1, {0, 0, 1.5f}, 11, 9, FenceStyle::Paddock, gaps);

    kit.Add("Hay Bales", 2, HayBales(), {-9, 0, 1.5f}, 0);
    kit.Add("Water Trough", 2, WaterTrough(), {-8.5f, 0, -4.5f}, 90);

    parts::CottageStyle shedStyle;
    shedStyle.width = 4.5f;
    shedStyle.depth = 4;
    shedStyle.wallHeight = 3.2f;
    shedStyle.roofHeight = 2.2f;
    shedStyle.wall = p::kWhite;
    shedStyle.roof = p::kRoofBlue;
    shedStyle.trim = p::kRoofBlue;
    shedStyle.door = p::kRoofBlue;
    shedStyle.sideWindows = false;
    parts::Cottage shed = parts::BuildCottage(shedStyle, 31);
    // Only the shed's mesh is used: it gets no WindowLights call, unlike the barn.
    kit.Add("Milk Shed", 3, std::move(shed.mesh), {8.5f, 0, 7});

    kit.Add("Second Silo", 4, Silo(7), {-9, 0, 7.5f});
    auto lamp = std::make_shared<engine::Mesh>(LampPostMesh());
    kit.Add("Yard Lamp", 4, lamp, {4.2f, 0, -1});
    // The light is a separate piece with the lamp's x and z repeated, raised to the post's light
    // height. Move the lamp and the light together.
    kit.Night("Yard Lamp Light", 4, std::make_shared<engine::Mesh>(LampGlobeMesh()),
              {4.2f, LampPostLightHeight(), -1}, 0, 7, 14);

    // The 5.5 and 4.2 repeat the barn's wall and roof heights from the style above, putting the
    // pole's foot 9.9 above the barn's base. If either height changes there, it must change here
    // too, or the vane floats or sinks.
    kit.Add("Weather Vane", 5, WeatherVane(), barnAt + Vector3{0, 0.4f + 5.5f + 4.2f - 0.2f, 0});
    kit.Add("Flowers Left", 5, FlowersMesh(3, 413), {-2.5f, 0, 0.2f});
    kit.Add("Flowers Right", 5, FlowersMesh(3, 415), {6, 0, 0.2f});

    kit.Add("Giant Milk Bottle", kLandmarkStage, GiantMilkBottle(), {-13, 0, 9.5f});

    // The cows graze in the front of the pasture.
    kit.Spot({-5.5f, 0, -4}, 20);
    kit.Spot({0, 0, -5}, -15);
    kit.Spot({5, 0, -4.5f}, 30);
    kit.Spot({-3, 0, -1}, 160);
    kit.Spot({8.5f, 0, -5.5f}, 200);
    // The doorstep is relative to the barn, hence the barn's position is added.
    return kit.Finish(barnAt + barn.doorstep, {0, 0, 2});
}

}  // namespace content::kits
