#pragma once
// Small vector and rotation types of the play plane. Positions are 3-component world points
// (z is 0 on the play plane); rotations are quaternions, in practice always about the z axis.

#include <algorithm>
#include <cmath>

namespace dw {

inline constexpr float kRad2Deg = 57.29578f;
inline constexpr float kDeg2Rad = 0.017453292f;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like a plane point
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 XY() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Moves from current towards target by at most maxDistance, never overshooting.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
        Vector3 d = target - current;
        float len = d.Magnitude();
        if (len <= maxDistance || len == 0.0f) return target;
        return current + d / len * maxDistance;
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    static constexpr Quaternion Identity() { return {}; }

    // Rotation of `degrees` about the z axis (the axis perpendicular to the map).
    static Quaternion AngleZ(float degrees) {
        float h = degrees * kDeg2Rad * 0.5f;
        return {0, 0, std::sin(h), std::cos(h)};
    }
    // Euler angles applied z, then x, then y, as game code writes headings; only the z part is
    // ever non-zero in this game, the others are kept for completeness.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);

    constexpr Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(Vector3 v) const;  // rotate a vector
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    constexpr bool operator==(const Quaternion&) const = default;

    // The heading about z in degrees, in [0, 360).
    float EulerZ() const;

    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation along the shortest arc; t is clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    Quaternion Normalized() const;
};

namespace mathf {
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}
}  // namespace mathf

}  // namespace dw
