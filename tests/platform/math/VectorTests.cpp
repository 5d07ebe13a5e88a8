/*
 * Checks the arithmetic and geometry of the two, three and four component vectors, with the
 * left-handed basis fixed at compile time. Exact comparison is used where small whole numbers or
 * an unchanged input make the result exact, and a tolerance where a square root or division comes
 * in. Zero-length input recurs throughout, because normalising, projecting and measuring angles
 * would otherwise divide by zero.
 */
#include <gtest/gtest.h>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "tests/platform/math/MathTestSupport.h"

namespace bt {
namespace {

// Evaluated by the compiler, so these also require construction, comparison and the cross product
// to work in constant expressions.
static_assert(Vector2{1, 2}.y == 2, "Vector2 stays an aggregate");
static_assert(Vector3{1, 2}.z == 0, "missing Vector3 components default to zero");
// The three products run round the cycle Right, Up, Forward; swapping the factors of any of them
// would flip the sign.
static_assert(Vector3::Cross(Vector3::Right(), Vector3::Up()) == Vector3::Forward());
static_assert(Vector3::Cross(Vector3::Up(), Vector3::Forward()) == Vector3::Right());
static_assert(Vector3::Cross(Vector3::Forward(), Vector3::Right()) == Vector3::Up());

TEST(Vector3Test, OperatorsWorkComponentwise) {
    Vector3 v{1, 2, 3};
    // The value goes from (1, 2, 3) to (2, 3, 4), (4, 6, 8), (4, 4, 8) and finally (2, 2, 4).
    v += {1, 1, 1};
    v *= 2;
    v -= {0, 2, 0};
    v /= 2;
    EXPECT_EQ(v, (Vector3{2, 2, 4}));
    EXPECT_EQ((2.0f * Vector3{1, 2, 3} - Vector3{1, 1, 1}), (Vector3{1, 3, 5}));
    EXPECT_EQ((-Vector3{1, -2, 3}), (Vector3{-1, 2, -3}));
    // Equality has no tolerance: a difference of 0.0001 in one component makes vectors unequal.
    EXPECT_NE(v, (Vector3{2, 2, 4.0001f}));
    v[1] = 7;
    EXPECT_EQ(v[0] + v[1] + v[2], 13);
}

TEST(Vector3Test, NormalizedHasUnitLengthAndZeroStaysZero) {
    EXPECT_TRUE(Near((Vector3{3, 0, 4}.Normalized()), Vector3{0.6f, 0, 0.8f}, 1e-6f));
    EXPECT_FLOAT_EQ((Vector3{1e-3f, 2e-3f, -3e-3f}.Normalized().Magnitude()), 1);
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    // A length of 1e-7 is treated as zero, while the vector above with components around 1e-3 is
    // still normalised.
    EXPECT_EQ((Vector3{1e-7f, 0, 0}.Normalized()), Vector3::Zero());
    EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
    EXPECT_TRUE(Near((Vector2{0, -5}.Normalized()), Vector2::Down(), 1e-6f));
}

TEST(Vector3Test, AnglesAreUnsignedAndSignedAngleFollowsTheAxis) {
    struct Case {
        Vector3 from, to, axis;
        float angle, signedAngle;
    };
    // The sign tells whether the turn from the first to the second vector runs with or against the
    // axis. Vectors need not be of unit length: 0.0349102 / 2 is the tangent of 1 degree. A zero
    // vector gives an angle of 0.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right(), Vector3::Up(), 90, 90},
        {Vector3::Forward(), Vector3::Left(), Vector3::Up(), 90, -90},
        {Vector3::Forward(), Vector3::Down(), Vector3::Right(), 90, 90},
        {Vector3::Right(), Vector3::Up(), Vector3::Forward(), 90, 90},
        {Vector3::Forward(), Vector3::Back(), Vector3::Up(), 180, 180},
        {{1, 0, 1}, {0, 0, 3}, Vector3::Up(), 45, -45},
        {{2, 0, 0}, {2, 0.0349102f, 0}, Vector3::Forward(), 1, 1},
        {Vector3::Forward(), Vector3::Forward(), Vector3::Up(), 0, 0},
        {Vector3::Zero(), Vector3::Forward(), Vector3::Up(), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-3f);
    }
    // The cosine of so small an angle rounds to 1 in float, so taking its arc cosine would lose
    // the angle entirely.
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1e-4f, 0}), 1e-4f * Math::Rad2Deg, 1e-7f);
}

