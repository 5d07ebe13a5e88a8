/*
 * Divides the origin's negated plane distance by the direction's component along the normal to
 * find a ray's hit.
 */
#include "platform/math/Plane.h"

namespace bt {

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction, normal);
    if (std::abs(along) <= Math::Epsilon) return false;
    const float t = -GetDistanceToPoint(ray.origin) / along;
    if (t < 0.0f) return false;
    enter = t;
    return true;
}

}  // namespace bt
