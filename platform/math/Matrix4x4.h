#pragma once
// 4x4 float matrix, column-major (m[col * 4 + row]) so Data() goes to GL as it is.
// Vectors are columns: M * v, and A * B applies B first.
#include <cassert>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace bt {

struct Matrix4x4 {
    // A default matrix is all zero; start from Identity() to build transforms.
    float m[16] = {};

    static constexpr Matrix4x4 Identity() { return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}; }
    static Matrix4x4 Translate(const Vector3& position);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    // Translate * Rotate * Scale, built directly.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    // View space is left-handed and looks down +z; near maps to clip z -1 and far to +1 (GL style).
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
    // World matrix of an object standing at eye and facing target; invert it for a view matrix.
    static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up);

    float& operator()(int row, int col) {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }
    float operator()(int row, int col) const {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }
    Vector4 GetColumn(int col) const {
        assert(col >= 0 && col < 4);
        return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
    }
    const float* Data() const { return m; }

    Matrix4x4 operator*(const Matrix4x4& b) const;
    Vector4 operator*(const Vector4& v) const;
    friend bool operator==(const Matrix4x4&, const Matrix4x4&) = default;

    // Full projective transform with the w divide; a w of exactly 0 (a point on the eye plane of a
    // projection) is left undivided instead of turning into infinities.
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transforms only: ignores the bottom row, so it is cheaper than MultiplyPoint.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Directions: rotation and scale, no translation.
    Vector3 MultiplyVector(const Vector3& v) const;

    // A singular matrix (|determinant| below the smallest normal float) has no inverse and gives the
    // all-zero matrix, which collapses everything to the origin rather than producing infinities.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;

    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // Column lengths; a mirrored matrix (negative determinant) reports the mirror on x, so that
    // TRS(GetPosition(), GetRotation(), GetLossyScale()) rebuilds any matrix made by TRS.
    Vector3 GetLossyScale() const;
    // The rotation that points Forward along the z column and Up as near the y column as it can;
    // scale and skew drop out.
    Quaternion GetRotation() const;
};

bool ApproxEqual(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-4f);

}  // namespace bt
