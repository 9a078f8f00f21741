/*
 * Models the villagers' torso, leg and arm and the floating heart out of simple solids added to a
 * MeshBuilder. TorsoMesh makes the body and head, then passes its builder to Face, HairOn and
 * HatOn, so that everything above the hip ends up in one mesh. Those three place their pieces from
 * the shared head centre and radius and must keep to that frame, whose origin is the hip joint.
 * Legs and arms are separate meshes with their own joint at the origin, so turning the part swings
 * the limb.
 */
#include "content/villagers/VillagerMeshes.h"

#include <array>
#include <cmath>
#include <numbers>

namespace content::villagers {

namespace {

const Color kEye = Color::Hex(0x2B2230);
const Color kCheek = Color::Hex(0xFF9AA2);
const Color kWhite = Color::Hex(0xFFFFFF);

// 0.62 * 0.92 is about 0.57, just short of the head's surface, so features placed here sit partly
// sunk in the skin instead of floating before it.
constexpr float kFront = kHeadRadius * 0.92f;  // the face's depth in front of the head's centre

// Expects the head to be centred at kHeadCentre. The side loops mirror a feature by multiplying
// its x with -1 and 1.
void Face(MeshBuilder& b, const Look& look) {
    const float y = kHeadCentre;
    for (float side : {-1.f, 1.f}) {
        b.Ball(0.085f, kEye, Place({side * 0.2f, y + 0.02f, kFront}, {}, {1, 1.35f, 0.6f}), false);
        // The 0.03 shift is not multiplied by side, so both glints lie on the same side of their
        // eye, as if lit by one lamp.
        b.Ball(0.03f, kWhite, Place({side * 0.2f + 0.03f, y + 0.07f, kFront + 0.05f}), false);
        // Set back by 0.1 because the head curves away: at x 0.34 and 0.14 below the centre its
        // surface is only about 0.50 deep.
        b.Ball(0.09f, kCheek, Place({side * 0.34f, y - 0.14f, kFront - 0.1f}, {}, {1, 0.6f, 0.4f}), false);
    }
    // A small smile: three dark beads in a curve.
    for (int i = -1; i <= 1; ++i)
        b.Ball(0.028f, kEye, Place({i * 0.055f, y - 0.2f + (i == 0 ? -0.025f : 0.f), kFront + 0.02f}), false);
    b.Ball(0.06f, Color::Lerp(look.skin, kCheek, 0.35f), Place({0, y - 0.07f, kFront + 0.04f}), false);
    // Three freckles a side, at 0.28, 0.33 and 0.38 from the middle, with the second one 0.04
    // lower.
    if (look.extra == Extra::Freckles)
        for (float side : {-1.f, 1.f})
            for (int i = 0; i < 3; ++i)
                b.Ball(0.018f, Color::Hex(0xB86B45),
                       Place({side * (0.28f + i * 0.05f), y - 0.06f - (i % 2) * 0.04f, kFront - 0.06f}), false);
    if (look.extra == Extra::Glasses)
        for (float side : {-1.f, 1.f}) {
            // A ring lies flat by default, as the bandana's does, so it is turned 90 degrees about
            // x to stand upright round the eye.
            b.Ring(0.14f, 0.11f, 0.03f, 10, Color::Hex(0x3A3A44),
                   Place({side * 0.2f, y + 0.02f, kFront + 0.06f}, {90, 0, 0}));
        }
    if (look.extra == Extra::Beard)
        b.Ball(0.42f, look.hair, Place({0, y - 0.36f, 0.22f}, {}, {1.1f, 0.7f, 0.9f}), true, 0.05f);
}

// Where one big ball forms the hair it is larger than the head but moved up and back, which keeps
// the face clear. For Short the ball's front ends at 0.62 * 1.04 * 0.95 - 0.1, about 0.51, behind
// the face at 0.57. A new style adds no hair until it has a case here.
void HairOn(MeshBuilder& b, const Look& look) {
    const float y = kHeadCentre;
    const float r = kHeadRadius;
    switch (look.hairStyle) {
        case Hair::Bald:
            break;
        case Hair::Short:
            b.Ball(r * 1.04f, look.hair, Place({0, y + 0.1f, -0.1f}, {}, {1, 0.85f, 0.95f}), true, 0.04f);
            break;
        case Hair::Bob:
            b.Ball(r * 1.1f, look.hair, Place({0, y + 0.04f, -0.12f}, {}, {1.05f, 1, 0.95f}), true);
            b.Box({1.3f, 0.2f, 0.3f}, look.hair, Place({0, y + 0.32f, 0.38f}, {-20, 0, 0}));
            break;
        case Hair::Bun:
            b.Ball(r * 1.03f, look.hair, Place({0, y + 0.1f, -0.1f}, {}, {1, 0.9f, 0.95f}), true);
            b.Ball(0.3f, look.hair, Place({0, y + r + 0.12f, -0.2f}), true, 0.05f);
            break;
        case Hair::Spiky:
            b.Ball(r * 1.02f, look.hair, Place({0, y + 0.1f, -0.1f}, {}, {1, 0.85f, 0.95f}), true);
            for (int i = 0; i < 7; ++i) {
                const float a = i * 2 * std::numbers::pi_v<float> / 7;
                // The tilt follows the cone's place on the circle so that each spike leans
                // outward. At angle 0 the cone stands at +x and is turned -30 about z, which tips
                // its point towards +x.
                b.Cone(0.16f, 0.42f, 5, look.hair,
                       Place({std::cos(a) * 0.3f, y + 0.45f, std::sin(a) * 0.3f - 0.05f},
                             {std::sin(a) * 30, 0, -std::cos(a) * 30}));
            }
            break;
        case Hair::Pigtails:
            b.Ball(r * 1.04f, look.hair, Place({0, y + 0.1f, -0.1f}, {}, {1, 0.88f, 0.95f}), true);
            for (float side : {-1.f, 1.f}) {
                b.Ball(0.26f, look.hair, Place({side * 0.72f, y - 0.1f, -0.05f}, {}, {0.8f, 1.3f, 0.8f}), true);
                b.Ball(0.09f, look.accent, Place({side * 0.62f, y + 0.12f, -0.05f}), false);
            }
            break;
        case Hair::Curly:
            for (int i = 0; i < 10; ++i) {
                const float a = i * 2 * std::numbers::pi_v<float> / 10;
                b.Ball(0.26f, look.hair, Place({std::cos(a) * 0.5f, y + 0.28f + std::sin(a * 2) * 0.05f,
                                                std::sin(a) * 0.45f - 0.12f}),
                       true, 0.08f);
            }
            // Fills the middle that the ring of curls leaves open.
            b.Ball(r * 0.95f, look.hair, Place({0, y + 0.2f, -0.15f}), true, 0.06f);
            break;
    }
}

void HatOn(MeshBuilder& b, const Look& look) {
    // About 1.90, below the crown at 2.07, so hats are pulled down over the head instead of
    // resting on its highest point.
    const float top = kHeadCentre + kHeadRadius * 0.72f;
    switch (look.hat) {
        case Headwear::None:
            break;
        case Headwear::Beret:
            b.Ball(0.55f, look.accent, Place({0.08f, top + 0.05f, -0.05f}, {0, 0, -12}, {1.15f, 0.35f, 1.1f}));
            b.Prism(0.05f, 0.12f, 5, look.accent, Place({0.1f, top + 0.2f, -0.05f}));
            break;
        case Headwear::Flower:
            for (int i = 0; i < 5; ++i) {
                const float a = i * 2 * std::numbers::pi_v<float> / 5;
                // The petals circle in x and y, 72 degrees apart, so the flower faces forward; its
                // centre sits 0.05 further front.
                b.Ball(0.1f, look.accent, Place({0.42f + std::cos(a) * 0.11f, top - 0.02f + std::sin(a) * 0.11f, 0.25f}),
                       false);
            }
            b.Ball(0.07f, Color::Hex(0xFFE066), Place({0.42f, top - 0.02f, 0.3f}), false);
            break;
        case Headwear::Cap:
            b.Ball(0.64f, look.accent, Place({0, top - 0.12f, -0.05f}, {}, {1, 0.55f, 1}));
            b.Box({0.8f, 0.06f, 0.5f}, look.accent, Place({0, top - 0.12f, 0.55f}, {-8, 0, 0}));
            break;
        case Headwear::Bandana:
            // Measured from the head's centre, not from top, since the band goes round the head.
            // The knot is at the back, on -z.
            b.Ring(kHeadRadius * 1.02f, kHeadRadius * 0.8f, 0.18f, 12, look.accent,
                   Place({0, kHeadCentre + 0.2f, 0}));
            b.Ball(0.12f, look.accent, Place({0, kHeadCentre + 0.28f, -kHeadRadius}), false);
            break;
        case Headwear::StrawHat:
            b.Frustum(1.05f, 1.0f, 0.06f, 14, look.accent, look.accent, Place({0, top - 0.1f, 0}));
            b.Frustum(0.5f, 0.42f, 0.34f, 12, look.accent, Color::Lerp(look.accent, kWhite, 0.2f),
                      Place({0, top - 0.05f, 0}));
            // The band's 0.51 just exceeds the crown's 0.5 at its foot, so it shows outside the
            // straw.
            b.Ring(0.51f, 0.48f, 0.1f, 12, Color::Hex(0xE2513F), Place({0, top - 0.04f, 0}));
            break;
        case Headwear::Beanie:
            b.Ball(0.66f, look.accent, Place({0, top - 0.1f, -0.03f}, {}, {1, 0.75f, 1}), true);
            b.Ball(0.16f, kWhite, Place({0, top + 0.42f, -0.03f}), true, 0.1f);
            break;
    }
}

}  // namespace

// Girth multiplies the radii of the body but not the heights at which the pieces are set, so the
// head and the arm joints fit at each build.
engine::Mesh TorsoMesh(const Look& look, std::uint32_t seed) {
    MeshBuilder b(seed);
    b.SetJitter(0.03f);
    const float g = look.girth;
    // The body: a rounded barrel from the hip to the neck.
    b.Frustum(0.42f * g, 0.34f * g, 0.78f, 10, look.top, look.top, Place({0, 0.02f, 0}));
    b.Ball(0.42f * g, look.top, Place({0, 0.1f, 0}, {}, {1, 0.5f, 1}));
    b.Ball(0.35f * g, look.top, Place({0, 0.78f, 0}, {}, {1, 0.35f, 1}));
    // The skirt flares to 0.62 at its hem and hangs below the hip, where the legs' tops move;
    // trousers need only a short band there, as the legs carry their colour.
    if (look.skirt)
        b.Frustum(0.62f * g, 0.4f * g, 0.42f, 12, look.bottom, look.bottom, Place({0, -0.22f, 0}));
    else
        b.Frustum(0.43f * g, 0.42f * g, 0.22f, 10, look.bottom, look.bottom, Place({0, -0.06f, 0}));
    // Buttons down the front.
    for (int i = 0; i < 2; ++i)
        b.Ball(0.04f, Color::Lerp(look.top, kWhite, 0.6f), Place({0, 0.3f + i * 0.22f, 0.4f * g - 0.04f}), false);
    if (look.extra == Extra::Apron)
        b.Box({0.6f * g, 0.7f, 0.05f}, look.accent, Place({0, -0.1f, 0.4f * g}));
    if (look.extra == Extra::Scarf) {
        b.Ring(0.36f * g, 0.2f, 0.16f, 10, look.accent, Place({0, 0.78f, 0}));
        b.Box({0.16f, 0.4f, 0.06f}, look.accent, Place({0.14f, 0.42f, 0.34f * g}, {0, 0, 8}));
    }
    // The head, big and round, with its ears.
    b.Ball(kHeadRadius, look.skin, Place({0, kHeadCentre, 0}));
    for (float side : {-1.f, 1.f})
        b.Ball(0.12f, look.skin, Place({side * kHeadRadius * 0.98f, kHeadCentre - 0.05f, -0.02f}, {}, {0.6f, 1, 1}), false);
    Face(b, look);
    HairOn(b, look);
    HatOn(b, look);
    return b.Build("Villager Torso");
}

// The shoe's centre is at -0.65 and its half height about 0.11, so the sole reaches -0.76, just
// past the ground at -kHip. Changing kHip moves leg and shoe together. Toes point to +z. The mesh
// is even in x and serves both sides.
engine::Mesh LegMesh(const Look& look) {
    MeshBuilder b(3);
    const float len = kHip - 0.12f;
    b.Prism(0.13f, len, 6, look.skirt ? look.skin : look.bottom, Place({0, -len, 0}));
    b.Ball(0.17f, look.shoes, Place({0, -kHip + 0.1f, 0.07f}, {}, {1, 0.65f, 1.35f}));
    return b.Build("Villager Leg");
}

// Hangs from the shoulder at the origin, with the hand at -0.6; like the leg, it fits either side.
engine::Mesh ArmMesh(const Look& look) {
    MeshBuilder b(5);
    b.Prism(0.11f, 0.5f, 6, look.top, Place({0, -0.52f, 0}));
    b.Ball(0.14f, look.skin, Place({0, -0.6f, 0}));
    return b.Build("Villager Arm");
}

engine::Mesh HeartMesh() {
    std::array<Vector2, 24> outline{};
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // Steps of 15 degrees round a heart curve. Point 6 has t = 90 degrees, so x = 16 and y = 5
        // - 1 = 4, which scale to 0.5 and 0.125. The whole shape is 1 wide.
        const float t = static_cast<float>(i) / outline.size() * 2 * std::numbers::pi_v<float>;
        const float x = 16 * std::pow(std::sin(t), 3.f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        outline[i] = {x / 16 * 0.5f, y / 16 * 0.5f};
    }
    MeshBuilder b(9);
    // Without jitter the outline keeps the exact curve.
    b.SetJitter(0);
    const Color red = Color::Hex(0xFF4D6D);
    b.Extrude(outline, {0, 0.05f}, 0.18f, red, Color::Hex(0xC9304F));
    b.Ball(0.08f, Color::Hex(0xFFC2CF), Place({-0.2f, 0.2f, -0.1f}), false);
    return b.Build("Heart");
}

}  // namespace content::villagers
