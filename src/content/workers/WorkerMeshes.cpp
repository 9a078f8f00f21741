/*
 * Builds the minions' bodies, tools and small props out of coloured primitives, one finished
 * engine::Mesh a call. Each function makes its own MeshBuilder, adds shapes around an origin that
 * serves as the part's joint or grip, and returns the result of Build. TorsoMesh also runs AddHat
 * on its builder, so head and hat end up in one mesh. Limb lengths come from the constants that
 * the templates use to place the same parts, which keeps joints, soles and hands lined up.
 */
#include "content/workers/WorkerMeshes.h"

#include "content/meshes/Palette.h"

namespace content::workers {

namespace p = palette;

namespace {

// Hat parts are placed relative to top, so they follow the head when it moves. TorsoMesh passes
// 1.55 + 0.42 = 1.97, just under the crown of the head at 2.0, and the beanie then starts at 1.75.
// A Hat value without a case here adds nothing.
void AddHat(MeshBuilder& b, const Outfit& o, float top) {
    switch (o.hatKind) {
        case Hat::Beanie:
            b.Frustum(0.5f, 0.38f, 0.3f, 8, o.hat, o.hat, {{0, top - 0.22f, 0}});
            b.Ball(0.14f, Shade(o.hat, 1.3f), {{0, top + 0.12f, 0}}, false);
            break;
        case Hat::HardHat:
            b.Frustum(0.62f, 0.62f, 0.06f, 10, o.hat, o.hat, {{0, top - 0.18f, 0}});
            b.Ball(0.46f, o.hat, {{0, top - 0.12f, 0}, {}, {1, 0.7f, 1}}, false);
            b.Box({0.2f, 0.16f, 0.1f}, p::kLampGlow, {{0, top - 0.05f, 0.44f}});
            break;
        case Hat::SouWester:
            b.Frustum(0.78f, 0.5f, 0.12f, 10, o.hat, o.hat, {{0, top - 0.25f, 0}});
            b.Frustum(0.46f, 0.3f, 0.35f, 10, o.hat, o.hat, {{0, top - 0.15f, 0}});
            break;
        case Hat::StrawHat:
            b.Frustum(0.85f, 0.8f, 0.06f, 12, o.hat, o.hat, {{0, top - 0.2f, 0}});
            b.Frustum(0.42f, 0.36f, 0.32f, 12, o.hat, o.hat, {{0, top - 0.16f, 0}});
            b.Frustum(0.43f, 0.43f, 0.08f, 12, p::kRoofRed, p::kRoofRed, {{0, top - 0.12f, 0}});
            break;
    }
}

}  // namespace

// The origin is the hip joint. Neighbouring pieces overlap a little so that no gap shows: the hips
// reach 0.25 while the belt starts at 0.22, and the shirt reaches 1.02 while the collar starts at
// 0.98.
engine::Mesh TorsoMesh(const Outfit& o, std::uint32_t seed) {
    MeshBuilder b(seed);
    b.SetJitter(0.02f);
    // Hips and belt, then a round little body that widens to the shoulders.
    b.Frustum(0.42f, 0.46f, 0.3f, 8, o.pants, o.pants, {{0, -0.05f, 0}}, 22.5f);
    b.Frustum(0.47f, 0.47f, 0.1f, 8, o.trim, o.trim, {{0, 0.22f, 0}}, 22.5f);
    b.Frustum(0.46f, 0.4f, 0.72f, 8, o.shirt, o.shirt, {{0, 0.3f, 0}}, 22.5f);
    b.Frustum(0.3f, 0.22f, 0.12f, 8, o.trim, o.trim, {{0, 0.98f, 0}}, 22.5f);
    // The head, big as a toy's, with dots for eyes and rosy cheeks, facing -z.
    const float head = 1.55f;
    b.Ball(0.45f, o.skin, {{0, head, 0}});
    for (float x : {-0.16f, 0.16f}) {
        // Eyes, cheeks and nose sit at positive z, the way a worker walks. The cheeks reuse the
        // eye's x spread by 1.6, so 0.16 becomes 0.256.
        b.Ball(0.06f, p::kIron, {{x, head + 0.05f, 0.41f}}, false);
        b.Ball(0.08f, Color::Hex(0xF29A8E), {{x * 1.6f, head - 0.12f, 0.36f}}, false);
    }
    b.Ball(0.08f, Shade(o.skin, 0.92f), {{0, head - 0.04f, 0.45f}}, false);
    AddHat(b, o, head + 0.42f);
    return b.Build("Worker Torso");
}

// One mesh serves both legs. The trouser box is 1.05 - 0.2 = 0.85 long and ends at the hip; the
// sole lies at -kHipHeight, so a hip placed at kHipHeight puts it on the ground.
engine::Mesh LegMesh(const Outfit& o) {
    MeshBuilder b(5);
    b.Box({0.28f, kHipHeight - 0.2f, 0.3f}, o.pants, {{0, -kHipHeight + 0.2f, 0}});
    b.Box({0.32f, 0.22f, 0.42f}, p::kWoodDark, {{0, -kHipHeight, 0.05f}});
    return b.Build("Worker Leg");
}

engine::Mesh ArmMesh(const Outfit& o) {
    MeshBuilder b(7);
    b.Box({0.22f, kArmLength - 0.2f, 0.22f}, o.shirt, {{0, -kArmLength + 0.2f, 0}});
    b.Box({0.25f, 0.08f, 0.25f}, o.trim, {{0, -kArmLength + 0.2f, 0}});
    b.Ball(0.14f, o.skin, {{0, -kArmLength + 0.08f, 0}}, false);
    return b.Build("Worker Arm");
}

engine::Mesh ToolMesh(Tool tool) {
    MeshBuilder b(11);
    switch (tool) {
        case Tool::Axe:
            // The handle runs on down from the hand, the blade's edge forward.
            b.Beam({0, 0.1f, 0}, {0, -1.15f, 0}, 0.1f, 0.1f, p::kWoodLight);
            b.Box({0.1f, 0.42f, 0.5f}, p::kMetal, {{0, -1.25f, 0.2f}});
            b.Box({0.11f, 0.42f, 0.08f}, p::kStone, {{0, -1.25f, 0.48f}});
            break;
        case Tool::Pickaxe:
            b.Beam({0, 0.1f, 0}, {0, -1.15f, 0}, 0.1f, 0.1f, p::kWoodLight);
            b.Box({0.12f, 0.14f, 1.1f}, p::kMetal, {{0, -1.2f, 0.05f}});
            b.Beam({0, -1.13f, 0.58f}, {0, -1.3f, 0.85f}, 0.08f, 0.08f, p::kStone);
            b.Beam({0, -1.13f, -0.5f}, {0, -1.3f, -0.72f}, 0.08f, 0.08f, p::kStone);
            break;
        case Tool::Rod:
            // Held low, it reaches out and up in front.
            b.Beam({0, 0.2f, -0.15f}, {0, -0.1f, 0.1f}, 0.08f, 0.08f, p::kWoodDark);
            // The far end, (0, -0.6, 2.6), is repeated as the Rod Tip in BuildFisher; move one
            // alone and the line no longer starts at the rod's end.
            b.Beam({0, -0.1f, 0.1f}, {0, -0.6f, 2.6f}, 0.05f, 0.05f, p::kWoodLight);
            b.Ring(0.12f, 0.05f, 0.06f, 6, p::kMetal, {{0, 0, 0.05f}});
            break;
        case Tool::Pail:
            b.Beam({0, 0, 0}, {0, -0.3f, 0}, 0.04f, 0.04f, p::kIron);
            b.Frustum(0.22f, 0.28f, 0.4f, 10, p::kMetal, p::kWhite, {{0, -0.7f, 0}});
            b.Ring(0.29f, 0.25f, 0.05f, 10, p::kIron, {{0, -0.32f, 0}});
            break;
    }
    return b.Build("Worker Tool");
}

engine::Mesh HookMesh() {
    MeshBuilder b(13);
    b.Ball(0.2f, p::kRoofRed, {{0, 0.12f, 0}}, false);
    b.Ball(0.2f, p::kWhite, {{0, -0.05f, 0}, {}, {1, 0.6f, 1}}, false);
    b.Prism(0.03f, 0.3f, 4, p::kIron, {{0, 0.25f, 0}});
    return b.Build("Hook");
}

// The origin is below the shirt, not at the ground: BuildFarmer sets this mesh 1.2 up, the height
// of the pole.
engine::Mesh ScarecrowBodyMesh() {
    MeshBuilder b(17);
    b.SetJitter(0.03f);
    const Color sack = Color::Hex(0xE2C58F);
    const Color shirt = Color::Hex(0x5B8FD8);
    const Color patch = Color::Hex(0xE86A5A);
    const Color straw = p::kWheat;
    // The shirt on its sticks, tufts of straw poking out at the waist.
    b.Frustum(0.5f, 0.42f, 0.85f, 6, shirt, shirt, {{0, 0.15f, 0}}, 30);
    b.Box({0.3f, 0.3f, 0.05f}, patch, {{0.15f, 0.45f, 0.46f}, {0, 0, 12}});
    for (int i = 0; i < 6; ++i)
        b.Cone(0.1f, 0.35f, 4, straw, {{0, 0.2f, 0}, {160, 60.f * static_cast<float>(i), 0}});
    // The sack head, a crooked smile and button eyes, tied at the neck with rope.
    const float head = 1.45f;
    b.Frustum(0.16f, 0.2f, 0.12f, 6, p::kWoodDark, p::kWoodDark, {{0, 1.0f, 0}});
    b.Ball(0.48f, sack, {{0, head, 0}, {}, {1, 1.05f, 1}}, false, 0.05f);
    for (float x : {-0.17f, 0.17f}) b.Ball(0.08f, p::kIron, {{x, head + 0.08f, 0.43f}}, false);
    // Five stitches make the smile. Their height grows with i squared, so the middle one sits
    // lowest and the ends, at i = -2 and 2, are 0.06 higher.
    for (int i = -2; i <= 2; ++i)
        b.Box({0.07f, 0.04f, 0.04f}, p::kIron,
              {{0.09f * static_cast<float>(i), head - 0.17f + 0.015f * static_cast<float>(i * i), 0.44f}});
    b.Cone(0.07f, 0.2f, 4, p::kRoofOrange, {{0, head - 0.02f, 0.45f}, {90, 0, 0}});
    // A wide floppy straw hat with a red band.
    b.Frustum(0.95f, 0.85f, 0.06f, 9, straw, straw, {{0, head + 0.3f, 0}, {6, 0, -4}});
    b.Frustum(0.42f, 0.3f, 0.38f, 9, Shade(straw, 0.92f), straw, {{0, head + 0.32f, 0}, {6, 0, -4}});
    b.Frustum(0.43f, 0.41f, 0.09f, 9, p::kRoofRed, p::kRoofRed, {{0, head + 0.35f, 0}, {6, 0, -4}});
    return b.Build("Scarecrow");
}

engine::Mesh ScarecrowArmMesh(bool left) {
    MeshBuilder b(left ? 19 : 21);
    const Color shirt = Color::Hex(0x5B8FD8);
    // Mirrors the arm: the left one runs towards -x. The turn of -90 * way lays the straw along
    // the arm and i - 1 fans it by 25 degrees, so the right hand gets -115, -90 and -65.
    const float way = left ? -1.f : 1.f;
    // Held straight out from the shoulder, a tuft of straw for a hand.
    b.Beam({0, 0, 0}, {0.8f * way, 0, 0}, 0.24f, 0.24f, shirt);
    for (int i = 0; i < 3; ++i)
        b.Cone(0.07f, 0.3f, 4, p::kWheat,
               {{0.78f * way, 0, 0}, {0, 0, -90.f * way + 25.f * static_cast<float>(i - 1)}});
    return b.Build("Scarecrow Arm");
}

engine::Mesh ScarecrowPoleMesh() {
    MeshBuilder b(23);
    b.Box({0.14f, 1.2f, 0.14f}, p::kWoodDark, {{0, 0, 0}});
    b.Box({0.3f, 0.08f, 0.3f}, p::kWood, {{0, 0, 0}});
    return b.Build("Scarecrow Pole");
}

engine::Mesh RipplesMesh() {
    MeshBuilder b(29);
    b.Ring(0.9f, 0.78f, 0.03f, 14, Color(0.88f, 0.96f, 1.f));
    b.Ring(1.5f, 1.4f, 0.03f, 16, Color(0.8f, 0.92f, 1.f));
    return b.Build("Ripples");
}

engine::Mesh MilkPailMesh() {
    MeshBuilder b(31);
    b.Frustum(0.3f, 0.38f, 0.55f, 10, p::kMetal, p::kWhite);
    b.Ring(0.39f, 0.34f, 0.06f, 10, p::kIron, {{0, 0.3f, 0}});
    return b.Build("Milk Pail");
}

}  // namespace content::workers
