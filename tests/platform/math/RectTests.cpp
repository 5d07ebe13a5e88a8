/*
 * Checks a rectangle given as corner and size through its edges, its point and overlap tests, and
 * its mapping to and from coordinates between 0 and 1. The lower edges belong to the rectangle and
 * the upper ones do not, which the containment and overlap tests both rely on.
 */
#include "platform/math/Rect.h"

#include <gtest/gtest.h>

#include "tests/platform/math/MathTestSupport.h"

namespace bt {
namespace {

// Shared by the tests below; it spans x from 10 to 110 and y from 20 to 70.
constexpr Rect kRect{10, 20, 100, 50};

TEST(RectTest, EdgesAndDerivedValues) {
    EXPECT_EQ(kRect.XMin(), 10);
    EXPECT_EQ(kRect.XMax(), 110);
    EXPECT_EQ(kRect.YMin(), 20);
    EXPECT_EQ(kRect.YMax(), 70);
    EXPECT_EQ(kRect.Center(), (Vector2{60, 45}));
    EXPECT_EQ(kRect.Size(), (Vector2{100, 50}));
    EXPECT_EQ(kRect.Position(), (Vector2{10, 20}));
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 110, 70), kRect);
}

TEST(RectTest, ContainsTakesTheLowerEdgesButNotTheUpperOnes) {
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {{60, 45}, true},      {{10, 20}, true},     {{10, 69.99f}, true},
        {{109.99f, 20}, true}, {{110, 45}, false},   {{60, 70}, false},
        {{110, 70}, false},    {{9.99f, 45}, false}, {{60, 19.99f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kRect.Contains(c.point), c.inside) << ::testing::PrintToString(c.point);
}

// The point at x = 110 lies on the upper edge of the left rectangle and the lower edge of the
// right one, so exactly one may claim it.
TEST(RectTest, NeighboursSharingAnEdgeClaimEachPointOnce) {
    const Rect right{110, 20, 100, 50};
    const Vector2 onEdge{110, 30};
    EXPECT_NE(kRect.Contains(onEdge), right.Contains(onEdge));
    EXPECT_FALSE(kRect.Overlaps(right));
    EXPECT_FALSE(right.Overlaps(kRect));
}

TEST(RectTest, OverlapsNeedsACommonArea) {
    struct Case {
        Rect other;
        bool overlaps;
    };
    // The third case shares only a 10 by 10 corner, which is enough. The fourth and fifth merely
    // touch an edge. Each pair is tried both ways round.
    const Case cases[] = {
        {{50, 30, 10, 10}, true}, {{0, 0, 200, 200}, true},  {{100, 60, 50, 50}, true},
        {{0, 0, 10, 100}, false}, {{10, 70, 100, 5}, false}, {{200, 20, 5, 5}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kRect.Overlaps(c.other), c.overlaps);
        EXPECT_EQ(c.other.Overlaps(kRect), c.overlaps);
    }
}

TEST(RectTest, NormalizedCoordinatesRunFromLowerLeftToUpperRightAndClamp) {
    struct Case {
        Vector2 normalized, point;
    };
    // In the last row 10 + 0.25 * 100 = 35 and 20 + 0.8 * 50 = 60.
    const Case cases[] = {
        {{0, 0}, {10, 20}},
        {{1, 1}, {110, 70}},
        {{0.5f, 0.5f}, {60, 45}},
        {{0.25f, 0.8f}, {35, 60}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Rect::NormalizedToPoint(kRect, c.normalized), c.point, 1e-4f));
        EXPECT_TRUE(Near(Rect::PointToNormalized(kRect, c.point), c.normalized, 1e-6f));
    }
    // Each axis is clamped by itself: 2 becomes 1 and -1 becomes 0, which is the lower right
    // corner. The tolerance of 0 asks for the exact edge.
    EXPECT_TRUE(Near(Rect::NormalizedToPoint(kRect, {2, -1}), Vector2{110, 20}, 0));
    EXPECT_TRUE(Near(Rect::PointToNormalized(kRect, {0, 1000}), Vector2{0, 1}, 0));
}

}  // namespace
}  // namespace bt
