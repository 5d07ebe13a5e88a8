/*
 * Checks the random source for repeatable sequences, exact bounds and even spread. Tests draw from
 * generators with fixed seeds, so even the statistical checks give the same result on each run.
 * The mapping from a raw 32-bit draw to a real number is also tested directly, because its two
 * extreme values would hardly ever come up by drawing. The last test covers the shared generator,
 * whose state outlives a single user and is put back by resetting the statics.
 */
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <set>

#include "platform/core/Statics.h"

namespace bt {
namespace {

// Takes the generator by value: the six draws come from a copy and the caller's generator does not
// advance.
std::array<std::uint32_t, 6> Prefix(Random random) {
    std::array<std::uint32_t, 6> values{};
    for (auto& value : values) value = random.NextUInt();
    return values;
}

TEST(RandomTest, SameSeedGivesSameSequenceAndReseedingStartsItAgain) {
    Random a(1234);
    Random b(1234);
    EXPECT_EQ(Prefix(a), Prefix(b));

    Random c(1234);
    auto first = Prefix(c);
    // Moves c itself on by one, since Prefix did not, so that Seed has something to undo.
    c.NextUInt();
    c.Seed(1234);
    EXPECT_EQ(Prefix(c), first);
}

TEST(RandomTest, NeighbouringSeedsGiveDifferentSequences) {
    std::set<std::array<std::uint32_t, 6>> seen;
    for (std::uint64_t seed : {0ULL, 1ULL, 2ULL, 3ULL, 0xFFFFFFFFFFFFFFFFULL})
        seen.insert(Prefix(Random(seed)));
    // A set drops equal sequences, so five entries mean that the five seeds, both ends of the
    // 64-bit range among them, all differ.
    EXPECT_EQ(seen.size(), 5u);
}

// Fixed numbers, so a build whose integer or float steps differ (the browser build) fails here.
TEST(RandomTest, FixedSeedsGiveTheSameNumbersOnEveryPlatform) {
    // Seed 42 reproduces the published PCG32 reference run (state 42, stream 54).
    EXPECT_EQ(Prefix(Random(42)), (std::array<std::uint32_t, 6>{0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                                0x83d2f293, 0xbfa4784b, 0xcbed606e}));
    // A default-constructed generator has a fixed seed too, not one taken from the clock.
    EXPECT_EQ(Prefix(Random()), (std::array<std::uint32_t, 6>{0x9b6bdda9, 0x0c31fc48, 0xce97f8ef, 0x822c03d4,
                                                              0x943e8cf2, 0x1b75dde3}));

    // Each kind of draw gets its own generator with seed 7, so a change in how many raw numbers
    // one uses can't shift the expected values of the others.
    Random whole(7);
    std::array<int, 5> wholes{};
    for (int& value : wholes) value = whole.Range(-5, 5);
    EXPECT_EQ(wholes, (std::array<int, 5>{1, -1, -5, 2, 2}));

    Random real(7);
    std::array<float, 4> reals{};
    for (float& value : reals) value = real.Range(1.0f, 2.0f);
    // Compared exactly, without a tolerance: a difference in the last bit counts as a failure.
    EXPECT_EQ(reals, (std::array<float, 4>{1.64191782f, 1.42264557f, 1.0997889f, 1.7164067f}));

    Random sphere(7);
    EXPECT_EQ(sphere.OnUnitSphere(), (Vector3{0.32880494f, -0.179220095f, -0.927236557f}));
}

struct IntRangeCase {
    int min;
    int max;
    int expectedLow;   // smallest value that may come out
    int expectedHigh;  // largest value that may come out
};

TEST(RandomTest, WholeRangeIncludesMinExcludesMaxAndGivesMinWhenEmpty) {
    // Equal or reversed bounds give min, so (5, 2) yields only 5. The rows next to INT_MAX and
    // INT_MIN catch overflow at the ends of the type.
    const IntRangeCase cases[] = {
        {0, 1, 0, 0},
        {3, 3, 3, 3},
        {5, 2, 5, 5},
        {-10, -5, -10, -6},
        {-3, 3, -3, 2},
        {0, 2, 0, 1},
        {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
        {INT_MIN, INT_MIN + 3, INT_MIN, INT_MIN + 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        Random random(99);
        std::set<int> seen;
        // The widest row allows six values, so 400 draws leave next to no chance of missing one,
        // and the fixed seed keeps the outcome the same on each run.
        for (int i = 0; i < 400; ++i) {
            int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.expectedLow);
            ASSERT_LE(value, c.expectedHigh);
            seen.insert(value);
        }
        // Small spans: every allowed value turns up.
        EXPECT_EQ(static_cast<std::int64_t>(seen.size()), std::int64_t{c.expectedHigh} - c.expectedLow + 1);
    }
}

TEST(RandomTest, WholeRangeAcrossAllIntsStaysInside) {
    Random random(5);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 200; ++i) {
        // The span is 2^32 - 1, too wide for an int, so max - min in int would overflow. Seeing
        // both signs shows that the draws are not squeezed into one half.
        int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        negative |= value < 0;
        positive |= value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, RawDrawMapsOntoTheUnitIntervalWithBothEndsReachable) {
    EXPECT_EQ(Random::UnitFromRaw(0), 0.0f);
    EXPECT_EQ(Random::UnitFromRaw(0xFFFFFFFFu), 1.0f);
    // This is 0x100 below the largest draw, and the next line is 0x100 above zero: that far from
    // an end the result must already have left it.
    EXPECT_LT(Random::UnitFromRaw(0xFFFFFEFFu), 1.0f);
    EXPECT_GT(Random::UnitFromRaw(0x100u), 0.0f);
    EXPECT_LT(Random::UnitFromRaw(0x7FFFFFFFu), Random::UnitFromRaw(0x80000000u));
}

struct RealRangeCase {
    float min;
    float max;
};

TEST(RandomTest, RealRangeGivesBothBoundsExactlyAtTheEndsOfTheRawDraw) {
    // A plain min + t * (max - min) misses max for bounds like the second pair, and overflows for huge
    // bounds of opposite sign.
    const RealRangeCase cases[] = {
        {1.0f, 2.0f}, {30.1428566f, 122.666664f}, {-3.5f, -1.25f},
        {2.0f, 1.0f}, {-FLT_MAX, FLT_MAX},        {0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        EXPECT_EQ(Random::RangeFromRaw(0, c.min, c.max), c.min);
        EXPECT_EQ(Random::RangeFromRaw(0xFFFFFFFFu, c.min, c.max), c.max);
        for (std::uint32_t raw : {0x00000100u, 0x12345678u, 0x80000000u, 0xFFFFFEFFu}) {
            float value = Random::RangeFromRaw(raw, c.min, c.max);
            // The row (2, 1) runs downwards: raw 0 still gives 2 and the largest draw gives 1, so
            // the bounds are sorted before the check.
            EXPECT_GE(value, std::min(c.min, c.max));
            EXPECT_LE(value, std::max(c.min, c.max));
        }
    }
}

TEST(RandomTest, DrawnRealsStayWithinTheirBounds) {
    Random random(3);
    EXPECT_EQ(random.Range(0.0f, 0.0f), 0.0f);
    EXPECT_EQ(random.Range(4.5f, 4.5f), 4.5f);
    // Each starts at the opposite bound, so the draws replace it.
    float lowest = 2.0f;
    float highest = 1.0f;
    for (int i = 0; i < 2000; ++i) {
        float value = random.Range(1.0f, 2.0f);
        float unit = random.Value();
        ASSERT_TRUE(value >= 1.0f && value <= 2.0f) << value;
        ASSERT_TRUE(unit >= 0.0f && unit <= 1.0f) << unit;
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // Of 2000 even draws about 20 fall in each hundredth of the range, so both ends should be
    // reached.
    EXPECT_LT(lowest, 1.01f);
    EXPECT_GT(highest, 1.99f);
}

TEST(RandomTest, PointsInsideCircleAndSphereAndOnSphereKeepTheirShapeAndSpread) {
    Random random(11);
    int circleQuadrants[4] = {};
    int sphereOctants[8] = {};
    for (int i = 0; i < 800; ++i) {
        Vector2 inCircle = random.InsideUnitCircle();
        ASSERT_LE(inCircle.SqrMagnitude(), 1.0f);
        // Each negative coordinate adds its own power of two: (-0.3, 0.5) counts in slot 1, (-0.3,
        // -0.5) in slot 3. The octants below add 4 for a negative z.
        ++circleQuadrants[(inCircle.x < 0) + 2 * (inCircle.y < 0)];

        Vector3 inSphere = random.InsideUnitSphere();
        ASSERT_LE(inSphere.SqrMagnitude(), 1.0f);

        Vector3 onSphere = random.OnUnitSphere();
        ASSERT_NEAR(onSphere.Magnitude(), 1.0f, 1e-5f);
        ++sphereOctants[(onSphere.x < 0) + 2 * (onSphere.y < 0) + 4 * (onSphere.z < 0)];
    }
    // 800 points average 200 to a quadrant and 100 to an octant; the limits are half of that,
    // which leaves room for chance but not for a lopsided spread.
    for (int count : circleQuadrants) EXPECT_GT(count, 100);
    for (int count : sphereOctants) EXPECT_GT(count, 50);
}

TEST(RandomTest, StaticsResetPutsTheSharedSourceBackToTheDefaultSeedEveryTime) {
    auto expected = Prefix(Random());
    // The second round shows that a reset works again after an earlier one.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Random::Shared().Seed(777);
        Random::Shared().NextUInt();
        Statics::ResetAll();
        EXPECT_EQ(Prefix(Random::Shared()), expected);
        // Prefix copied it; the shared source itself has not moved on.
        EXPECT_EQ(Random::Shared().NextUInt(), expected[0]);
    }
}

}  // namespace
}  // namespace bt
