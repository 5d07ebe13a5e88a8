/*
 * GoogleTest finds the PrintTo overloads through the namespace of their argument, so they must
 * stay in bt beside the maths types. The tolerance check uses them, through PrintToString, to show
 * both values. Everything here is inline or a template because several test files include this
 * header.
 */
#pragma once
// Readable failure output for the maths types, and a tolerance check that shows both sides.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace bt {

inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "Quaternion(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "Color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
inline void PrintTo(const Bounds& b, std::ostream* os) {
    *os << "Bounds(center ";
    PrintTo(b.center, os);
    *os << ", extents ";
    PrintTo(b.extents, os);
    *os << ")";
}
// Starts on a new line so that the four rows sit under one another, printed as written on paper
// and not in storage order.
inline void PrintTo(const Matrix4x4& m, std::ostream* os) {
    *os << "\n";
    for (int row = 0; row < 4; ++row) {
        *os << "  [" << m(row, 0) << ", " << m(row, 1) << ", " << m(row, 2) << ", " << m(row, 3) << "]\n";
    }
}

// EXPECT_TRUE(Near(actual, expected)) reports both values when they differ by more than eps.
template <typename T>
::testing::AssertionResult Near(const T& actual, const T& expected, float eps = 1e-4f) {
    // Both arguments must have exactly the same type for T to be deduced, so callers spell out
    // Vector3{...}. An eps of 0 asks for a match without tolerance.
    if (ApproxEqual(actual, expected, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << eps
                                         << " of " << ::testing::PrintToString(expected);
}

}  // namespace bt
