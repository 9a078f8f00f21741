#include "content/meshes/PropMeshes.h"

#include <cmath>
#include <vector>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/Palette.h"

namespace content {

namespace p = palette;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The heart's outline in x-y: two lobes and a point, star-shaped around (0, 0.1).
std::vector<Vector2> HeartOutline(float size) {
    std::vector<Vector2> out;
    const int steps = 24;
    for (int i = 0; i < steps; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / steps;
        // The classic heart curve, scaled to about 1 unit.
        float x = 16 * std::pow(std::sin(t), 3.f);
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        out.push_back(Vector2{x, y} * (size / 34));
    }
    return out;
}

void AddCoin(MeshBuilder& b, float radius, float thickness, const Place& at) {
    b.Push(at);
    // Faces the viewer: the prism's axis turned from y to z.
    b.Push({{0, 0, thickness / 2}, {-90, 0, 0}});
    b.Prism(radius, thickness, 14, p::kGoldDark);
    b.Prism(radius * 0.78f, thickness + 0.12f, 14, p::kGold, {{0, -0.06f, 0}});
    b.Pop();
    // A raised star on the face.
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        float a = kPi / 2 + kPi * static_cast<float>(i) / 5;
        float r = (i % 2 ? 0.22f : 0.5f) * radius;
        star.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    b.Extrude(star, {0, 0}, thickness + 0.3f, Shade(p::kGold, 1.15f), p::kGoldDark);
    b.Pop();
}

void AddHeart(MeshBuilder& b, float size, float depth, const Place& at) {
    b.Extrude(HeartOutline(size), {0, 0.05f * size}, depth, p::kHeart, p::kHeartDark, at);
}

void AddTicket(MeshBuilder& b, float width, float height, float depth, const Place& at) {
    b.Push(at);
    // A ticket with notched ends: an outline with a bite out of each side.
    float w = width / 2, h = height / 2, n = h * 0.35f;
    // The notched outline is star-shaped only half by half, so each half is extruded alone.
    std::vector<Vector2> right = {{0, -h}, {w, -h}, {w, -n}, {w - n, 0}, {w, n}, {w, h}, {0, h}};
    std::vector<Vector2> left = {{0, h}, {-w, h}, {-w, n}, {-w + n, 0}, {-w, -n}, {-w, -h}, {0, -h}};
    b.Extrude(right, {w * 0.45f, 0}, depth, p::kTicket, p::kTicketDark);
    b.Extrude(left, {-w * 0.45f, 0}, depth, p::kTicket, p::kTicketDark);
    // A dashed tear line and a star.
    for (float y = -h + 0.2f; y < h - 0.1f; y += 0.35f)
        b.Box({0.08f, 0.18f, depth + 0.06f}, p::kWhite, {{-w * 0.45f, y, 0}});
    b.Ball(height * 0.22f, p::kGold, {{w * 0.15f, 0, -depth / 2}, {}, {1, 1, 0.4f}}, false);
    b.Pop();
}

}  // namespace

engine::Mesh CoinMesh() {
    MeshBuilder b(601);
    AddCoin(b, 1.0f, 0.3f, {});
    return b.Build("Coin");
}

engine::Mesh HeartMesh() {
    MeshBuilder b(603);
    AddHeart(b, 2.0f, 0.6f, {});
    return b.Build("Heart");
}

engine::Mesh TicketMesh() {
    MeshBuilder b(605);
    AddTicket(b, 2.4f, 1.4f, 0.25f, {});
    return b.Build("Ticket");
}

