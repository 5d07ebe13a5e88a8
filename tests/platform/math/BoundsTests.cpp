/*
 * Checks the axis-aligned box type, which stores a centre and half-sizes and derives its corners
 * from them. Most tests measure against one shared constant box with easy corners, and those that
 * change a box work on a copy. Faces count as part of the box throughout: for containment, for
 * touching boxes and for rays that graze a side.
 */
#include "platform/math/Bounds.h"

#include <gtest/gtest.h>

#include "tests/platform/math/MathTestSupport.h"

namespace bt {
namespace {

// A 2 x 4 x 6 box around (1, 2, 3): x in [0, 2], y in [0, 4], z in [0, 6].
constexpr Bounds kBox = Bounds::FromCenterSize({1, 2, 3}, {2, 4, 6});

TEST(BoundsTest, BuildsFromCentreAndSizeOrFromCorners) {
    EXPECT_EQ(kBox.Min(), (Vector3{0, 0, 0}));
    EXPECT_EQ(kBox.Max(), (Vector3{2, 4, 6}));
    EXPECT_EQ(kBox.Size(), (Vector3{2, 4, 6}));
    EXPECT_TRUE(Near(Bounds::FromMinMax({0, 0, 0}, {2, 4, 6}), kBox, 0));
    Bounds b;
    b.SetMinMax({-1, -1, -1}, {1, 3, 5});
    // The centre is the midpoint of the corners, as in (-1 + 3) / 2 = 1 for y, and the extents are
    // half the size, so 4 / 2 = 2.
    EXPECT_EQ(b.center, (Vector3{0, 1, 2}));
    EXPECT_EQ(b.extents, (Vector3{1, 2, 3}));
}

TEST(BoundsTest, RaySlabTestFindsTheEntryDistance) {
    struct Case {
        const char* what;
        Vector3 origin, direction;
        bool hit;
        float distance;
    };
    // Distance is counted in lengths of the direction vector: a gap of 3 along x gives 3 for (1,
    // 0, 0) but 1.5 for (2, 0, 0). A zero component never crosses its slab, so the origin must
    // already lie within it. The ray that passes beside reaches x = 0 at z = 3 + 3 * 1.2 = 6.6,
    // beyond the face at 6.
    const Case cases[] = {
        {"head-on along x", {-3, 2, 3}, {1, 0, 0}, true, 3},
        {"unnormalised direction counts in its own units", {-3, 2, 3}, {2, 0, 0}, true, 1.5f},
        {"from above", {1, 10, 3}, {0, -1, 0}, true, 6},
        {"diagonal through a corner region", {-1, -1, -1}, {1, 1, 1}, true, 1},
        {"origin inside", {1, 1, 1}, {0, 0, 1}, true, 0},
        {"origin on a face pointing out", {2, 2, 3}, {1, 0, 0}, true, 0},
        {"grazing along a face", {-5, 4, 3}, {1, 0, 0}, true, 5},
        {"parallel and outside the slab", {-5, 4.01f, 3}, {1, 0, 0}, false, 0},
        {"box behind the origin", {5, 2, 3}, {1, 0, 0}, false, 0},
        {"passes beside", {-3, 2, 3}, {1, 0, 1.2f}, false, 0},
        {"zero direction from outside", {-3, 2, 3}, {0, 0, 0}, false, 0},
        {"zero direction from inside", {1, 2, 3}, {0, 0, 0}, true, 0},
    };
    for (const Case& c : cases) {
        // A value that no case expects, so a write on a miss would show.
        float distance = -123;
        const bool hit = kBox.IntersectRay(c.origin, c.direction, distance);
        EXPECT_EQ(hit, c.hit) << c.what;
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-5f) << c.what;
        } else {
            EXPECT_EQ(distance, -123) << c.what << ": a miss leaves distance alone";
        }
    }
}

