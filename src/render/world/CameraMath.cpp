#include "render/world/CameraMath.h"

namespace render::world {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

Matrix4x4 ViewMatrix(Vector3 position, Quaternion rotation) {
    Matrix4x4 cameraToWorld = Matrix4x4::TRS(position, rotation, Vector3::one());
    return Matrix4x4::Scale({1, 1, -1}) * cameraToWorld.AffineInverse();
}

Matrix4x4 Orthographic(float size, float aspect, float nearPlane, float farPlane) {
    Matrix4x4 m;
    m(0, 0) = 1 / (size * aspect);
    m(1, 1) = 1 / size;
    m(2, 2) = -2 / (farPlane - nearPlane);
    m(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return m;
}

CameraView GameCameraView(Vector3 target, float size, float aspect) {
    // Far enough back that nothing on the islands comes between the lens and the target.
    constexpr float kDistance = 400;
    Quaternion rotation = Quaternion::Euler(kGameCameraEuler);
    Vector3 position = target - rotation * Vector3::forward() * kDistance;
    return {ViewMatrix(position, rotation), Orthographic(size, aspect, 1, 2 * kDistance)};
}

}  // namespace render::world
