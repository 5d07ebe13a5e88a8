/*
 * Checks rotations built from Euler angles, axes, directions and blends against results that can
 * be worked out by hand. Angles are in degrees, the basis is left-handed, and products apply their
 * right-hand factor first; the early tests fix those conventions, and later ones use Euler to
 * state the rotation they expect. Most tests loop over a table of cases and compare within a
 * tolerance, because the results come from float trigonometry. Exact comparison is kept for
 * fallbacks such as the identity and for results that must match bit for bit.
 */
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/math/MathTestSupport.h"

namespace bt {
namespace {

// Turns unit basis vectors by quarter and half turns, so that each expected result is again a
// basis vector and a wrong sign or axis shows at once. In the last case roll takes Right to Up,
// pitch takes Up to Forward, and yaw takes Forward back to Right.
TEST(QuaternionTest, EulerAnglesTurnTheBasisTheLeftHandedWay) {
    struct Case {
        Vector3 euler, input, expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{0, 90, 0}, Vector3::Right(), Vector3::Back()},
        {{0, -90, 0}, Vector3::Forward(), Vector3::Left()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        {{90, 0, 0}, Vector3::Up(), Vector3::Forward()},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{0, 0, 90}, Vector3::Up(), Vector3::Left()},
        {{180, 0, 0}, Vector3::Up(), Vector3::Down()},
        // Roll first, then pitch, then yaw.
        {{90, 90, 0}, Vector3::Up(), Vector3::Right()},
        {{0, 90, 90}, Vector3::Up(), Vector3::Forward()},
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},
        {{90, 90, 90}, Vector3::Right(), Vector3::Right()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected, 1e-6f))
            << "Euler" << ::testing::PrintToString(c.euler) << " on " << ::testing::PrintToString(c.input);
    }
}

// Rebuilds the Euler rotation from three single-axis turns. The roll about Forward stands
// rightmost because it must act first, and the yaw about Up stands leftmost because it acts last.
TEST(QuaternionTest, EulerIsYawTimesPitchTimesRoll) {
    // Angles outside one turn are allowed as input: a pitch of 400 is the same turn as 40, and a
    // roll of -720 is no turn at all.
    const Vector3 angles[] = {{10, 20, 30}, {-45, 170, 80}, {89, -33, 250}, {400, 0, -720}};
    for (const Vector3& a : angles) {
        const Quaternion composed = Quaternion::AngleAxis(a.y, Vector3::Up()) *
                                    Quaternion::AngleAxis(a.x, Vector3::Right()) *
                                    Quaternion::AngleAxis(a.z, Vector3::Forward());
        EXPECT_TRUE(Near(Quaternion::Euler(a), composed, 1e-6f)) << ::testing::PrintToString(a);
    }
}

TEST(QuaternionTest, ProductAppliesTheRightHandRotationFirst) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    // Pitch acts first and takes Up to Forward, then yaw takes Forward to Right.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::Up(), Vector3::Right(), 1e-6f));
    // With the factors swapped, yaw leaves Up where it is and pitch then takes it to Forward, so
    // the two products differ.
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::Up(), Vector3::Forward(), 1e-6f));
    // The compound form multiplies on the right, so q becomes yaw * pitch and not pitch * yaw; the
    // exact comparison also demands the same arithmetic as the plain product.
    Quaternion q = yaw;
    q *= pitch;
    EXPECT_EQ(q, yaw * pitch);
}

// Converts angles to a quaternion and back. The result lies in [0, 360), so -30 comes back as 330
// and 360 as 0.
TEST(QuaternionTest, EulerAnglesGiveBackTheAnglesWrappedIntoZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 180, 0}, {0, 180, 0}},
        {{10, 200, 350}, {10, 200, 350}},
        {{85, 10, 20}, {85, 10, 20}},
        {{-85, 300, 100}, {275, 300, 100}},
        // Past 90 the same rotation is reported with the pitch folded back.
        {{100, 0, 0}, {80, 180, 180}},
        {{90, 30, 0}, {90, 30, 0}},
        {{-90, 120, 0}, {270, 120, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 out = Quaternion::Euler(c.in).EulerAngles();
        // These vectors hold degrees, so the tolerance is two thousandths of a degree.
        EXPECT_TRUE(Near(out, c.out, 2e-3f)) << "in " << ::testing::PrintToString(c.in);
    }
}

