/*
 * Builds, combines, applies and inverts placement matrices, and composes an object's placement
 * through its parents. The builders start from the identity and write only the cells they need,
 * which leaves the bottom row at 0, 0, 0, 1. MultiplyPoint and AffineInverse ignore that row, so
 * they suit affine matrices only.
 */
#include "engine/Matrix4x4.h"

#include <cmath>

#include "engine/Transform.h"

namespace engine {

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // The formulas below give a pure rotation only for a unit quaternion.
    q = q.Normalized();
    float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 r;
    r(0, 0) = 1 - 2 * (y * y + z * z);
    r(0, 1) = 2 * (x * y - z * w);
    r(0, 2) = 2 * (x * z + y * w);
    r(1, 0) = 2 * (x * y + z * w);
    r(1, 1) = 1 - 2 * (x * x + z * z);
    r(1, 2) = 2 * (y * z - x * w);
    r(2, 0) = 2 * (x * z - y * w);
    r(2, 1) = 2 * (y * z + x * w);
    r(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 r = Rotate(rotation);
    // Scaling the columns equals multiplying by a scale matrix on the right, so the object
    // stretches along its own axes before it turns. With scale.x = 2 and a quarter turn about y,
    // the first column (0, 0, -1) becomes (0, 0, -2).
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    return r;
}

// The right-hand matrix acts on a point first. The sums go into a separate result, so a matrix may
// be multiplied by itself.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, col);
            r(row, col) = sum;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

// An affine matrix's translation ends up in the bottom row, which MultiplyVector does not read;
// NormalMatrix results can therefore still turn directions.
Matrix4x4 Matrix4x4::Transposed() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    return r;
}

// The signed factor by which volumes grow. A negative value means the matrix mirrors: scale (-1,
// 1, 1) gives -1.
float Matrix4x4::Determinant3x3() const {
    const Matrix4x4& a = *this;
    return a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) -
           a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
           a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
}

Matrix4x4 Matrix4x4::AffineInverse() const {
    const Matrix4x4& a = *this;
    float det = Determinant3x3();
    // The limit applies to the product of the three scales: a uniform scale of 0.00005 gives about
    // 1.25e-13 and counts as singular.
    if (std::fabs(det) < 1e-12f) return identity();
    float inv = 1.f / det;
    Matrix4x4 r;
    // Each cell is a cofactor of the transposed position, divided by the determinant.
    r(0, 0) = (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) * inv;
    r(0, 1) = (a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2)) * inv;
    r(0, 2) = (a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1)) * inv;
    r(1, 0) = (a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2)) * inv;
    r(1, 1) = (a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0)) * inv;
    r(1, 2) = (a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2)) * inv;
    r(2, 0) = (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0)) * inv;
    r(2, 1) = (a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)) * inv;
    r(2, 2) = (a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)) * inv;
    // Needs the 3x3 part finished above, because undoing p * M + t means subtracting the
    // inverse-turned t. With scale 2 and x position 6, the inverse has 0.5 and -3, so world 10
    // goes back to 5 - 3 = 2.
    Vector3 t = r.MultiplyVector(a.GetPosition());
    r(0, 3) = -t.x;
    r(1, 3) = -t.y;
    r(2, 3) = -t.z;
    return r;
}

// Recurses up to the root and recomputes the whole chain on each call. The parent's matrix stands
// on the left, so the object's own placement applies first.
Matrix4x4 LocalToWorldMatrix(const Transform& transform) {
    Matrix4x4 local =
        Matrix4x4::TRS(transform.localPosition(), transform.localRotation(), transform.localScale());
    const Transform* parent = transform.parent();
    return parent ? LocalToWorldMatrix(*parent) * local : local;
}

}  // namespace engine
