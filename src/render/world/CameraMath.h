#pragma once
// View and projection matrices in the engine's convention: the world is left-handed (x right,
// y up, z forward) and a camera looks along its own +z, while GL looks down -z, so the view
// matrix mirrors z. Matrices are column-major, ready for the shaders.

#include <array>
#include <optional>

#include "engine/Math.h"
#include "engine/Matrix4x4.h"

namespace render::world {

struct CameraView {
    engine::Matrix4x4 view;
    engine::Matrix4x4 projection;
};

engine::Matrix4x4 ViewMatrix(engine::Vector3 position, engine::Quaternion rotation);
// size is half the view's height in world units, as an orthographic camera's size is.
engine::Matrix4x4 Orthographic(float size, float aspect, float nearPlane, float farPlane);

// The game's three-quarter view: Euler (45, -225, 0), orthographic, looking at target.
inline constexpr engine::Vector3 kGameCameraEuler{45, -225, 0};
CameraView GameCameraView(engine::Vector3 target, float size, float aspect);

// The general inverse (projections too); nullopt for a singular matrix.
std::optional<engine::Matrix4x4> Inverse(const engine::Matrix4x4& m);

// Where the screen's corners, seen through viewProjection, meet the horizontal plane at that
// height: bottom-left, bottom-right, top-left, top-right. nullopt when a corner's line of sight
// misses the plane between the near and far planes (a view of the horizon).
std::optional<std::array<engine::Vector3, 4>> ScreenOnPlane(const engine::Matrix4x4& viewProjection,
                                                            float height);

}  // namespace render::world