engine::Mesh GarbageMesh(GarbageKind kind) {
    MeshBuilder b(607 + static_cast<std::uint32_t>(kind));
    switch (kind) {
        case GarbageKind::Can:
            // A squashed soda can on its side, and a second one standing.
            b.Frustum(0.5f, 0.5f, 1.3f, 9, p::kRoofRed, p::kStone, {{-0.6f, 0.5f, 0}, {0, 20, -90}});
            b.Prism(0.5f, 0.08f, 9, p::kStone, {{-0.6f, 0.5f, 0}, {0, 20, 90}});
            b.Frustum(0.45f, 0.42f, 1.1f, 9, p::kRoofBlue, p::kStone, {{0.7f, 0, 0.3f}, {6, 0, 8}});
            b.Prism(0.46f, 0.12f, 9, p::kWhite, {{0.7f, 0.5f, 0.3f}, {6, 0, 8}});
            return b.Build("Can");
        case GarbageKind::Wood: {
            // A grey, weathered plank of driftwood with a nail sticking out.
            const Color drift = Color::Hex(0xB8A58C);
            b.Box({2.6f, 0.28f, 0.7f}, drift, {{0, 0, 0}, {0, 18, 4}});
            b.Box({1.6f, 0.22f, 0.5f}, Shade(drift, 0.85f), {{0.2f, 0.25f, 0.5f}, {0, -30, -3}});
            b.Box({0.08f, 0.4f, 0.08f}, p::kIron, {{-0.8f, 0.2f, 0}, {0, 0, 20}});
            return b.Build("Wood");
        }
        case GarbageKind::Sea:
            // A bottle bobbing in a tangle of seaweed.
            b.Ball(1.1f, p::kSeaweed, {{0, -0.3f, 0}, {}, {1.3f, 0.35f, 1.1f}}, false, 0.2f);
            b.Frustum(0.4f, 0.4f, 1.2f, 8, p::kGlass, p::kGlass, {{-0.6f, 0.15f, 0}, {0, 30, -80}});
            b.Frustum(0.4f, 0.15f, 0.45f, 8, p::kGlass, p::kGlass, {{0.55f, 0.36f, -0.35f}, {0, 30, -80}});
            b.Prism(0.17f, 0.2f, 6, p::kWood, {{0.98f, 0.44f, -0.6f}, {0, 30, -80}});
            for (int i = 0; i < 3; ++i)
                b.Cone(0.18f, 0.8f, 3, Shade(p::kSeaweed, 1.2f),
                       {{-0.5f + 0.6f * static_cast<float>(i), -0.1f, 0.5f},
                        {15.f - 15.f * static_cast<float>(i), 0, 10}});
            return b.Build("Sea");
    }
    return b.Build("Garbage");
}

engine::Mesh RewardBoxMesh(RewardKind kind) {
    MeshBuilder b(611 + static_cast<std::uint32_t>(kind));
    Color box, ribbon;
    switch (kind) {
        case RewardKind::Gold:
            box = p::kGold, ribbon = p::kRoofRed;
            break;
        case RewardKind::Happiness:
            box = p::kHeart, ribbon = p::kWhite;
            break;
        case RewardKind::Ticket:
            box = p::kTicket, ribbon = p::kGold;
            break;
    }
    // The ring float it rides in on.
    b.Ring(2.3f, 1.5f, 0.7f, 12, p::kWhite, {{0, -0.35f, 0}});
    for (int i = 0; i < 4; ++i) {
        float a = kPi / 2 * static_cast<float>(i) + kPi / 4;
        b.Box({0.9f, 0.75f, 0.85f}, p::kRoofRed,
              {{std::cos(a) * 1.9f, -0.37f, std::sin(a) * 1.9f}, {0, -a * engine::Rad2Deg, 0}});
    }
    const float s = 2.4f;
    b.Box({s, s, s}, box, Shade(box, 1.08f), {{0, 0.2f, 0}});
    b.Box({s + 0.1f, 0.5f, s + 0.1f}, Shade(box, 0.85f), {{0, 0.2f + s - 0.5f, 0}});
    b.Box({0.5f, s + 0.12f, s + 0.12f}, ribbon, {{0, 0.15f, 0}});
    b.Box({s + 0.12f, s + 0.12f, 0.5f}, ribbon, {{0, 0.15f, 0}});
    // The bow.
    for (float side : {-1.f, 1.f})
        b.Ball(0.45f, ribbon, {{side * 0.45f, s + 0.55f, 0}, {0, 0, side * 30}, {1.3f, 0.8f, 0.6f}}, false);
    // The emblem on the front face.
    Place emblem{{0, 0.2f + s * 0.45f, -s / 2 - 0.2f}, {}, {0.55f, 0.55f, 0.55f}};
    switch (kind) {
        case RewardKind::Gold:
            AddCoin(b, 1.0f, 0.3f, emblem);
            break;
        case RewardKind::Happiness:
            AddHeart(b, 2.0f, 0.5f, emblem);
            break;
        case RewardKind::Ticket:
            AddTicket(b, 2.4f, 1.4f, 0.3f, emblem);
            break;
    }
    const char* names[] = {"Gold Box", "Happiness Box", "Ticket Box"};
    return b.Build(names[static_cast<int>(kind)]);
}

}  // namespace content
