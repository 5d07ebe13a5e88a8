/*
 * Checks the 2D physics from its geometry up: the convex hull and signed area, then the contact
 * between two outlines, then bodies moving against a ground box. The body tests mostly call Step
 * by hand, which fixes the number and length of the steps; the last one runs frames to show that
 * the engine makes those calls itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Polygon2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "tests/fixtures/TestWorld.h"

namespace Physics2DTests {

// Corners run counter-clockwise from the lower left, provided x0 < x1 and y0 < y1.
std::vector<bt::Vector2> Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

TEST(Polygon2DTest, TheHullDropsInnerAndCollinearPointsAndRunsCounterClockwise) {
    const std::vector<bt::Vector2> points{{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}, {0, 1}};
    const std::vector<bt::Vector2> hull = bt::ConvexHull(points);
    // (1, 0) and (0, 1) lie on edges and (1, 1) inside, so four corners remain. Their area is 2 *
    // 2 = 4, positive because they run counter-clockwise.
    EXPECT_EQ(hull, (std::vector<bt::Vector2>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    EXPECT_FLOAT_EQ(bt::SignedArea(hull), 4.0f);
}

struct CollideCase {
    const char* name;
    std::vector<bt::Vector2> b;
    bool touches;
    // Normal and depth are compared only when the outlines touch.
    bt::Vector2 normal;
    float depth;
};

TEST(Polygon2DTest, ContactsPointFromTheFirstOutlineAlongTheShallowestOverlap) {
    const std::vector<bt::Vector2> a = Box(0, 0, 4, 1);
    // The first box sinks 1 - 0.75 = 0.25 below this one's top, far less than a sideways push
    // would need, so the normal is up. The second overlaps by 4 - 3.9 = 0.1 in x.
    const CollideCase cases[] = {
        {"resting on top, sunk 0.25", Box(1, 0.75f, 2, 1.75f), true, {0, 1}, 0.25f},
        {"pushing in from the right", Box(3.9f, -1, 5, 2), true, {1, 0}, 0.1f},
        {"apart", Box(5, 0, 6, 1), false, {}, 0},
        {"edges only touching", Box(0, 1, 1, 2), false, {}, 0},
    };
    for (const CollideCase& c : cases) {
        const auto contact = bt::Collide(a, c.b);
        ASSERT_EQ(contact.has_value(), c.touches) << c.name;
        if (!contact) continue;
        EXPECT_NEAR(contact->normal.x, c.normal.x, 1e-5f) << c.name;
        EXPECT_NEAR(contact->normal.y, c.normal.y, 1e-5f) << c.name;
        EXPECT_NEAR(contact->depth, c.depth, 1e-5f) << c.name;
    }
}

class Rigidbody2DTest : public TestWorld {
protected:
    // The ground's top is y = 0, so a unit box from Drop rests with its centre at y = 0.5.
    void SetUp() override {
        bt::GameObject& ground = world.CreateObject("Ground");
        groundShape = &ground.AddComponent<bt::PolygonCollider2D>();
        groundShape->points = Box(-50, -1, 50, 0);
    }
    bt::Rigidbody2D& Drop(bt::Vector2 at, float bounciness, float friction) {
        bt::GameObject& object = world.CreateObject("Body");
        object.GetTransform().SetPosition({at.x, at.y, 0});
        bt::PolygonCollider2D& shape = object.AddComponent<bt::PolygonCollider2D>();
        shape.points = Box(-0.5f, -0.5f, 0.5f, 0.5f);
        shape.bounciness = bounciness;
        shape.friction = friction;
        return object.AddComponent<bt::Rigidbody2D>();
    }
    bt::PolygonCollider2D* groundShape = nullptr;
};

TEST_F(Rigidbody2DTest, ADeadBodyComesToRestOnTheGround) {
    bt::Rigidbody2D& body = Drop({0, 3}, 0.0f, 0.6f);
    // Four seconds in steps of 0.02 s; the fall of 2.5 units takes about 0.7 s, which leaves the
    // rest for settling.
    for (int i = 0; i < 200; ++i) body.Step(bt::Clock::FixedStep);
    EXPECT_NEAR(body.GetTransform().Position().y, 0.5f, 0.01f);
    // The tolerance leaves room for one step of gravity, 9.81 * 0.02 = 0.196.
    EXPECT_NEAR(body.velocity.y, 0.0f, 0.25f);
}

TEST_F(Rigidbody2DTest, BouncinessSendsBackItsShareOfTheSpeedInto) {
    // The box starts 0.1 above the ground. Gravity raises its speed to 5.196, which covers 0.104
    // in one step, so it lands within that step and leaves at 5.196 * 0.3 = 1.559.
    bt::Rigidbody2D& body = Drop({0, 0.6f}, 0.3f, 0.0f);
    body.velocity = {0, -5};
    body.Step(0.02f);
    EXPECT_NEAR(body.velocity.y, (5.0f + 9.81f * 0.02f) * 0.3f, 1e-3f);
    EXPECT_GE(body.GetTransform().Position().y, 0.5f - 1e-4f) << "pushed out of the ground";
}

TEST_F(Rigidbody2DTest, FrictionSlowsSlidingAndNoFrictionKeepsIt) {
    bt::Rigidbody2D& rough = Drop({0, 0.5f}, 0.0f, 0.6f);
    bt::Rigidbody2D& smooth = Drop({20, 0.5f}, 0.0f, 0.0f);
    groundShape->friction = 0.6f;
    rough.velocity = smooth.velocity = {3, 0};
    for (int i = 0; i < 10; ++i) {
        rough.Step(0.02f);
        smooth.Step(0.02f);
    }
    EXPECT_LT(rough.velocity.x, 3.0f - 0.5f);
    // The ground has friction 0.6, yet a body with none keeps its speed: the zero must win when
    // the two are combined.
    EXPECT_NEAR(smooth.velocity.x, 3.0f, 1e-4f);
}

TEST_F(Rigidbody2DTest, KinematicBodiesIgnoreGravityAndTheGround) {
    // The box starts 0.1 deep in the ground, where a dynamic body would be pushed out.
    bt::Rigidbody2D& body = Drop({0, 0.4f}, 0.0f, 0.6f);
    body.isKinematic = true;
    body.velocity = {1, 0};
    body.Step(0.5f);
    EXPECT_NEAR(body.GetTransform().Position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(body.GetTransform().Position().y, 0.4f, 1e-5f);
}

TEST_F(Rigidbody2DTest, TheEngineStepsBodiesInItsPhysicsSteps) {
    bt::Rigidbody2D& body = Drop({0, 10}, 0.0f, 0.6f);
    RunFrames(30);
    EXPECT_LT(body.GetTransform().Position().y, 10.0f);
    EXPECT_LT(body.velocity.y, 0.0f);
}

}  // namespace Physics2DTests