// At a pitch of 90 or -90, yaw and roll turn about the same line, so many angle triples describe
// one rotation. The test therefore compares the rotation rebuilt from the angles and not the
// angles themselves.
TEST(QuaternionTest, EulerAnglesRebuildTheSameRotationNearTheGimbalPoles) {
    // The pitches close in on both poles and step just past them, where a switch between a general
    // and a polar formula would leave a jump.
    const float pitches[] = {89, 89.9f, 89.99f, 89.999f, 90, 90.001f, 270.001f, -89.99f, -90};
    const Vector3 yawRolls[] = {{0, 0, 0}, {0, 30, 0}, {0, 0, 30}, {0, 123, -77}, {0, -170, 170}};
    for (float pitch : pitches) {
        for (const Vector3& yr : yawRolls) {
            const Quaternion q = Quaternion::Euler(pitch, yr.y, yr.z);
            const Vector3 e = q.EulerAngles();
            // The range is half open: an angle that rounds up to 360 must be given as 0.
            for (int i = 0; i < 3; ++i) {
                EXPECT_GE(e[i], 0.0f);
                EXPECT_LT(e[i], 360.0f);
            }
            EXPECT_LT(Quaternion::Angle(Quaternion::Euler(e), q), 1e-3f)
                << "pitch " << pitch << " yaw " << yr.y << " roll " << yr.z;
        }
    }
}

// With pitch at 90, a roll about the now downward forward axis is a yaw the other way. Only the
// difference counts, so yaw 50 and roll 20 come back as yaw 30 and roll 0.
TEST(QuaternionTest, EulerAnglesAtAPoleReportTheWholeTurnAsYaw) {
    const Vector3 e = Quaternion::Euler(90, 50, 20).EulerAngles();
    EXPECT_TRUE(Near(e, Vector3{90, 30, 0}, 2e-3f)) << ::testing::PrintToString(e);
}

// Checks properties that hold for each pair of directions instead of listing quaternions: unit
// length, forward on target, and up not pointing away from the requested up.
TEST(QuaternionTest, LookRotationPointsForwardAlongTheGivenDirection) {
    struct Case {
        Vector3 forward, up;
    };
    // Besides ordinary directions, the table holds forwards that are not of unit length, forwards
    // parallel or almost parallel to up, and a zero up. In the parallel and zero cases the up
    // vector cannot settle the roll, yet a valid rotation must still come out.
    const Case cases[] = {
        {{0, 0, 1}, Vector3::Up()},  {{1, 0, 0}, Vector3::Up()},      {{0, 0, -3}, Vector3::Up()},
        {{1, 2, 3}, Vector3::Up()},  {{-4, -1, 0.5f}, Vector3::Up()}, {{0, 1, 0}, Vector3::Up()},
        {{0, -2, 0}, Vector3::Up()}, {{1e-3f, 1, 0}, Vector3::Up()},  {{0, 0, 1}, Vector3::Right()},
        {{1, 1, 0}, {0, 1, 1}},      {{0, 0, 1}, Vector3::Zero()},    {{2, 0, 0}, {5, 0, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        const std::string where = "forward " + ::testing::PrintToString(c.forward);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f) << where;
        EXPECT_TRUE(Near(q * Vector3::Forward(), c.forward.Normalized(), 1e-5f)) << where;
        // Up leans towards the requested up whenever the two are not parallel.
        EXPECT_GE(Vector3::Dot(q * Vector3::Up(), c.up), -1e-5f) << where;
    }
}

TEST(QuaternionTest, LookRotationMatchesTheEulerConventions) {
    struct Case {
        Vector3 forward, up, euler;
    };
    // Rolling by 90 takes Up to Left, so looking forward with Right as up needs a roll of -90.
    // Looking straight up with a parallel up vector must give a plain pitch of -90, and a zero
    // forward gives no rotation.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Up(), {0, 0, 0}}, {Vector3::Right(), Vector3::Up(), {0, 90, 0}},
        {Vector3::Back(), Vector3::Up(), {0, 180, 0}},  {Vector3::Down(), Vector3::Up(), {90, 0, 0}},
        {Vector3::Up(), Vector3::Up(), {-90, 0, 0}},    {Vector3::Forward(), Vector3::Right(), {0, 0, -90}},
        {{0, -1, 1}, Vector3::Up(), {45, 0, 0}},        {Vector3::Zero(), Vector3::Up(), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::LookRotation(c.forward, c.up), Quaternion::Euler(c.euler), 1e-5f))
            << "forward " << ::testing::PrintToString(c.forward);
    }
}

