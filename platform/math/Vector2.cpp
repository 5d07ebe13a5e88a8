#include "platform/math/Vector2.h"

namespace bt {

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    const Vector2 delta = target - current;
    const float distance = delta.Magnitude();
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    const float sqr = v.SqrMagnitude();
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

// atan2 keeps small angles accurate where acos of the normalised dot product would not.
float Vector2::Angle(Vector2 from, Vector2 to) {
    const float cross = from.x * to.y - from.y * to.x;
    return std::atan2(std::abs(cross), Dot(from, to)) * Math::Rad2Deg;
}

}  // namespace bt
