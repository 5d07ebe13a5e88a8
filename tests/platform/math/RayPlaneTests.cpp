/*
 * Checks that rays and planes normalise the directions they are given, so that distances along a
 * ray and from a plane come out in world units. The raycast test then combines the two and puts
 * the distance found back into the ray to see that it lands on the plane.
 */
#include <gtest/gtest.h>

#include "platform/math/Plane.h"
#include "platform/math/Ray.h"
#include "tests/platform/math/MathTestSupport.h"

namespace bt {
namespace {

TEST(RayTest, DirectionIsNormalisedSoPointsAreThatFarOut) {
    const Ray ray{{1, 2, 3}, {0, 0, 10}};
    EXPECT_TRUE(Near(ray.direction, Vector3::Forward(), 1e-6f));
    EXPECT_TRUE(Near(ray.GetPoint(4), Vector3{1, 2, 7}, 1e-6f));
    EXPECT_EQ(Ray({1, 2, 3}, Vector3::Zero()).direction, Vector3::Zero());
}

TEST(PlaneTest, SignedDistanceIsPositiveOnTheNormalSide) {
    // The normal comes first and is shortened to unit length; the plane passes through y = 2, so a
    // point at y = 5 is 3 away.
    const Plane ground{{0, 5, 0}, {0, 2, 0}};
    EXPECT_TRUE(Near(ground.normal, Vector3::Up(), 1e-6f));
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({7, 5, -3}), 3);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({7, -1, -3}), -3);
}

TEST(PlaneTest, RaycastFindsTheDistanceToTheGround) {
    const Plane ground{Vector3::Up(), Vector3::Zero()};
    struct Case {
        const char* what;
        Ray ray;
        bool hit;
        float enter;
    };
    // The slanted ray falls 10 units at 45 degrees, so it travels 10 times the square root of 2. A
    // hit counts from either side.
    const Case cases[] = {
        {"straight down", {{3, 10, 4}, Vector3::Down()}, true, 10},
        {"slanted camera ray", {{0, 10, -10}, {0, -1, 1}}, true, 14.142136f},
        {"from below, looking up", {{0, -2, 0}, Vector3::Up()}, true, 2},
        {"origin on the plane", {{1, 0, 1}, Vector3::Down()}, true, 0},
        {"pointing away", {{0, 10, 0}, Vector3::Up()}, false, 0},
        {"parallel", {{0, 10, 0}, Vector3::Forward()}, false, 0},
    };
    for (const Case& c : cases) {
        // The starting value of -1 shows that a miss leaves the output argument untouched.
        float enter = -1;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit) << c.what;
        EXPECT_FLOAT_EQ(enter, c.hit ? c.enter : -1) << c.what;
        if (c.hit) {
            EXPECT_NEAR(c.ray.GetPoint(enter).y, 0, 1e-5f) << c.what;
        }
    }
}

}  // namespace
}  // namespace bt