TEST(QuaternionTest, FromToRotationTakesOneDirectionOntoTheOther) {
    struct Case {
        Vector3 from, to;
    };
    // The later cases are the delicate ones: equal directions, exact opposites, where the cross
    // product vanishes and gives no axis, and nearly opposite ones, where it is very short.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right()},
        {{1, 2, 3}, {-3, 0.5f, 2}},
        {Vector3::Up(), {0, 1, 1e-4f}},
        {{2, 0, 0}, {2, 0, 0}},
        {Vector3::Forward(), Vector3::Back()},
        {Vector3::Up(), Vector3::Down()},
        {{1, 1, 0}, {-2, -2, 0}},
        {{0, 1, 1}, {0, -1, -0.9999f}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f);
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized(), 1e-4f))
            << ::testing::PrintToString(c.from) << " to " << ::testing::PrintToString(c.to);
    }
    // Any axis at right angles to Forward would take it to Back, so the loop above cannot tell
    // which was chosen; this fixes the turn about Up.
    EXPECT_TRUE(
        Near(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()), Quaternion::Euler(0, 180, 0)));
    // A zero vector has no direction to turn from, so the answer is exactly the identity.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

TEST(QuaternionTest, SlerpAndLerpHitTheEndsAndTheMiddle) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 130, 0);
    using Blend = Quaternion (*)(const Quaternion&, const Quaternion&, float);
    // Both clamped blends share a signature, so one loop holds them to the same rules: t below 0
    // gives the first rotation, and t above 1 gives the second. By symmetry they also agree at the
    // halfway point, yaw 70.
    const Blend blends[] = {&Quaternion::Slerp, &Quaternion::Lerp};
    for (Blend blend : blends) {
        EXPECT_TRUE(Near(blend(a, b, 0), a, 1e-6f));
        EXPECT_TRUE(Near(blend(a, b, 1), b, 1e-6f));
        EXPECT_TRUE(Near(blend(a, b, 0.5f), Quaternion::Euler(0, 70, 0), 1e-6f));
        EXPECT_TRUE(Near(blend(a, b, -2), a, 1e-6f));
        EXPECT_TRUE(Near(blend(a, b, 5), b, 1e-6f));
    }
    // Only Slerp is held to the quarter point, 10 + 0.25 * 120 = 40, since a straight blend of
    // components does not turn at an even rate.
    EXPECT_TRUE(Near(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 40, 0), 1e-5f));
    // Unclamped t carries on at the same rate: 10 + 1.5 * 120 = 190, and below, 10 - 0.5 * 120 =
    // -50.
    EXPECT_TRUE(Near(Quaternion::SlerpUnclamped(a, b, 1.5f), Quaternion::Euler(0, 190, 0), 1e-5f));
    EXPECT_TRUE(Near(Quaternion::SlerpUnclamped(a, b, -0.5f), Quaternion::Euler(0, -50, 0), 1e-5f));
}

