/*
 * Checks that a point counts as inside a collider when it lies in the collider's axis-aligned
 * bounding box, whatever the real shape is. A box and a sloping mesh are placed in the world, and
 * a table of points is tried against them.
 */
#include "framework/MeshExtend.h"

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "tests/fixtures/TestWorld.h"

namespace {

class MeshExtendTest : public TestWorld {};

TEST_F(MeshExtendTest, APointIsInAColliderExactlyWhenItIsInItsBoundingBox) {
    bt::GameObject& boxObject = world.CreateObject("Box");
    // Centred at height 1 with size 2, the box spans -1 to 1 in x and z and 0 to 2 in y. The
    // corner (1, 2, 1) is on the limit and counts as inside.
    boxObject.GetTransform().SetPosition({0, 1, 0});
    auto& box = boxObject.AddComponent<bt::BoxCollider>();
    box.size = {2, 2, 2};
    // A slanted roof: its box holds points under and over the roof alike.
    bt::GameObject& roofObject = world.CreateObject("Roof");
    roofObject.GetTransform().SetPosition({10, 0, 0});
    auto& roof = roofObject.AddComponent<bt::MeshCollider>();
    // With the object at x = 10 the bounds are x 9 to 11, y 0 to 2 and z -1 to 1. At x = 10.5 the
    // surface is 1.5 high, so the point at 0.2 is below it; at 9.5 it is 0.5 high, so the point at
    // 1.8 is above.
    const bt::Vector3 corners[] = {{-1, 0, -1}, {-1, 0, 1}, {1, 2, 1}, {1, 2, -1}};
    const int triangles[] = {0, 1, 2, 0, 2, 3};
    roof.SetMesh(corners, triangles);

    const struct {
        const bt::Collider* shape;
        bt::Vector3 point;
        bool inside;
    } cases[] = {
        {&box, {0.5f, 1.5f, -0.5f}, true},
        {&box, {1, 2, 1}, true} /* on a corner */,
        {&box, {0, 2.5f, 0}, false} /* the box is below it */,
        {&box, {3, 1, 0}, false},
        {&roof, {10.5f, 0.2f, 0}, true} /* under the roof */,
        {&roof, {9.5f, 1.8f, 0}, true} /* over it */,
        {&roof, {10, 3, 0}, false},
        {nullptr, {0, 1, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeshExtend::IsPointInCollider(c.shape, c.point), c.inside)
            << (c.shape ? c.shape->GetGameObject().Name() : "none") << " (" << c.point.x << ", " << c.point.y
            << ", " << c.point.z << ")";
}

}  // namespace
