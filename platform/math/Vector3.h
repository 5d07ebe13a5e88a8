/*
 * Does inline arithmetic on triples of floats and declares the longer operations that are defined
 * out of line. SqrMagnitude feeds Magnitude, which feeds Normalized and Distance, and
 * ProjectOnPlane is built on Project. A normal has to be unit length for Reflect, but not for the
 * two projections.
 */
#pragma once
// 3D vector. World axes: y up, x right, z forward (left-handed); the cross product keeps the usual
// formula, so Cross(Right, Up) is Forward.
#include <cassert>
#include <cmath>

#include "platform/math/Math.h"
#include "platform/math/Vector2.h"

namespace bt {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }

    // Drops z. FromXY fills in 0 for it, so a round trip keeps x and y alone.
    constexpr Vector2 XY() const { return {x, y}; }
    static constexpr Vector3 FromXY(Vector2 v) { return {v.x, v.y, 0}; }

    // Index 0 is x, 1 is y and 2 is z. Where NDEBUG removes the assert, any other index reaches z.
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    friend constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }
    // Exact comparison. It suits testing a Normalized result against Zero, because a vector that
    // is too short comes back as exactly Zero.
    friend constexpr bool operator==(const Vector3&, const Vector3&) = default;

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Vectors no longer than Math::Epsilon come back as zero rather than as noise.
    Vector3 Normalized() const {
        const float length = Magnitude();
        return length > Math::Epsilon ? *this / length : Zero();
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Order matters: Cross(Up, Right) is (0, 0, -1), the reverse of Cross(Right, Up). Parallel or
    // zero inputs give a zero vector, which is how LookRotation notices a forward parallel to up.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    // t is not limited, so values outside 0 to 1 extrapolate; at t = 1 the result equals b only to
    // within rounding.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return a + (b - a) * t;
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Math::Clamp01(t));
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Picks per component, so the result may be neither input: (1, 5, 0) and (3, 2, 0) give (1, 2,
    // 0).
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }

    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    // Onto a direction too short to trust, the projection is zero.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    // Removes the part of v along the normal: (3, 4, 0) against Up leaves (3, 0, 0). With a normal
    // too short for Project, v comes back unchanged.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        return v - Project(v, planeNormal);
    }
    // Flips the part along normal, which must be unit length or the flip is scaled wrongly. For
    // (1, -1, 0) off Up the dot is -1, so twice Up is added, giving (1, 1, 0).
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        return direction - normal * (2.0f * Dot(normal, direction));
    }
    // Unsigned, in degrees, in [0, 180].
    static float Angle(const Vector3& from, const Vector3& to);
    // Positive when turning from -> to is a positive turn about axis (Forward to Right about Up is +90).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
};

inline bool ApproxEqual(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.z - b.z) <= eps;
}

}  // namespace bt
