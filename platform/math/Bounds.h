#pragma once
// Axis-aligned box as centre and half-size, the form colliders and renderers report.
#include <span>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace bt {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    static constexpr Bounds FromCenterSize(const Vector3& center, const Vector3& size) {
        return {center, size * 0.5f};
    }
    static constexpr Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    // The smallest box holding every point; `empty` when there are none.
    static constexpr Bounds Around(std::span<const Vector3> points, const Bounds& empty = {}) {
        if (points.empty()) return empty;
        Vector3 lo = points[0], hi = points[0];
        for (const Vector3& p : points) {
            lo = Vector3::Min(lo, p);
            hi = Vector3::Max(hi, p);
        }
        return FromMinMax(lo, hi);
    }

    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) { *this = FromMinMax(min, max); }

    // Points on the faces are inside.
    constexpr bool Contains(const Vector3& p) const {
        const Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Boxes that only touch intersect.
    constexpr bool Intersects(const Bounds& o) const {
        const Vector3 lo = Min(), hi = Max(), oLo = o.Min(), oHi = o.Max();
        return lo.x <= oHi.x && hi.x >= oLo.x && lo.y <= oHi.y && hi.y >= oLo.y && lo.z <= oHi.z &&
               hi.z >= oLo.z;
    }
    constexpr void Encapsulate(const Vector3& p) {
        SetMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p));
    }
    constexpr void Encapsulate(const Bounds& o) {
        SetMinMax(Vector3::Min(Min(), o.Min()), Vector3::Max(Max(), o.Max()));
    }
    // The size grows by amount on every axis (each face moves out by half of it).
    constexpr void Expand(float amount) { extents += Vector3::One() * (amount * 0.5f); }

    // The point itself when inside.
    constexpr Vector3 ClosestPoint(const Vector3& p) const {
        return Vector3::Min(Vector3::Max(p, Min()), Max());
    }
    constexpr float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }

    // Slab test along origin + direction * t for t >= 0. distance is t at the entry point, in units of
    // direction's length, and 0 when origin is inside; direction need not be normalised. A miss
    // leaves distance untouched.
    bool IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const;
    // Box around this one carried through an affine matrix: the same box as around its eight
    // transformed corners, without transforming them one by one.
    Bounds Transformed(const Matrix4x4& matrix) const;
};

inline bool ApproxEqual(const Bounds& a, const Bounds& b, float eps = 1e-4f) {
    return ApproxEqual(a.center, b.center, eps) && ApproxEqual(a.extents, b.extents, eps);
}

}  // namespace bt