TEST(BoundsTest, ContainsIncludesTheFaces) {
    struct Case {
        Vector3 point;
        bool inside;
    };
    const Case cases[] = {
        {{1, 2, 3}, true},       {{0, 0, 0}, true},       {{2, 4, 6}, true},     {{2, 0, 3}, true},
        {{-1e-4f, 2, 3}, false}, {{1, 4.001f, 3}, false}, {{1, 2, 6.5f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kBox.Contains(c.point), c.inside) << ::testing::PrintToString(c.point);
}

TEST(BoundsTest, IntersectsCountsTouchingBoxes) {
    struct Case {
        Bounds other;
        bool intersects;
    };
    const Case cases[] = {
        {Bounds::FromMinMax({1, 1, 1}, {3, 3, 3}), true},
        {Bounds::FromMinMax({2, 0, 0}, {3, 1, 1}), true},
        {Bounds::FromMinMax({2.01f, 0, 0}, {3, 1, 1}), false},
        {Bounds::FromMinMax({-10, -10, -10}, {10, 10, 10}), true},
        {Bounds::FromMinMax({0, 5, 0}, {2, 6, 6}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kBox.Intersects(c.other), c.intersects);
        // The answer must not depend on which box asks.
        EXPECT_EQ(c.other.Intersects(kBox), c.intersects);
    }
}

TEST(BoundsTest, EncapsulateGrowsToTakeInPointsAndBoxes) {
    Bounds b = kBox;
    b.Encapsulate(Vector3{-2, 1, 1});
    EXPECT_EQ(b.Min(), (Vector3{-2, 0, 0}));
    EXPECT_EQ(b.Max(), (Vector3{2, 4, 6}));
    // This point is already inside, so the box must stay as it was.
    b.Encapsulate(Vector3{1, 1, 1});
    EXPECT_EQ(b.Min(), (Vector3{-2, 0, 0}));
    b.Encapsulate(Bounds::FromMinMax({0, -3, 0}, {1, 1, 9}));
    EXPECT_EQ(b.Min(), (Vector3{-2, -3, 0}));
    EXPECT_EQ(b.Max(), (Vector3{2, 4, 9}));
}

TEST(BoundsTest, ExpandGrowsTheSizeByTheAmount) {
    Bounds b = kBox;
    // The amount is added to the whole size, so opposite faces move out by 0.5 and the centre
    // stays put.
    b.Expand(1);
    EXPECT_EQ(b.Size(), (Vector3{3, 5, 7}));
    EXPECT_EQ(b.center, kBox.center);
}

TEST(BoundsTest, ClosestPointClampsOntoTheBox) {
    EXPECT_EQ(kBox.ClosestPoint({1, 1, 1}), (Vector3{1, 1, 1}));
    EXPECT_EQ(kBox.ClosestPoint({5, 2, -1}), (Vector3{2, 2, 0}));
    // The closest point is (2, 2, 0), so the offset is (3, 0, -1) and the square is 9 + 1 = 10.
    EXPECT_FLOAT_EQ(kBox.SqrDistance({5, 2, -1}), 10);
    EXPECT_FLOAT_EQ(kBox.SqrDistance({1, 1, 1}), 0);
}

TEST(BoundsTest, TransformedBoxHoldsEveryTransformedCornerTightly) {
    const Vector3 eulers[] = {{30, 45, 10}, {0, 0, 90}, {-60, 135, -20}, {180, 0, 0}};
    for (const Vector3& euler : eulers) {
        // The negative z scale swaps near and far corners, so transforming just Min and Max would
        // not do.
        const Matrix4x4 m = Matrix4x4::TRS({10, 0, -5}, Quaternion::Euler(euler), {1, 2, -1});
        // Starts from a real corner, since a box begun elsewhere would come out too large.
        Bounds expected{m.MultiplyPoint3x4(kBox.Min()), {}};
        for (int corner = 0; corner < 8; ++corner) {
            // The three low bits of the counter pick low or high for x, y and z: corner 5 is (2,
            // 0, 6).
            const Vector3 p{corner & 1 ? 2.0f : 0.0f, corner & 2 ? 4.0f : 0.0f, corner & 4 ? 6.0f : 0.0f};
            expected.Encapsulate(m.MultiplyPoint3x4(p));
        }
        EXPECT_TRUE(Near(kBox.Transformed(m), expected, 1e-4f)) << ::testing::PrintToString(euler);
    }
    EXPECT_TRUE(Near(kBox.Transformed(Matrix4x4::Translate({1, 1, 1})),
                     Bounds::FromMinMax({1, 1, 1}, {3, 5, 7}), 1e-6f));
}

}  // namespace
}  // namespace bt
