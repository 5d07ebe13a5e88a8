/*
 * Checks the 4x4 matrix: building it from position, rotation and scale, taking it apart,
 * multiplying, inverting and projecting. Vectors are columns, so in a product the right-hand
 * matrix acts first, and translation sits in the last column. Objects look along +z, and
 * projections map visible depth to -1..1. Several tests share one table of transforms and compare
 * whole matrices, which catches errors in any element.
 */
#include "platform/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/math/MathTestSupport.h"

namespace bt {
namespace {

struct TrsCase {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// The awkward entries have a purpose: a pitch of 89.9 is close to where Euler angles lose a degree
// of freedom, negative scales mirror the axes, and a scale of 0.01 gives a determinant of only
// 0.000001, which must still count as invertible.
const TrsCase kTrsCases[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-5, 0.5f, 9}, {30, -60, 15}, {2, 3, 0.5f}},
    {{0, 10, 0}, {89.9f, 10, 0}, {1, 1, 1}},
    {{4, 4, 4}, {10, 200, 350}, {-1, 1, 1}},
    {{0, 0, -7}, {45, 45, 45}, {0.01f, 0.01f, 0.01f}},
    {{2, -3, 1}, {0, 0, 180}, {1, -2, 3}},
};

TEST(Matrix4x4Test, StoresColumnsContiguously) {
    Matrix4x4 m = Matrix4x4::Identity();
    m(1, 3) = 7;
    // Column 3, row 1 is element 3 * 4 + 1 = 13, so the translation occupies elements 12 to 14.
    EXPECT_EQ(m.Data()[3 * 4 + 1], 7);
    EXPECT_TRUE(Near(Matrix4x4::Translate({1, 2, 3}).GetPosition(), Vector3{1, 2, 3}, 0));
    EXPECT_EQ(Matrix4x4::Translate({1, 2, 3}).m[12], 1);
}

TEST(Matrix4x4Test, TrsTimesItsInverseIsIdentity) {
    for (const TrsCase& c : kTrsCases) {
        const Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
        // Both orders are checked because an inverse has to work from either side.
        EXPECT_TRUE(Near(m * m.Inverse(), Matrix4x4::Identity(), 1e-4f)) << ::testing::PrintToString(c.euler);
        EXPECT_TRUE(Near(m.Inverse() * m, Matrix4x4::Identity(), 1e-4f)) << ::testing::PrintToString(c.euler);
    }
}

TEST(Matrix4x4Test, TrsEqualsTranslateTimesRotateTimesScale) {
    for (const TrsCase& c : kTrsCases) {
        const Quaternion q = Quaternion::Euler(c.euler);
        // Read from the right: scale first, then rotation, then translation. Another order would
        // scale or turn the position as well.
        const Matrix4x4 composed =
            Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(c.scale);
        EXPECT_TRUE(Near(Matrix4x4::TRS(c.position, q, c.scale), composed, 1e-5f));
    }
}

TEST(Matrix4x4Test, DecomposesIntoTheTrsItWasBuiltFrom) {
    for (const TrsCase& c : kTrsCases) {
        const Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
        const Matrix4x4 rebuilt = Matrix4x4::TRS(m.GetPosition(), m.GetRotation(), m.GetLossyScale());
        // The rebuilt matrix is compared, not the parts, because a mirrored transform can be split
        // into rotation and scale in more than one way.
        EXPECT_TRUE(Near(rebuilt, m, 1e-4f)) << ::testing::PrintToString(c.euler);
    }
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
    EXPECT_TRUE(Near(m.GetPosition(), Vector3{1, 2, 3}, 0));
    EXPECT_TRUE(Near(m.GetLossyScale(), Vector3{2, 3, 4}, 1e-5f));
    EXPECT_TRUE(Near(m.GetRotation(), Quaternion::Euler(10, 20, 30), 1e-5f));
}

TEST(Matrix4x4Test, PointsTakeTranslationAndVectorsDoNot) {
    const Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // A yaw of 90 turns forward into +x, the scale makes it 2 long, and the position adds 10,
    // giving 12. A vector skips the last step and stays at 2.
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::Forward()), Vector3{12, 0, 0}, 1e-5f));
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::Forward()), Vector3{12, 0, 0}, 1e-5f));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Forward()), Vector3{2, 0, 0}, 1e-5f));
    EXPECT_TRUE(Near(m * Vector4{0, 0, 1, 1}, Vector4{12, 0, 0, 1}, 1e-5f));
    // The fourth component decides whether the translation counts: 1 for a point, 0 for a
    // direction.
    EXPECT_TRUE(Near(m * Vector4{0, 0, 1, 0}, Vector4{2, 0, 0, 0}, 1e-5f));
}

TEST(Matrix4x4Test, ProductAppliesTheRightHandMatrixFirst) {
    const Matrix4x4 move = Matrix4x4::Translate({5, 0, 0});
    const Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(Near((move * turn).MultiplyPoint(Vector3::Forward()), Vector3{6, 0, 0}, 1e-5f));
    // Here the move comes first: (0, 0, 1) becomes (5, 0, 1), and the turn sends x to -z and z to
    // x, giving (1, 0, -5).
    EXPECT_TRUE(Near((turn * move).MultiplyPoint(Vector3::Forward()), Vector3{1, 0, -5}, 1e-5f));
}

