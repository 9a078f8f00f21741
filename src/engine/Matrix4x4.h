#pragma once
// A 4x4 transform matrix, column-major as OpenGL takes it (m[column * 4 + row]), so a matrix
// goes to a shader or a camera as it is. Points are columns: world = M * local.

#include "engine/Math.h"

namespace engine {

class Transform;

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4x4 identity() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 Rotate(Quaternion q);
    // Translation * rotation * scale: the placement of an object relative to its parent.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

    float& operator()(int row, int column) { return m[column * 4 + row]; }
    float operator()(int row, int column) const { return m[column * 4 + row]; }
    Matrix4x4 operator*(const Matrix4x4& o) const;

    Vector3 MultiplyPoint(Vector3 p) const;   // affine: w taken as 1, no perspective divide
    Vector3 MultiplyVector(Vector3 v) const;  // direction: translation ignored
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    Matrix4x4 Transposed() const;
    // The inverse of an affine matrix (rotation, scale, translation); a singular one gives
    // the identity, since a zero scale has no meaningful inverse to draw with.
    Matrix4x4 AffineInverse() const;
    float Determinant3x3() const;
    // Turns normals the way the matrix turns surfaces, non-uniform scale included.
    Matrix4x4 NormalMatrix() const { return AffineInverse().Transposed(); }
};

// The object's local-to-world matrix, composed through its parents.
Matrix4x4 LocalToWorldMatrix(const Transform& transform);

}  // namespace engine
