#include "platform/math/Quaternion.h"

namespace bt {

namespace {

Quaternion Add(const Quaternion& a, const Quaternion& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
Quaternion Scaled(const Quaternion& q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}
Quaternion Negated(const Quaternion& q) {
    return {-q.x, -q.y, -q.z, -q.w};
}
Quaternion Conjugate(const Quaternion& q) {
    return {-q.x, -q.y, -q.z, q.w};
}

// Rotation whose matrix has the given orthonormal columns.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    // Branch on the largest diagonal term so the square root never works on a tiny number.
    const float trace = right.x + up.y + forward.z;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(up.z - forward.y) / s, (forward.x - right.z) / s, (right.y - up.x) / s, 0.25f * s};
    } else if (right.x > up.y && right.x > forward.z) {
        const float s = std::sqrt(1.0f + right.x - up.y - forward.z) * 2.0f;
        q = {0.25f * s, (up.x + right.y) / s, (forward.x + right.z) / s, (up.z - forward.y) / s};
    } else if (up.y > forward.z) {
        const float s = std::sqrt(1.0f + up.y - right.x - forward.z) * 2.0f;
        q = {(up.x + right.y) / s, 0.25f * s, (forward.y + up.z) / s, (forward.x - right.z) / s};
    } else {
        const float s = std::sqrt(1.0f + forward.z - right.x - up.y) * 2.0f;
        q = {(forward.x + right.z) / s, (forward.y + up.z) / s, 0.25f * s, (right.y - up.x) / s};
    }
    return q.Normalized();
}

// Below this cosine of the pitch, roll is reported as 0 and folded into yaw; that misplaces the
// rotation by well under a thousandth of a degree.
constexpr float kGimbalCosPitch = 1e-6f;

// Degrees in [0, 360); the last step turns -0 into 0.
float WrapDegrees(float radians) {
    float d = radians * Math::Rad2Deg;
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d + 0.0f;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const float hx = x * Math::Deg2Rad * 0.5f;
    const float hy = y * Math::Deg2Rad * 0.5f;
    const float hz = z * Math::Deg2Rad * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    const float sy = std::sin(hy), cy = std::cos(hy);
    const float sz = std::sin(hz), cz = std::cos(hz);
    // Expanded product of yaw * pitch * roll.
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = axis.Normalized();
    if (n == Vector3::Zero()) return Identity();
    const float half = degrees * Math::Deg2Rad * 0.5f;
    const Vector3 v = n * std::sin(half);
    return {v.x, v.y, v.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    const Vector3 right = Vector3::Cross(up.Normalized(), f).Normalized();
    if (right == Vector3::Zero()) return FromToRotation(Vector3::Forward(), f);
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    const float d = Vector3::Dot(a, b);
    if (d < -1.0f + 1e-6f) {
        // Opposite directions: every perpendicular axis works; prefer the one nearest Up.
        Vector3 axis = (Vector3::Up() - a * a.y).Normalized();
        if (axis == Vector3::Zero()) axis = (Vector3::Right() - a * a.x).Normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion near = Dot(a, b) < 0.0f ? Negated(b) : b;
    // The angle between the two 4-vectors, from atan2 so it stays exact for close rotations.
    const Quaternion diff = Add(a, Negated(near));
    const Quaternion sum = Add(a, near);
    const float theta = 2.0f * std::atan2(std::sqrt(Dot(diff, diff)), std::sqrt(Dot(sum, sum)));
    const float sinTheta = std::sin(theta);
    if (sinTheta < 1e-6f) return Add(a, Scaled(Add(near, Negated(a)), t)).Normalized();
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Add(Scaled(a, wa), Scaled(near, wb)).Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    const float s = Math::Clamp01(t);
    const Quaternion near = Dot(a, b) < 0.0f ? Negated(b) : b;
    return Add(Scaled(a, 1.0f - s), Scaled(near, s)).Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    const float t = Math::Clamp(maxDegrees / angle, (angle - 180.0f) / angle, 1.0f);
    return SlerpUnclamped(from, to, t);
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float sqr = Dot(q, q);
    if (sqr == 0.0f) return Identity();
    return Scaled(Conjugate(q), 1.0f / sqr);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // Half the turn from a to b is the angle of the relative rotation's vector part against its w.
    const Quaternion d = Conjugate(a) * b;
    const float sinHalf = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(sinHalf, std::abs(d.w)) * Math::Rad2Deg;
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalized();
    // Entries of the rotation matrix (row, column) = yaw * pitch * roll.
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m01 = 2.0f * (q.x * q.y - q.w * q.z);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float m21 = 2.0f * (q.y * q.z + q.w * q.x);
    const float cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    const float pitch = std::atan2(-m12, cosPitch);
    // Roll comes from entries that shrink with cos(pitch), so near +-90 it is mostly noise; yaw is then
    // solved from the full-size entries of matrix * roll^-1, which keeps the triple an exact
    // decomposition of this rotation whatever roll turned out to be.
    const float roll = cosPitch < kGimbalCosPitch ? 0.0f : std::atan2(m10, m11);
    const float cr = std::cos(roll), sr = std::sin(roll);
    const float yaw = std::atan2(m21 * sr - m20 * cr, m00 * cr - m01 * sr);
    return {WrapDegrees(pitch), WrapDegrees(yaw), WrapDegrees(roll)};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length <= Math::Epsilon) return Identity();
    return Scaled(*this, 1.0f / length);
}

}  // namespace bt
