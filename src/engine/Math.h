/*
 * Does its arithmetic on small values that are passed and returned by copy; of the operators, only
 * += and -= change their object. Rotations are built from AngleAxis and the quaternion product, in
 * which the right-hand factor acts first. The two Normalized methods answer a zero input with a
 * fixed fallback instead of NaN, and LookRotation tests for that fallback. Rotating a vector and
 * Inverse both count on a quaternion of unit length and do not check it.
 */
#pragma once
// Small value types the whole game shares: vectors, quaternions, colours.
// Rotations follow the usual game-engine convention: Euler angles in degrees,
// applied Z, then X, then Y (yaw last), left-handed with +y up.

#include <cmath>
#include <numbers>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Compares exactly, with no tolerance, so two results that differ by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Gives the zero vector for a length of 1e-6 or less, so a caller can tell a missing direction
    // by its zero length.
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-6f ? *this / m : Vector3{};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: Cross(up, forward) is right, Cross(forward, up) is
    // its opposite.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    // t is not clamped: from 0 to 10, t = 2 gives 20. Callers that need to stay between the ends
    // clamp it first.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
};

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Blends alpha like the other channels and does not clamp t, so channels can leave 0..1.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // 0xRRGGBB, fully opaque.
    static constexpr Color Hex(unsigned rgb, float alpha = 1) {
        // The masks drop any bits above the lowest 24, so alpha comes from its own argument only.
        // 0xFF8000 gives red 1, green 128/255 (about 0.502) and blue 0.
        return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

constexpr float Deg2Rad = std::numbers::pi_v<float> / 180.f;
constexpr float Rad2Deg = 180.f / std::numbers::pi_v<float>;

// A rotation by an angle about a unit axis n, held as n * sin(angle / 2) and cos(angle / 2). The
// default value turns nothing.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {}; }

    // (a * b) * v equals a * (b * v), so b turns first. Swapping the factors generally gives
    // another rotation.
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Rotates without building a matrix, for a unit quaternion only; another length would also
    // distort the vector. A quarter turn about y takes (0, 0, 1) as follows: u = (0, 0.707, 0), t
    // = (1.414, 0, 0), t * w = (1, 0, 0), Cross(u, t) = (0, 0, -1), and the sum is (1, 0, 0).
    Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // This is the conjugate, which equals the inverse only at unit length.
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // For unit quaternions this is the cosine of half the angle between the rotations, up to sign.
    // Slerp reads both the size and the sign.
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    Quaternion Normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 0 ? Quaternion{x / m, y / m, z / m, w / m} : identity();
    }

    // The axis may have any length above the limit in Vector3::Normalized. The angle is halved
    // because the product that rotates a vector applies the quaternion twice.
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 n = axis.Normalized();
        float h = degrees * Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    // Z first, then X, then Y.
    static Quaternion Euler(Vector3 degrees) {
        // The rightmost factor acts first, so the order of these factors is the rotation order.
        // EulerAngles relies on the same order, and the two must change together.
        return AngleAxis(degrees.y, Vector3::up()) * AngleAxis(degrees.x, Vector3::right()) *
               AngleAxis(degrees.z, Vector3::forward());
    }
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    // Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const;
    // t is clamped to 0..1, unlike in the Lerp functions here.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // The result turns +z onto forward. Up only settles the roll and need not be perpendicular to
    // forward; a zero forward gives the identity.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
};

// NaN fails both comparisons and comes back as NaN.
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Rounds halves to the nearest even number, as banker's rounding does.
inline float RoundToEven(float v) { return std::nearbyint(v); }

}  // namespace engine
