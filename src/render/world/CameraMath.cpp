/*
 * Builds view and projection matrices for the renderer and works backwards from them to points in
 * the world. GameCameraView joins ViewMatrix and Orthographic into a fixed-angle camera around a
 * target. ScreenOnPlane inverts a combined matrix to find where the screen's corners meet a
 * horizontal plane, and gives nothing when any corner has no such point.
 */
#include "render/world/CameraMath.h"

#include <cmath>
#include <utility>

namespace render::world {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

// The inverse of the camera's placement, then z negated: the engine looks along +z, GL along -z.
// For an unrotated camera at the origin, (0, 0, 5) becomes (0, 0, -5).
Matrix4x4 ViewMatrix(Vector3 position, Quaternion rotation) {
    Matrix4x4 cameraToWorld = Matrix4x4::TRS(position, rotation, Vector3::one());
    return Matrix4x4::Scale({1, 1, -1}) * cameraToWorld.AffineInverse();
}

// The size is half the visible height: with size 10 and aspect 2, x = 20 and y = 10 land on 1.
// Size, aspect and the plane distance must not be zero.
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
    // The far plane at twice the distance puts the target about midway in the depth range.
    return {ViewMatrix(position, rotation), Orthographic(size, aspect, 1, 2 * kDistance)};
}

std::optional<Matrix4x4> Inverse(const Matrix4x4& a) {
    // Gauss-Jordan elimination with partial pivoting on [a | identity].
    double left[4][4], right[4][4];
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            left[row][col] = a(row, col);
            right[row][col] = row == col ? 1 : 0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row)
            if (std::fabs(left[row][col]) > std::fabs(left[pivot][col])) pivot = row;
        // Even the largest remaining entry is nearly zero, so the matrix has no usable inverse.
        if (std::fabs(left[pivot][col]) < 1e-12) return std::nullopt;
        std::swap(left[col], left[pivot]);
        std::swap(right[col], right[pivot]);
        double scale = 1 / left[col][col];
        for (int k = 0; k < 4; ++k) left[col][k] *= scale, right[col][k] *= scale;
        for (int row = 0; row < 4; ++row) {
            if (row == col || left[row][col] == 0) continue;
            double factor = left[row][col];
            for (int k = 0; k < 4; ++k)
                left[row][k] -= factor * left[col][k], right[row][k] -= factor * right[col][k];
        }
    }
    Matrix4x4 inverse;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) inverse(row, col) = static_cast<float>(right[row][col]);
    return inverse;
}

namespace {

// A point given in normalised device coordinates, back in the world.
Vector3 Unproject(const Matrix4x4& inverse, float x, float y, float z) {
    const float* m = inverse.m;
    float w = m[3] * x + m[7] * y + m[11] * z + m[15];
    Vector3 p{m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
              m[2] * x + m[6] * y + m[10] * z + m[14]};
    // Undoes the perspective; for an orthographic matrix w is 1.
    return p / w;
}

}  // namespace

std::optional<std::array<Vector3, 4>> ScreenOnPlane(const Matrix4x4& viewProjection, float height) {
    std::optional<Matrix4x4> inverse = Inverse(viewProjection);
    if (!inverse) return std::nullopt;
    std::array<Vector3, 4> corners;
    for (int i = 0; i < 4; ++i) {
        // The bits of i pick the corner: bottom left, bottom right, top left, top right. This is
        // not an order around the outline.
        float x = (i & 1) ? 1.f : -1.f, y = (i & 2) ? 1.f : -1.f;
        Vector3 nearPoint = Unproject(*inverse, x, y, -1), farPoint = Unproject(*inverse, x, y, 1);
        float rise = farPoint.y - nearPoint.y;
        if (std::fabs(rise) < 1e-6f) return std::nullopt;
        float t = (height - nearPoint.y) / rise;
        // The plane must be crossed between the near and far points: from y 10 down to -30, height
        // 0 gives t = 0.25.
        if (t < 0 || t > 1) return std::nullopt;
        corners[static_cast<size_t>(i)] = nearPoint + (farPoint - nearPoint) * t;
    }
    return corners;
}

}  // namespace render::world