TEST(Vector2Test, AngleIsUnsignedDegrees) {
    EXPECT_NEAR(Vector2::Angle(Vector2::Right(), Vector2::Up()), 90, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2::Right(), Vector2::Down()), 90, 1e-4f);
    EXPECT_NEAR(Vector2::Angle({1, 1}, {-3, 0}), 135, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2::Zero(), Vector2::Up()), 0, 1e-4f);
}

TEST(Vector3Test, MoveTowardsStepsAlongTheLineAndLandsExactlyOnTarget) {
    const Vector3 target{10, 0, 0};
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::Zero(), target, 4), Vector3{4, 0, 0}, 1e-6f));
    // Only 1 unit remains and the step is 4, so the target itself is returned without overshoot or
    // rounding error.
    EXPECT_EQ(Vector3::MoveTowards({9, 0, 0}, target, 4), target);
    // With no distance left there is no direction to divide out, and the target must still come
    // back.
    EXPECT_EQ(Vector3::MoveTowards(target, target, 0), target);
    // The distance is 5, so a step of 2.5 goes half the way.
    EXPECT_TRUE(Near(Vector2::MoveTowards({0, 0}, {3, 4}, 2.5f), Vector2{1.5f, 2}, 1e-6f));
}

TEST(Vector3Test, ClampMagnitudeShortensOnlyLongVectors) {
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 6, 8}, 5), Vector3{0, 3, 4}, 1e-6f));
    // A length equal to the limit is not too long, so the vector comes back exactly as it was.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 4}, 5), (Vector3{0, 3, 4}));
    EXPECT_TRUE(Near(Vector2::ClampMagnitude({6, 8}, 1), Vector2{0.6f, 0.8f}, 1e-6f));
}

TEST(Vector3Test, ProjectionAndReflection) {
    const Vector3 v{3, 4, 5};
    // The vector projected onto has length 10, yet the result is the plain y part: its length must
    // cancel out.
    EXPECT_TRUE(Near(Vector3::Project(v, {0, 10, 0}), Vector3{0, 4, 0}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, {0, 10, 0}), Vector3{3, 0, 5}));
    EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::Up()), Vector3{1, 1, 0}));
}

TEST(Vector3Test, ComponentwiseHelpers) {
    const Vector3 a{1, 5, -3};
    const Vector3 b{4, 2, -1};
    EXPECT_EQ(Vector3::Min(a, b), (Vector3{1, 2, -3}));
    EXPECT_EQ(Vector3::Max(a, b), (Vector3{4, 5, -1}));
    EXPECT_EQ(Vector3::Scale(a, b), (Vector3{4, 10, 3}));
    EXPECT_FLOAT_EQ(Vector3::Dot(a, b), 17);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5);
    // The factor 2 is clamped to 1 and gives b exactly. Unclamped, the line below carries on past
    // b: 1 + 2 * 3 = 7, 5 - 2 * 3 = -1 and -3 + 2 * 2 = 1.
    EXPECT_EQ(Vector3::Lerp(a, b, 2), b);
    EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 2), Vector3{7, -1, 1}));
    EXPECT_EQ(Vector2::Scale({2, 3}, {4, 5}), (Vector2{8, 15}));
    EXPECT_EQ(Vector2::Min({2, 3}, {4, 1}), (Vector2{2, 1}));
}

TEST(Vector3Test, ConvertsToAndFromVector2ThroughXY) {
    EXPECT_EQ((Vector3{1, 2, 3}.XY()), (Vector2{1, 2}));
    EXPECT_EQ(Vector3::FromXY({4, 5}), (Vector3{4, 5, 0}));
}

TEST(Vector4Test, ArithmeticAndDot) {
    const Vector4 a{1, 2, 3, 4};
    EXPECT_EQ((a + a - Vector4{1, 1, 1, 1}), (Vector4{1, 3, 5, 7}));
    EXPECT_EQ(a * 2 / 4, (Vector4{0.5f, 1, 1.5f, 2}));
    EXPECT_FLOAT_EQ(Vector4::Dot(a, {1, 0, 1, 1}), 8);
    // With w at 1 a 4x4 matrix moves a point by its translation; with w at 0 a direction is only
    // turned and scaled.
    EXPECT_EQ(Vector4::FromPoint({1, 2, 3}).w, 1);
    EXPECT_EQ(Vector4::FromDirection({1, 2, 3}).w, 0);
}

}  // namespace
}  // namespace bt
