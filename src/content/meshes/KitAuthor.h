#pragma once
// Lays out a house kit in the view's own frame: x runs right across the screen, z away from
// the viewer, and fronts face -z (towards the camera). The finished kit turns everything by
// the view's yaw so that it sits on the island as the camera sees it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/meshes/HouseKit.h"
#include "content/meshes/MeshBuilder.h"
#include "content/meshes/Parts.h"

namespace content {

class KitAuthor {
public:
    // The yaw that takes the view's frame to the world's: +z of the frame points away from
    // a camera at Euler (45, -225, 0).
    static constexpr float kViewYaw = 135;
    // Kits are laid out in handy round numbers and grown by this to the islands' scale.
    static constexpr float kScale = 1.25f;

    KitAuthor(HouseKind kind, std::string name);

    HousePiece& Add(std::string name, int stage, engine::Mesh mesh, Vector3 at, float yaw = 0,
                    Vector3 scale = {1, 1, 1});
    HousePiece& Add(std::string name, int stage, std::shared_ptr<engine::Mesh> mesh, Vector3 at,
                    float yaw = 0, Vector3 scale = {1, 1, 1});
    // A glowing night piece, with a lamp when lampIntensity is above 0.
    void Night(std::string name, int stage, std::shared_ptr<engine::Mesh> glow, Vector3 at, float yaw,
               float lampIntensity = 0, float lampRange = 0, Vector3 lampOffset = {});
    // The glow of every window of a cottage placed at at, turned by yaw.
    void WindowLights(int stage, const std::vector<parts::Window>& windows, Vector3 at, float yaw);
    // A fence around a rectangle, one piece per run, starting at the front left and going
    // round; gaps (front, right, back, left widths) leave openings in the middle of a side.
    void FenceAround(int stage, Vector3 centre, float halfX, float halfZ, parts::FenceStyle style,
                     const float gaps[4], float run = 3.4f);
    void Spot(Vector3 at, float yaw = 0);

    HouseKit Finish(Vector3 homePoint, Vector3 center);

    static Vector3 ToHouse(Vector3 viewFrame);

private:
    std::shared_ptr<engine::Mesh> FenceMesh(float length, parts::FenceStyle style);
    // The mesh grown by kScale, made once per shared mesh.
    std::shared_ptr<engine::Mesh> Grown(const std::shared_ptr<engine::Mesh>& mesh);

    HouseKit kit;
    std::map<std::pair<int, int>, std::shared_ptr<engine::Mesh>> fences;
    std::shared_ptr<engine::Mesh> windowGlow;
    // Keyed by the source, which is kept alive so that its address stays its own.
    std::map<const engine::Mesh*, std::pair<std::shared_ptr<engine::Mesh>, std::shared_ptr<engine::Mesh>>>
        grown;
};

}  // namespace content
