/*
 * Turns quaternions into Euler angles, blends two rotations, and builds a rotation from a forward
 * and an up direction. EulerAngles undoes Quaternion::Euler and passes its results through
 * Wrap360; Slerp and LookRotation normalize what they compute, so rounding does not build up in
 * the result.
 */
#include "engine/Math.h"

#include <algorithm>

namespace engine {

namespace {
float Wrap360(float degrees) {
    // fmod keeps the sign of its input: -450 gives -90, which the next line turns into 270.
    float d = std::fmod(degrees, 360.f);
    if (d < 0) d += 360.f;
    if (d >= 359.9995f) d = 0;  // keep 360 - epsilon from showing up as 360
    return d;
}
}  // namespace

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): rotation = Ry * Rx * Rz.
    Quaternion q = Normalized();
    float sinX = 2.f * (q.w * q.x - q.y * q.z);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    sinX = std::clamp(sinX, -1.f, 1.f);
    float ex = std::asin(sinX);
    float ey, ez;
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.f * (q.x * q.z + q.w * q.y), 1.f - 2.f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.f * (q.x * q.y + q.w * q.z), 1.f - 2.f * (q.x * q.x + q.z * q.z));
    } else {
        // Gimbal lock: fold all roll into yaw.
        ey = std::atan2(-2.f * (q.x * q.z - q.w * q.y), 1.f - 2.f * (q.y * q.y + q.z * q.z));
        // Near 90 degrees of pitch, yaw and roll turn about the same axis: pitch 90, yaw 30, roll
        // 10 comes back as yaw 20, roll 0.
        ez = 0;
    }
    return {Wrap360(ex * Rad2Deg), Wrap360(ey * Rad2Deg), Wrap360(ez * Rad2Deg)};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    float cosom = Dot(a, b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter way.
    if (cosom < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosom = -cosom;
    }
    float k0, k1;
    // For nearly equal rotations sin(omega) nears zero, so plain linear weights replace the
    // division.
    if (cosom > 0.9995f) {
        k0 = 1 - t;
        k1 = t;
    } else {
        float omega = std::acos(cosom);
        float sinom = std::sin(omega);
        k0 = std::sin((1 - t) * omega) / sinom;
        k1 = std::sin(t * omega) / sinom;
    }
    return Quaternion{a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1}
        .Normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() < 1e-12f) return identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // Forward parallel to up leaves no cross product. Looking straight up, this gives u = (0, 0,
    // -1).
    if (r.SqrMagnitude() < 1e-12f) r = Vector3::right();
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix columns r, u, f -> quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // The branches keep the divisor s away from zero by solving for a large component first. A
    // half turn about y has trace -1 and m11 = 1, so s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

}  // namespace engine
