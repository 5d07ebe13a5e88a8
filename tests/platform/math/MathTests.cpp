/*
 * Checks the scalar helpers: rounding, interpolation, clamping, angles, wrapping and comparison.
 * The tests need no shared state, and most of their cases sit at the edges where simple formulas
 * go wrong, such as exact halves, negative input, reversed or empty ranges and half turns. Exact
 * comparison is used where a result must land on a value, and a tolerance where rounding is
 * expected.
 */
#include "platform/math/Math.h"

#include <gtest/gtest.h>

namespace bt {
namespace {

TEST(MathTest, RoundToIntSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float value;
        int expected;
    };
    // The value 0.49999997 guards against rounding by adding 0.5 and taking the floor: that sum
    // becomes 1 in float, giving 1 instead of 0.
    const Case cases[] = {
        {0.5f, 0},   {1.5f, 2},       {2.5f, 2},       {3.5f, 4},   {-0.5f, 0},       {-1.5f, -2},
        {-2.5f, -2}, {2.4999998f, 2}, {2.5000002f, 3}, {-2.6f, -3}, {0.49999997f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Math::RoundToInt(c.value), c.expected) << "value " << c.value;
}

TEST(MathTest, FloorAndCeilRoundTowardsTheirInfinities) {
    // Cutting off the fraction would give 0 here, so negative input tells floor from truncation.
    EXPECT_EQ(Math::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Math::FloorToInt(1.999f), 1);
    EXPECT_EQ(Math::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Math::CeilToInt(1.001f), 2);
    EXPECT_EQ(Math::CeilToInt(2.0f), 2);
}

TEST(MathTest, LerpClampsItsParameterAndLerpUnclampedDoesNot) {
    EXPECT_FLOAT_EQ(Math::Lerp(2, 4, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Math::Lerp(2, 4, -1), 2);
    EXPECT_FLOAT_EQ(Math::Lerp(2, 4, 3), 4);
    EXPECT_FLOAT_EQ(Math::LerpUnclamped(2, 4, 3), 8);
    EXPECT_FLOAT_EQ(Math::LerpUnclamped(2, 4, -1), 0);
}

TEST(MathTest, InverseLerpClampsAndTreatsAnEmptyRangeAsZero) {
    EXPECT_FLOAT_EQ(Math::InverseLerp(10, 20, 15), 0.5f);
    // A range may run downwards: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(Math::InverseLerp(20, 10, 12), 0.8f);
    EXPECT_FLOAT_EQ(Math::InverseLerp(10, 20, 30), 1);
    EXPECT_FLOAT_EQ(Math::InverseLerp(10, 20, 0), 0);
    // Equal ends would divide by zero, so the result is fixed at 0.
    EXPECT_FLOAT_EQ(Math::InverseLerp(5, 5, 7), 0);
}

TEST(MathTest, ClampKeepsValuesInsideAndSnapsOthersToTheNearestEnd) {
    EXPECT_FLOAT_EQ(Math::Clamp(5.0f, 0.0f, 10.0f), 5);
    EXPECT_FLOAT_EQ(Math::Clamp(-1.0f, 0.0f, 10.0f), 0);
    EXPECT_FLOAT_EQ(Math::Clamp(11.0f, 0.0f, 10.0f), 10);
    EXPECT_EQ(Math::Clamp(7, 5, 10), 7);
    EXPECT_EQ(Math::Clamp(3, 5, 10), 5);
    EXPECT_EQ(Math::Clamp(12, 5, 10), 10);
    EXPECT_FLOAT_EQ(Math::Clamp01(1.5f), 1);
    EXPECT_FLOAT_EQ(Math::Clamp01(-0.5f), 0);
}

TEST(MathTest, MoveTowardsStepsByAtMostMaxDeltaAndLandsExactlyOnTarget) {
    EXPECT_FLOAT_EQ(Math::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Math::MoveTowards(0, -10, 3), -3);
    // The remaining 0.6 is less than the step of 3, so the target itself is returned, which is why
    // the comparison is exact.
    EXPECT_EQ(Math::MoveTowards(9.5f, 10.1f, 3), 10.1f);
    EXPECT_EQ(Math::MoveTowards(4, 4, 0), 4);
}

TEST(MathTest, DeltaAngleIsTheShortestSignedTurn) {
    struct Case {
        float current, target, expected;
    };
    // Results lie above -180 and up to 180, so a half turn is positive whichever way it is asked.
    // From 350 to 10 the difference of -340 becomes 20 after adding a full turn.
    const Case cases[] = {
        {0, 90, 90},    {0, 270, -90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {180, 0, 180},
        {0, -180, 180}, {720, 30, 30}, {-30, 30, 60}, {0, 540, 180},  {90, 90, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Math::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
            << "from " << c.current << " to " << c.target;
    }
}

TEST(MathTest, RepeatAndPingPongWrapIntoTheirRanges) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat falls back to 0 at the length, while PingPong peaks there and runs back over twice
    // the length. For t = -1 and length 3, Repeat gives -1 + 3 = 2, and PingPong takes 5 in its
    // period of 6 and returns 6 - 5 = 1.
    const Case cases[] = {
        {0, 3, 0, 0},          {1, 3, 1, 1}, {3, 3, 0, 3},  {4, 3, 1, 2},
        {5.5f, 3, 2.5f, 0.5f}, {6, 3, 0, 0}, {-1, 3, 2, 1}, {-4, 3, 2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Math::Repeat(c.t, c.length), c.repeat, 1e-5f) << "t " << c.t;
        EXPECT_NEAR(Math::PingPong(c.t, c.length), c.pingPong, 1e-5f) << "t " << c.t;
    }
}

TEST(MathTest, SignCountsZeroAsPositive) {
    EXPECT_EQ(Math::Sign(0.0f), 1);
    // Negative zero has its sign bit set but still counts as positive.
    EXPECT_EQ(Math::Sign(-0.0f), 1);
    EXPECT_EQ(Math::Sign(2.5f), 1);
    EXPECT_EQ(Math::Sign(-1e-30f), -1);
}

TEST(MathTest, SmoothStepEasesBetweenClampedEnds) {
    EXPECT_FLOAT_EQ(Math::SmoothStep(10, 20, 0), 10);
    EXPECT_FLOAT_EQ(Math::SmoothStep(10, 20, 1), 20);
    EXPECT_FLOAT_EQ(Math::SmoothStep(10, 20, 0.5f), 15);
    // The eased parameter is t * t * (3 - 2 * t) = 0.0625 * 2.5 = 0.15625, which is 1.5625 of the
    // way along a range of 10.
    EXPECT_FLOAT_EQ(Math::SmoothStep(10, 20, 0.25f), 11.5625f);
    EXPECT_FLOAT_EQ(Math::SmoothStep(10, 20, -3), 10);
    EXPECT_FLOAT_EQ(Math::SmoothStep(10, 20, 4), 20);
}

TEST(MathTest, ApproximatelyIsAbsoluteNearZeroAndRelativeForLargeValues) {
    EXPECT_TRUE(Math::Approximately(0, 5e-6f));
    EXPECT_FALSE(Math::Approximately(0, 1e-3f));
    // At a million the allowed gap has grown to take in 0.5 but not 5.
    EXPECT_TRUE(Math::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Math::Approximately(1e6f, 1e6f + 5));
    EXPECT_TRUE(Math::Approximately(0.1f + 0.2f, 0.3f));
}

}  // namespace
}  // namespace bt
