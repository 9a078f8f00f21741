/*
 * Collects the pieces of one house kit, taking each from the view's layout frame into the finished
 * house's frame. Positions go through ToHouse, yaws gain kViewYaw, and meshes are swapped for
 * copies grown by kScale. Night, WindowLights and FenceAround all end in the shared-mesh Add,
 * which appends to kit. Fence and grown meshes are cached for the author's lifetime, so repeated
 * shapes share one mesh. Finish must come last, as it moves the kit out.
 */
#include "content/meshes/KitAuthor.h"

#include <cmath>

namespace content {

using engine::Quaternion;

KitAuthor::KitAuthor(HouseKind kind, std::string name) {
    kit.kind = kind;
    kit.name = std::move(name);
}

Vector3 KitAuthor::ToHouse(Vector3 v) {
    return Quaternion::Euler(0, kViewYaw, 0) * (v * kScale);
}

// The first call for a mesh fills an empty pair; later calls return the same copy, so pieces
// sharing a source also share the grown mesh. mesh must not be null, because its name is read.
std::shared_ptr<engine::Mesh> KitAuthor::Grown(const std::shared_ptr<engine::Mesh>& mesh) {
    auto& [source, copy] = grown[mesh.get()];
    if (!copy) {
        source = mesh;
        engine::CombineInstance part{mesh.get(), engine::Matrix4x4::Scale(Vector3::one() * kScale)};
        copy = std::make_shared<engine::Mesh>(engine::CombineMeshes(std::span(&part, 1)));
        copy->name = mesh->name;
    }
    return copy;
}

HousePiece& KitAuthor::Add(std::string name, int stage, engine::Mesh mesh, Vector3 at, float yaw,
                           Vector3 scale) {
    mesh.name = name;
    return Add(std::move(name), stage, std::make_shared<engine::Mesh>(std::move(mesh)), at, yaw, scale);
}

HousePiece& KitAuthor::Add(std::string name, int stage, std::shared_ptr<engine::Mesh> mesh, Vector3 at,
                           float yaw, Vector3 scale) {
    HousePiece piece;
    piece.name = std::move(name);
    piece.stage = stage;
    piece.mesh = Grown(mesh);
    piece.position = ToHouse(at);
    piece.rotation = Quaternion::Euler(0, kViewYaw + yaw, 0);
    // kScale is already in the mesh's vertices, so this holds just the caller's own scale.
    piece.scale = scale;
    kit.pieces.push_back(std::move(piece));
    return kit.pieces.back();
}

void KitAuthor::Night(std::string name, int stage, std::shared_ptr<engine::Mesh> glow, Vector3 at, float yaw,
                      float lampIntensity, float lampRange, Vector3 lampOffset) {
    HousePiece& piece = Add(std::move(name), stage, std::move(glow), at, yaw);
    piece.night = true;
    if (lampIntensity > 0)
        piece.lamp = PieceLamp{engine::Color::Hex(0xFFC96B), lampIntensity, lampRange, lampOffset};
}

void KitAuthor::WindowLights(int stage, const std::vector<parts::Window>& windows, Vector3 at, float yaw) {
    if (!windowGlow) windowGlow = std::make_shared<engine::Mesh>(parts::WindowGlow());
    Quaternion turn = Quaternion::Euler(0, yaw, 0);
    int n = 1;
    for (const parts::Window& w : windows) {
        // The window's lamp sits just outside the pane and warms the ground in front of it.
        Night("Window Light " + std::to_string(n++), stage, windowGlow, at + turn * w.centre, yaw + w.yaw,
              2.5f, 9, Quaternion::Euler(0, w.yaw, 0) * Vector3{0, 0, -1.2f});
    }
}

std::shared_ptr<engine::Mesh> KitAuthor::FenceMesh(float length, parts::FenceStyle style) {
    // Lengths are keyed in hundredths: 3.401 and 3.404 both give 340 and share whichever mesh was
    // built first.
    auto key = std::make_pair(static_cast<int>(std::lround(length * 100)), static_cast<int>(style));
    auto& mesh = fences[key];
    if (!mesh) mesh = std::make_shared<engine::Mesh>(parts::FenceSegment(length, style));
    return mesh;
}

void KitAuthor::FenceAround(int stage, Vector3 centre, float halfX, float halfZ, parts::FenceStyle style,
                            const float gaps[4], float run) {
    // The sides in order round: front (-z), right (+x), back (+z), left (-x).
    struct Side {
        Vector3 from, to;
    };
    Vector3 c = centre;
    Side sides[4] = {{c + Vector3{-halfX, 0, -halfZ}, c + Vector3{halfX, 0, -halfZ}},
                     {c + Vector3{halfX, 0, -halfZ}, c + Vector3{halfX, 0, halfZ}},
                     {c + Vector3{halfX, 0, halfZ}, c + Vector3{-halfX, 0, halfZ}},
                     {c + Vector3{-halfX, 0, halfZ}, c + Vector3{-halfX, 0, -halfZ}}};
    int n = 1;
    for (int s = 0; s < 4; ++s) {
        Vector3 a = sides[s].from, b = sides[s].to;
        float length = Vector3::Distance(a, b);
        Vector3 dir = (b - a) / length;
        // Negated because a positive yaw turns +x towards -z: the right side, running along +z,
        // gets -90.
        float yaw = std::atan2(dir.z, dir.x) * -engine::Rad2Deg;
        // Each half of the side, either side of the gap, in runs of about equal length.
        float gap = std::min(gaps[s], length);
        float half = (length - gap) / 2;
        for (int part = 0; part < 2; ++part) {
            if (half < 0.5f) continue;
            float start = part == 0 ? 0 : half + gap;
            // With a side of 20, a gap of 4 and run 3.4, half is 8 and 8 / 3.4 rounds to 2 runs of
            // 4; their middles lie at 2, 6, 14 and 18 along the side.
            int runs = std::max(1, static_cast<int>(std::lround(half / run)));
            float each = half / static_cast<float>(runs);
            auto mesh = FenceMesh(each, style);
            for (int r = 0; r < runs; ++r) {
                Vector3 mid = a + dir * (start + each * (static_cast<float>(r) + 0.5f));
                Add("Fence " + std::to_string(n++), stage, mesh, mid, yaw);
            }
        }
    }
}

void KitAuthor::Spot(Vector3 at, float yaw) {
    kit.workSpots.push_back({ToHouse(at), kViewYaw + yaw});
}

HouseKit KitAuthor::Finish(Vector3 homePoint, Vector3 center) {
    kit.homePoint = ToHouse(homePoint);
    kit.center = ToHouse(center);
    // A member is not moved implicitly on return, so the move avoids copying all pieces; the
    // author's kit is spent afterwards.
    return std::move(kit);
}

}  // namespace content