TEST(Matrix4x4Test, PerspectiveMapsTheViewAxisToTheClipCentreAndDepthToMinusOneOne) {
    const float zNear = 0.3f, zFar = 1000;
    const Matrix4x4 p = Matrix4x4::Perspective(60, 9.0f / 16.0f, zNear, zFar);
    struct Case {
        Vector3 view, ndc;
    };
    // The field of view of 60 is vertical, so at depth 10 the upper edge is tan(30) * 10, about
    // 5.77, above the axis. The half width is 9/16 of that.
    const float halfHeight = std::tan(30 * Math::Deg2Rad) * 10;
    // Depth comes out as a - b / z, with a = (far + near) / (far - near) and b = 2 * far * near /
    // (far - near). That gives -1 at the near plane and 1 at the far plane, and it is not linear
    // in between.
    const Case cases[] = {
        {{0, 0, zNear}, {0, 0, -1}},
        {{0, 0, zFar}, {0, 0, 1}},
        {{0, 0, 50}, {0, 0, (zFar + zNear) / (zFar - zNear) - 2 * zFar * zNear / (zFar - zNear) / 50}},
        {{0, halfHeight, 10},
         {0, 1, (zFar + zNear) / (zFar - zNear) - 2 * zFar * zNear / (zFar - zNear) / 10}},
        {{halfHeight * 9 / 16, -halfHeight, 10}, {1, -1, p.MultiplyPoint({0, 0, 10}).z}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(p.MultiplyPoint(c.view), c.ndc, 1e-4f)) << ::testing::PrintToString(c.view);
    }
    EXPECT_GT((p * Vector4{0, 0, 5, 1}).w, 0) << "points in front of the eye keep a positive w";
}

TEST(Matrix4x4Test, OrthographicMapsTheBoxOntoTheClipCube) {
    const Matrix4x4 o = Matrix4x4::Orthographic(-4, 6, -1, 3, 1, 11);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -1, 1}), Vector3{-1, -1, -1}, 1e-5f));
    EXPECT_TRUE(Near(o.MultiplyPoint({6, 3, 11}), Vector3{1, 1, 1}, 1e-5f));
    // The middle of the box, ((-4 + 6) / 2, (-1 + 3) / 2, (1 + 11) / 2) = (1, 1, 6), must land on
    // the origin.
    EXPECT_TRUE(Near(o.MultiplyPoint({1, 1, 6}), Vector3{0, 0, 0}, 1e-5f));
}

TEST(Matrix4x4Test, LookAtPlacesAnObjectAtEyeFacingTarget) {
    const Vector3 eye{0, 10, -10};
    const Vector3 target{0, 0, 0};
    const Matrix4x4 m = Matrix4x4::LookAt(eye, target, Vector3::Up());
    EXPECT_TRUE(Near(m.GetPosition(), eye, 0));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Forward()), (target - eye).Normalized(), 1e-5f));
    // The line of sight has no x part, so the right axis stays as it was.
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Right()), Vector3::Right(), 1e-5f));
    // Its inverse is the view matrix: the target lies straight ahead on +z.
    const Vector3 inView = m.Inverse().MultiplyPoint(target);
    // The distance from eye to target is the square root of 200, about 14.14.
    EXPECT_TRUE(Near(inView, Vector3{0, 0, (target - eye).Magnitude()}, 1e-4f));
}

TEST(Matrix4x4Test, GeneralInverseHandlesDenseMatrices) {
    // Rows (2 1 0 1), (1 4 2 0), (0 1 5 1), (3 0 1 3): every cofactor is in play.
    const Matrix4x4 m{{2, 1, 0, 3, 1, 4, 1, 0, 0, 2, 5, 1, 1, 0, 1, 3}};
    // The initialiser lists columns, so its first four numbers are the first column. Along the top
    // row the determinant is 2 * 50 - 1 * 20 + 0 - 1 * 55 = 25.
    EXPECT_FLOAT_EQ(m.Determinant(), 25);
    EXPECT_TRUE(Near(m * m.Inverse(), Matrix4x4::Identity(), 1e-5f));
    EXPECT_TRUE(Near(m.Inverse() * m, Matrix4x4::Identity(), 1e-5f));
}

TEST(Matrix4x4Test, GeneralInverseHandlesProjections) {
    const Matrix4x4 p = Matrix4x4::Perspective(45, 1.5f, 0.1f, 100);
    EXPECT_TRUE(Near(p * p.Inverse(), Matrix4x4::Identity(), 1e-4f));
    const Vector3 viewPoint{1, -2, 30};
    // The tolerance is wide because depth is squeezed far from the eye: near z = 30 a whole unit
    // changes the projected depth by about 0.0002, so small rounding errors grow on the way back.
    EXPECT_TRUE(Near(p.Inverse().MultiplyPoint(p.MultiplyPoint(viewPoint)), viewPoint, 1e-2f));
}

TEST(Matrix4x4Test, SingularMatrixInvertsToAllZero) {
    const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.Determinant(), 0);
    // A matrix that flattens an axis has no inverse, and callers get all zeros instead of
    // infinities from dividing by 0.
    EXPECT_EQ(flat.Inverse(), Matrix4x4{});
    EXPECT_EQ(Matrix4x4{}.Inverse(), Matrix4x4{});
}

TEST(Matrix4x4Test, DeterminantAndTranspose) {
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).Determinant(), 24);
    // Rotation and translation leave the determinant alone, so the mirrored x axis alone makes it
    // -1.
    EXPECT_FLOAT_EQ(Matrix4x4::TRS({5, 6, 7}, Quaternion::Euler(10, 20, 30), {-1, 1, 1}).Determinant(), -1);
    const Matrix4x4 m = Matrix4x4::TRS({5, 6, 7}, Quaternion::Euler(10, 20, 30), {1, 2, 3});
    EXPECT_EQ(m.Transpose()(3, 0), 5);
    EXPECT_EQ(m.Transpose().Transpose(), m);
    const Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Euler(10, 20, 30));
    // The transpose undoes a pure rotation, which would not hold with scale mixed in.
    EXPECT_TRUE(Near(r.Transpose(), r.Inverse(), 1e-6f));
}

}  // namespace
}  // namespace bt
