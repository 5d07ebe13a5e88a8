/*
 * Carries 3D points and directions through homogeneous arithmetic, with w telling the two apart.
 * FromPoint and FromDirection set w on the way in, and XYZ takes the other three components out.
 */
#pragma once
// Homogeneous 4-vector: what a matrix multiplies before the w divide.
#include <cmath>

#include "platform/math/Vector3.h"

namespace bt {

struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    // By default w is 0, so a default vector acts as a direction, not as the point at the origin.
    float w = 0;

    // A point carries w = 1 so translation applies; a direction w = 0 so it does not.
    static constexpr Vector4 FromPoint(const Vector3& p) { return {p.x, p.y, p.z, 1}; }
    static constexpr Vector4 FromDirection(const Vector3& d) { return {d.x, d.y, d.z, 0}; }
    // Drops w without dividing. After a projection, divide first: (2, 4, 6, 2) / 2 gives (1, 2,
    // 3).
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    // Subtracting two points leaves w = 1 - 1 = 0, a direction.
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    friend constexpr Vector4 operator*(float s, const Vector4& v) { return v * s; }
    friend constexpr bool operator==(const Vector4&, const Vector4&) = default;

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
};

inline bool ApproxEqual(const Vector4& a, const Vector4& b, float eps = 1e-4f) {
    return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.z - b.z) <= eps &&
           std::abs(a.w - b.w) <= eps;
}

}  // namespace bt
