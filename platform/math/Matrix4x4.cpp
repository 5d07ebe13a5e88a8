/*
 * Builds, combines, inverts and takes apart 4x4 transforms. Builders write either to m directly,
 * where m[12] to m[14] are the translation, or through r(row, col), which reaches the same
 * storage. Rotate and LookAt go through TRS, and GetLossyScale and GetRotation read back the
 * columns that TRS writes. Determinant and Inverse start from the same 2x2 minors, so Inverse
 * tests the very value that Determinant returns.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>
#include <limits>

namespace bt {

Matrix4x4 Matrix4x4::Translate(const Vector3& position) {
    Matrix4x4 r = Identity();
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    return TRS(Vector3::Zero(), rotation, Vector3::One());
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    Matrix4x4 r = Identity();
    r.m[0] = scale.x;
    r.m[5] = scale.y;
    r.m[10] = scale.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // The products below describe a pure rotation only for a unit quaternion; without this step
    // its length would leak into the scale.
    const Quaternion q = rotation.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    // Each column is one rotated axis times its own scale. A quarter turn about z has z = w =
    // 0.7071, so zz and wz are 0.5 and the first column is (0, 1, 0) * scale.x.
    r.m[0] = (1.0f - 2.0f * (yy + zz)) * scale.x;
    r.m[1] = 2.0f * (xy + wz) * scale.x;
    r.m[2] = 2.0f * (xz - wy) * scale.x;
    r.m[4] = 2.0f * (xy - wz) * scale.y;
    r.m[5] = (1.0f - 2.0f * (xx + zz)) * scale.y;
    r.m[6] = 2.0f * (yz + wx) * scale.y;
    r.m[8] = 2.0f * (xz + wy) * scale.z;
    r.m[9] = 2.0f * (yz - wx) * scale.z;
    r.m[10] = (1.0f - 2.0f * (xx + yy)) * scale.z;
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // The cotangent of half the angle: 90 degrees gives 1, and a wider view gives a smaller f,
    // which shrinks the picture.
    const float f = 1.0f / std::tan(fovYDegrees * Math::Deg2Rad * 0.5f);
    const float depth = zFar - zNear;
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // With near 1 and far 3 these two terms are 2 and -3. A point at z 1 gets clip z -1 and w 1,
    // so -1 after the divide; at z 3 it gets 3 and w 3, so 1. The planes must differ, or depth is
    // 0.
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = -2.0f * zFar * zNear / depth;
    // Copies view z into clip w, positive because the view looks down +z. m[15] stays 0, so w is
    // the distance along z and nothing else.
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    // Moves the middle of the range to 0. Left 0 and right 10 give a scale of 0.2 and an offset of
    // -1, so x 0 lands on -1 and x 10 on 1.
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
    return TRS(eye, Quaternion::LookRotation(target - eye, up), Vector3::One());
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * b(k, col);
            r(row, col) = sum;
        }
    }
    return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector4 r = *this * Vector4::FromPoint(p);
    if (r.w == 0.0f) return r.XYZ();
    return r.XYZ() / r.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

namespace {

// 2x2 minors of the top two rows (s) and bottom two rows (c); the determinant and every cofactor
// are sums of their products, which saves most of the multiplications of a plain expansion.
struct Minors {
    // In both arrays index 0 to 5 stands for the column pairs 01, 02, 03, 12, 13, 23. So s[i] and
    // c[5 - i] together use each of the four columns once, which is how DeterminantOf pairs them.
    float s[6];
    float c[6];
};

Minors ComputeMinors(const Matrix4x4& a) {
    Minors r;
    r.s[0] = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    r.s[1] = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    r.s[2] = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    r.s[3] = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    r.s[4] = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    r.s[5] = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    r.c[5] = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    r.c[4] = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    r.c[3] = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    r.c[2] = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    r.c[1] = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    r.c[0] = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    return r;
}

float DeterminantOf(const Minors& n) {
    // A diagonal of 2, 3, 4, 1 has s[0] = 6 and c[5] = 4 with every other s at 0, so the
    // determinant is 24.
    return n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] - n.s[4] * n.c[1] +
           n.s[5] * n.c[0];
}

}  // namespace

float Matrix4x4::Determinant() const {
    return DeterminantOf(ComputeMinors(*this));
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Minors n = ComputeMinors(*this);
    const float det = DeterminantOf(n);
    // Written as a negated >= so that a NaN determinant, for which the comparison is false, also
    // gives the zero matrix.
    if (!(std::abs(det) >= std::numeric_limits<float>::min())) return Matrix4x4{};
    const float k = 1.0f / det;
    const Matrix4x4& a = *this;
    const float* s = n.s;
    const float* c = n.c;
    Matrix4x4 r;
    // Entry (row, col) is the cofactor of a(col, row) over the determinant, so the indices are
    // transposed. The first two columns use the bottom minors c, the last two the top minors s.
    // For a diagonal of 2, 3, 4, 1 this entry is 3 * 4 / 24 = 0.5.
    r(0, 0) = (a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3]) * k;
    r(0, 1) = (-a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3]) * k;
    r(0, 2) = (a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3]) * k;
    r(0, 3) = (-a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3]) * k;
    r(1, 0) = (-a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1]) * k;
    r(1, 1) = (a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1]) * k;
    r(1, 2) = (-a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1]) * k;
    r(1, 3) = (a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1]) * k;
    r(2, 0) = (a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0]) * k;
    r(2, 1) = (-a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0]) * k;
    r(2, 2) = (a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0]) * k;
    r(2, 3) = (-a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0]) * k;
    r(3, 0) = (-a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0]) * k;
    r(3, 1) = (a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0]) * k;
    r(3, 2) = (-a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0]) * k;
    r(3, 3) = (a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0]) * k;
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) r(col, row) = (*this)(row, col);
    }
    return r;
}

Vector3 Matrix4x4::GetLossyScale() const {
    const Vector3 x = GetColumn(0).XYZ();
    const Vector3 y = GetColumn(1).XYZ();
    const Vector3 z = GetColumn(2).XYZ();
    // The triple product has the sign of the upper 3x3 determinant. Column lengths can't tell
    // which axis was flipped: a scale of (2, -3, 4) comes back as (-2, 3, 4), and GetRotation
    // makes up the difference with a half turn about z.
    const float mirror = Vector3::Dot(x, Vector3::Cross(y, z)) < 0.0f ? -1.0f : 1.0f;
    return {x.Magnitude() * mirror, y.Magnitude(), z.Magnitude()};
}

Quaternion Matrix4x4::GetRotation() const {
    // The x column is not read, so a mirror on x can't disturb the rotation; this is why
    // GetLossyScale reports every mirror there.
    return Quaternion::LookRotation(GetColumn(2).XYZ(), GetColumn(1).XYZ());
}

bool ApproxEqual(const Matrix4x4& a, const Matrix4x4& b, float eps) {
    for (int i = 0; i < 16; ++i) {
        // eps is an absolute limit for each element, so large translations are held to the same
        // tolerance as the rotation terms.
        if (std::abs(a.m[i] - b.m[i]) > eps) return false;
    }
    return true;
}

}  // namespace bt
