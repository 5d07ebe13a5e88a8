#pragma once
// Infinite plane: Dot(normal, p) + distance == 0 for points p on it; normal is unit length.
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace bt {

struct Plane {
    Vector3 normal = Vector3::Up();
    float distance = 0;

    Plane() = default;
    Plane(const Vector3& planeNormal, const Vector3& point)
        : normal(planeNormal.Normalized()), distance(-Vector3::Dot(normal, point)) {}

    // Positive on the side the normal points to.
    constexpr float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
    // True when the ray meets the plane at or ahead of its origin; enter is then the distance
    // along the ray. A ray parallel to the plane, or pointing away from it, misses and leaves enter
    // untouched.
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace bt
