#pragma once
// Unit quaternion rotations. Euler angles are degrees applied z first, then x, then y:
// Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
// Positive angles follow the left-handed axes: yaw 90 turns Forward to Right, pitch 90 turns
// Forward to Down, roll 90 turns Right to Up.
#include <cmath>

#include "platform/math/Vector3.h"

namespace bt {

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion Euler(float x, float y, float z);
    // A zero axis gives Identity.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Forward axis along forward, up axis as close to up as it can be. A zero forward gives Identity;
    // a forward parallel to up falls back to the shortest turn from Forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    // Shortest turn taking the direction from onto to; opposite directions turn half way round an
    // axis perpendicular to from (Up where it can).
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // Both interpolate along the shorter of the two paths between a and b.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Math::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear blend: cheaper than Slerp, uneven speed over large angles.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    // Turns at most maxDegrees towards to; a negative step turns away, up to the opposite rotation.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    // Any non-zero quaternion has one; zero gives Identity.
    static Quaternion Inverse(const Quaternion& q);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle of the rotation taking a to b, in degrees, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);

    // Each component in [0, 360); x comes out in [0, 90] or [270, 360). At a pitch of +-90 degrees
    // yaw and roll are one freedom, and the whole turn is reported as yaw with roll 0.
    Vector3 EulerAngles() const;
    // A zero quaternion gives Identity.
    Quaternion Normalized() const;

    // a * b applies b first, then a.
    constexpr Quaternion operator*(const Quaternion& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    constexpr Quaternion& operator*=(const Quaternion& b) { return *this = *this * b; }
    constexpr Vector3 operator*(const Vector3& v) const {
        const Vector3 axis{x, y, z};
        const Vector3 t = Vector3::Cross(axis, v) * 2.0f;
        return v + t * w + Vector3::Cross(axis, t);
    }
    friend constexpr bool operator==(const Quaternion&, const Quaternion&) = default;
};

// Equal as rotations: q and -q are the same turn.
inline bool ApproxEqual(const Quaternion& a, const Quaternion& b, float eps = 1e-4f) {
    const auto near = [eps](const Quaternion& p, const Quaternion& q) {
        return std::abs(p.x - q.x) <= eps && std::abs(p.y - q.y) <= eps && std::abs(p.z - q.z) <= eps &&
               std::abs(p.w - q.w) <= eps;
    };
    return near(a, b) || near(a, {-b.x, -b.y, -b.z, -b.w});
}

}  // namespace bt
