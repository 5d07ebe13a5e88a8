/*
 * Computes limited steps, length caps, projections and angles from the inline vector helpers,
 * guarding each division against a zero length.
 */
#include "platform/math/Vector3.h"

namespace bt {

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta = target - current;
    const float distance = delta.Magnitude();
    // The zero test matters for a negative maxDistance, where equal points would otherwise divide
    // by zero.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqr = v.SqrMagnitude();
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqr = onNormal.SqrMagnitude();
    if (sqr <= Math::Epsilon * Math::Epsilon) return Zero();
    // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0) is
    // 6 / 4 times it, (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

// atan2 keeps small angles accurate where acos of the normalised dot product would not.
float Vector3::Angle(const Vector3& from, const Vector3& to) {
    return std::atan2(Cross(from, to).Magnitude(), Dot(from, to)) * Math::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Math::Sign(Dot(axis, Cross(from, to)));
}

}  // namespace bt
