#include "platform/core/math.h"

namespace dw {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    float cx = std::cos(xDeg * kDeg2Rad * 0.5f), sx = std::sin(xDeg * kDeg2Rad * 0.5f);
    float cy = std::cos(yDeg * kDeg2Rad * 0.5f), sy = std::sin(yDeg * kDeg2Rad * 0.5f);
    Quaternion qx{sx, 0, 0, cx}, qy{0, sy, 0, cy};
    return qy * qx * AngleZ(zDeg);
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(u x v) + 2u x (u x v), with u the vector part.
    Vector3 u{x, y, z};
    auto cross = [](Vector3 a, Vector3 b) {
        return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    Vector3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

float Quaternion::EulerZ() const {
    // Exact for rotations about z; for others it is the z part of a z-x-y decomposition.
    float siny = 2.0f * (w * z + x * y);
    float cosy = 1.0f - 2.0f * (y * y + z * z);
    float deg = std::atan2(siny, cosy) * kRad2Deg;
    if (deg < 0) deg += 360.0f;
    if (deg >= 360.0f) deg -= 360.0f;
    return deg;
}

Quaternion Quaternion::Normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-12f) return Identity();
    return {x / n, y / n, z / n, w / n};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = mathf::Clamp01(t);
    Quaternion b = bIn;
    float cosom = Dot(a, b);
    if (cosom < 0) {  // take the shorter way round
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0, s1;
    if (cosom > 0.9995f) {  // nearly parallel: linear blend is exact enough and stable
        s0 = 1.0f - t;
        s1 = t;
    } else {
        float omega = std::acos(cosom);
        float sinom = std::sin(omega);
        s0 = std::sin((1.0f - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    return Quaternion{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z,
                      s0 * a.w + s1 * b.w}
        .Normalized();
}

}  // namespace dw