// From yaw 10 to 290 is 280 degrees one way and 80 the other. Half of the shorter way is 10 - 40 =
// -30.
TEST(QuaternionTest, SlerpAndLerpTakeTheShorterWayRound) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 290, 0);
    // Negating all four components leaves the rotation unchanged but flips the sign of the dot
    // product, so the blend must choose its way round regardless of which form it is given.
    const Quaternion flipped{-b.x, -b.y, -b.z, -b.w};
    const Quaternion middle = Quaternion::Euler(0, -30, 0);
    EXPECT_TRUE(Near(Quaternion::Slerp(a, b, 0.5f), middle, 1e-5f));
    EXPECT_TRUE(Near(Quaternion::Slerp(a, flipped, 0.5f), middle, 1e-5f));
    EXPECT_TRUE(Near(Quaternion::Lerp(a, b, 0.5f), middle, 1e-5f));
    EXPECT_TRUE(Near(Quaternion::Lerp(a, flipped, 0.5f), middle, 1e-5f));
}

// The usual slerp weights divide by the sine of the angle between the inputs, which is zero or
// close to it here. The negated copy of a reaches the same situation with a dot product near -1.
TEST(QuaternionTest, SlerpBetweenEqualOrNearlyEqualRotationsStaysUnitLength) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion others[] = {a, Quaternion::Euler(10, 20.00001f, 30), {-a.x, -a.y, -a.z, -a.w}};
    for (const Quaternion& b : others) {
        const Quaternion q = Quaternion::SlerpUnclamped(a, b, 0.5f);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-6f);
        EXPECT_TRUE(Near(q, a, 1e-5f));
    }
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostMaxDegrees) {
    const Quaternion from = Quaternion::Identity();
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    struct Case {
        float maxDegrees, expectedYaw;
    };
    // A large step stops at the target, so 400 gives 90. A negative step turns away from it and
    // stops at the opposite rotation, 180 degrees from the target: 90 - 180 = -90.
    const Case cases[] = {{30, 30}, {90, 90}, {400, 90}, {0, 0}, {-45, -45}, {-500, -90}};
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::RotateTowards(from, to, c.maxDegrees);
        EXPECT_TRUE(Near(q, Quaternion::Euler(0, c.expectedYaw, 0), 1e-5f)) << "max " << c.maxDegrees;
    }
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5), to);
}

TEST(QuaternionTest, AngleMeasuresTheTurnBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 30, 0), Quaternion::Euler(0, 100, 0)), 70, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 0, 180)), 180, 1e-3f);
    // A yaw of 270 is only 90 degrees away the other way round, so the measured angle does not
    // exceed 180.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 270, 0)), 90, 1e-3f);
    // The cosine of half this angle rounds to 1 in float, so an angle taken from the arc cosine of
    // the dot product would come out as 0.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0.01f, 0, 0)), 0.01f, 1e-5f);
    const Quaternion q = Quaternion::Euler(20, 40, 60);
    EXPECT_NEAR(Quaternion::Angle(q, {-q.x, -q.y, -q.z, -q.w}), 0, 1e-5f);
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(25, -70, 130);
    const Vector3 v{1, 2, 3};
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v, 1e-5f));
    EXPECT_TRUE(Near(q * Quaternion::Inverse(q), Quaternion::Identity(), 1e-6f));
    // For a quaternion of length 2 the conjugate alone would give a product of 4 in w; the inverse
    // must also divide by the squared length.
    const Quaternion doubled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
    EXPECT_TRUE(Near(doubled * Quaternion::Inverse(doubled), Quaternion::Identity(), 1e-6f));
    EXPECT_EQ(Quaternion::Inverse({0, 0, 0, 0}), Quaternion::Identity());
}

TEST(QuaternionTest, NormalizedGivesUnitLengthAndZeroBecomesIdentity) {
    // The length is 5, from 3 and 4, which gives 0.6 and 0.8. A zero quaternion has no direction
    // to keep and becomes the identity, so the result can still be used as a rotation.
    const Quaternion q = Quaternion{0, 3, 0, 4}.Normalized();
    EXPECT_TRUE(Near(q, Quaternion{0, 0.6f, 0, 0.8f}, 1e-6f));
    EXPECT_EQ((Quaternion{0, 0, 0, 0}.Normalized()), Quaternion::Identity());
}

TEST(QuaternionTest, AngleAxisWithAZeroAxisIsIdentity) {
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
    // The axis need not be of unit length: only its direction counts.
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, {0, 5, 0}), Quaternion::Euler(0, 90, 0), 1e-6f));
}

}  // namespace
}  // namespace bt
