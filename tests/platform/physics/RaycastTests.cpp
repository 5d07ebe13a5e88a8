/*
 * Casts rays at colliders of known size and place and compares the distance, normal, point and
 * collider with values worked out by hand. Make builds one target per call in the fixture's world.
 * The first table asks a single collider directly through Collider::Raycast, while later tests go
 * through bt::Physics::Raycast, where nearest hit, layer mask, trigger setting and registration
 * also count. The last tests leave rays mostly aside and check the bounds colliders report and how
 * bad sizes and meshes are handled. Table tests clear the world after each row, so a collider
 * reference holds for its own row only.
 */
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "tests/platform/physics/PhysicsTestWorld.h"

namespace {

using bt::Vector3;

enum class Solid { Box, Sphere, CapsuleAlongX, CapsuleAlongY, Quad, Triangle };

// Rows may leave out trailing fields: {{0, 0, 5}} gives only a position, with no turn and a scale
// of one. The angles are in degrees.
struct Placement {
    Vector3 position{};
    Vector3 euler{};
    Vector3 scale = Vector3::One();
};

class PhysicsRaycastTest : public PhysicsTest {
protected:
    // Box of side 2, sphere of radius 1, capsules of radius 0.5 and length 3, a 2 x 2 quad and a
    // triangle lying flat.
    bt::Collider& Make(Solid solid, const Placement& at, int layer = 0) {
        // The transform is complete before the collider is added, so the collider never exists at
        // another place, turn or scale. The layer goes to the object, which is where the mask
        // tests expect it to count.
        bt::GameObject& object = Place("Target", at.position, layer);
        object.GetTransform().SetEulerAngles(at.euler);
        object.GetTransform().SetLocalScale(at.scale);
        switch (solid) {
            case Solid::Box:
                return Box(object, {2, 2, 2});
            case Solid::Sphere:
                return Sphere(object, 1.0f);
            case Solid::CapsuleAlongX:
            case Solid::CapsuleAlongY: {
                auto& capsule = object.AddComponent<bt::CapsuleCollider>();
                capsule.radius = 0.5f;
                // The height includes both caps: the ends lie 1.5 from the centre, so a ray along
                // the axis from x = -5 meets the cap after 3.5.
                capsule.height = 3.0f;
                capsule.direction =
                    solid == Solid::CapsuleAlongX ? bt::CapsuleDirection::X : bt::CapsuleDirection::Y;
                return capsule;
            }
            case Solid::Quad: {
                const std::array<Vector3, 4> corners = {{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}};
                // Both triangles are wound so that the cross product of their edges points up: for
                // 0, 2, 1 it is (2, 0, 2) x (2, 0, 0) = (0, 4, 0). The quad is cast at from above
                // and below, so both sides of this winding are covered.
                const std::array<int, 6> triangles = {0, 2, 1, 0, 3, 2};
                auto& mesh = object.AddComponent<bt::MeshCollider>();
                mesh.SetMesh(corners, triangles);
                return mesh;
            }
            case Solid::Triangle: {
                const std::array<Vector3, 3> corners = {{{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}}};
                // Covers the half of the square where x + z is at most 0. The other half lies
                // inside the bounds but holds no surface, which the table uses for a miss.
                const std::array<int, 3> triangle = {0, 1, 2};
                auto& mesh = object.AddComponent<bt::MeshCollider>();
                mesh.SetMesh(corners, triangle);
                return mesh;
            }
        }
        // Each enumerator returns inside the switch; this line only gives the function a value on
        // the path after it.
        return Box(object, {});
    }
};

// One row of the cast table. The fields distance and normal are compared only when hits is true,
// so rows that miss leave them at zero.
struct RayCase {
    const char* name;
    Solid solid;
    Placement at;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    bool hits;
    float distance;
    Vector3 normal;
};

TEST_F(PhysicsRaycastTest, EachShapeIsHitWhereItsSurfaceIsWithinTheLength) {
    constexpr float far = bt::Physics::Unlimited;
    // Expected distances follow from the sizes in Make. The box turned by 45 degrees has its top
    // edge at height sqrt(2), and at x = 0.5 the slanted face is 0.5 lower, about 0.914, so a ray
    // from y = 10 travels about 9.086. The sphere 0.6 off the ray is met half a chord before its
    // centre: sqrt(1 - 0.36) = 0.8, so 5 - 0.8 = 4.2, and the normal is (0, -0.6, -0.8). Rows with
    // 1.01 or 1.51 miss by a hundredth.
    const RayCase cases[] = {
        {"box face", Solid::Box, {{0, 0, 5}}, {0, 0, 0}, {0, 0, 1}, far, true, 4, {0, 0, -1}},
        {"box, length just short", Solid::Box, {{0, 0, 5}}, {0, 0, 0}, {0, 0, 1}, 3.99f, false, 0, {}},
        {"box, length exactly to the face",
         Solid::Box,
         {{0, 0, 5}},
         {0, 0, 0},
         {0, 0, 1},
         4,
         true,
         4,
         {0, 0, -1}},
        {"box stretched along the ray",
         Solid::Box,
         {{0, 0, 10}, {}, {1, 1, 3}},
         {0, 0, 0},
         {0, 0, 1},
         far,
         true,
         7,
         {0, 0, -1}},
        {"box turned, hit on its slanted top",
         Solid::Box,
         {{0, 0, 0}, {0, 0, 45}},
         {0.5f, 10, 0},
         {0, -1, 0},
         far,
         true,
         10 - (std::sqrt(2.0f) - 0.5f),
         {0.70710678f, 0.70710678f, 0}},
        {"box behind the origin", Solid::Box, {{0, 0, -5}}, {0, 0, 0}, {0, 0, 1}, far, false, 0, {}},
        {"box from inside", Solid::Box, {{0, 0, 0}}, {0, 0, 0}, {0, 0, 1}, far, false, 0, {}},
        {"box beside the ray", Solid::Box, {{0, 1.01f, 5}}, {0, 0, 0}, {0, 0, 1}, far, false, 0, {}},
        {"sphere head on, scaled twice",
         Solid::Sphere,
         {{0, 0, 5}, {}, {2, 2, 2}},
         {0, 0, 0},
         {0, 0, 1},
         far,
         true,
         3,
         {0, 0, -1}},
        {"sphere off centre",
         Solid::Sphere,
         {{0, 0.6f, 5}},
         {0, 0, 0},
         {0, 0, 1},
         far,
         true,
         4.2f,
         {0, -0.6f, -0.8f}},
        {"sphere missed", Solid::Sphere, {{0, 1.01f, 5}}, {0, 0, 0}, {0, 0, 1}, far, false, 0, {}},
        {"sphere from inside", Solid::Sphere, {{0, 0, 0.5f}}, {0, 0, 0}, {0, 0, 1}, far, false, 0, {}},
        {"capsule side wall",
         Solid::CapsuleAlongX,
         {{0, 0, 5}},
         {0, 0, 0},
         {0, 0, 1},
         far,
         true,
         4.5f,
         {0, 0, -1}},
        {"capsule end cap",
         Solid::CapsuleAlongX,
         {{0, 0, 5}},
         {-5, 0, 5},
         {1, 0, 0},
         far,
         true,
         3.5f,
         {-1, 0, 0}},
        {"capsule turned onto x",
         Solid::CapsuleAlongY,
         {{0, 0, 5}, {0, 0, 90}},
         {-5, 0, 5},
         {1, 0, 0},
         far,
         true,
         3.5f,
         {-1, 0, 0}},
        {"capsule just past its cap",
         Solid::CapsuleAlongX,
         {{0, 0, 5}},
         {1.51f, 0, 0},
         {0, 0, 1},
         far,
         false,
         0,
         {}},
        {"quad from above", Solid::Quad, {{0, 0, 5}}, {0.5f, 3, 5}, {0, -1, 0}, far, true, 3, {0, 1, 0}},
        {"quad from below: both faces count",
         Solid::Quad,
         {{0, 0, 5}},
         {0.5f, -3, 5},
         {0, 1, 0},
         far,
         true,
         3,
         {0, -1, 0}},
        {"quad scaled and raised",
         Solid::Quad,
         {{0, 2, 5}, {}, {3, 1, 3}},
         {2.5f, 5, 5},
         {0, -1, 0},
         far,
         true,
         3,
         {0, 1, 0}},
        {"triangle's empty half of its box",
         Solid::Triangle,
         {{0, 0, 5}},
         {0.8f, 3, 5.8f},
         {0, -1, 0},
         far,
         false,
         0,
         {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bt::Collider& collider = Make(c.solid, c.at);
        bt::RaycastHit hit;
        const bool hits = collider.Raycast(bt::Ray(c.origin, c.direction), hit, c.maxDistance);
        // An assertion that ends the test, since the values below mean nothing if hit and miss are
        // confused.
        ASSERT_EQ(hits, c.hits);
        if (hits) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
            EXPECT_TRUE(bt::Near(hit.normal, c.normal));
            // Ties the point to the distance: it has to lie that far along the unit direction from
            // the origin.
            EXPECT_TRUE(bt::Near(hit.point, c.origin + c.direction.Normalized() * c.distance));
            EXPECT_EQ(hit.collider, &collider);
        }
        // Removes this row's target, so the reference taken above must not be used past here.
        world.ClearLevel();
    }
}

// The nearest collider is made second of three, so neither taking the first nor the last one found
// would pass. Front surfaces lie at 19, 4 and 9.
TEST_F(PhysicsRaycastTest, TheNearestHitWinsWhateverTheOrderTheCollidersCameIn) {
    Make(Solid::Box, {{0, 0, 20}});
    const bt::Collider& nearest = Make(Solid::Sphere, {{0, 0, 5}});
    Make(Solid::Box, {{0, 0, 10}});
    bt::RaycastHit hit;
    ASSERT_TRUE(bt::Physics::Raycast({0, 0, 0}, {0, 0, 3}, hit)) << "the direction need not be unit length";
    EXPECT_EQ(hit.collider, &nearest);
    // Distance is measured in world units and not in multiples of the direction: with a direction
    // of length 3 the answer is 4, not 4 / 3.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
}

TEST_F(PhysicsRaycastTest, TheLayerMaskPicksWhichLayersCount) {
    constexpr int Dig = 10;
    // This box is nearer, with its face at 4, and would win if the mask were not applied before
    // choosing the nearest hit.
    Make(Solid::Box, {{0, 0, 5}}, 3);
    const bt::Collider& dig = Make(Solid::Box, {{0, 0, 10}}, Dig);
    bt::RaycastHit hit;
    ASSERT_TRUE(bt::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f, 1u << Dig));
    EXPECT_EQ(hit.collider, &dig);
    // The wanted box has its face at 9, which a length of 20 reaches and a length of 8 does not.
    EXPECT_FALSE(bt::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 8.0f, 1u << Dig))
        << "within the length only";
    EXPECT_FALSE(bt::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f, 0u));
    // Clearing the bits of both layers in use leaves nothing to hit, though the mask still holds
    // the other layers.
    EXPECT_FALSE(bt::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f,
                                      bt::Physics::AllLayers & ~(1u << Dig | 1u << 3)));
}

// The trigger stands in front of the wall, at 4 against 9. By default the cast goes on to the
// wall; with TriggerHits::Collide the trigger is the nearest hit.
TEST_F(PhysicsRaycastTest, TriggersAreSeenOnlyWhenAskedFor) {
    bt::Collider& volume = Make(Solid::Box, {{0, 0, 5}});
    volume.isTrigger = true;
    const bt::Collider& wall = Make(Solid::Box, {{0, 0, 10}});
    bt::RaycastHit hit;
    ASSERT_TRUE(bt::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &wall);
    ASSERT_TRUE(bt::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, bt::Physics::Unlimited,
                                     bt::Physics::AllLayers, bt::TriggerHits::Collide));
    EXPECT_EQ(hit.collider, &volume);
}

// The origin is the centre of the box. A collider gives no hit from inside, and that must not end
// the search before the sphere.
TEST_F(PhysicsRaycastTest, ARayStartingInsideOneColliderFindsTheNextOne) {
    Make(Solid::Box, {{0, 0, 0}});
    const bt::Collider& next = Make(Solid::Sphere, {{0, 0, 5}});
    bt::RaycastHit hit;
    ASSERT_TRUE(bt::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &next);
}

// A world cast skips a collider that is disabled or whose object is inactive. Collider::Raycast
// tests the shape alone, so it still answers for the disabled one.
TEST_F(PhysicsRaycastTest, OnlyRegisteredCollidersAreCastAgainstButOneColliderAloneIsPureGeometry) {
    bt::Collider& disabled = Make(Solid::Box, {{0, 0, 5}});
    disabled.SetEnabled(false);
    bt::Collider& hidden = Make(Solid::Box, {{0, 0, 10}});
    hidden.GetGameObject().SetActive(false);
    bt::RaycastHit hit;
    EXPECT_FALSE(bt::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(disabled.Raycast(bt::Ray({0, 0, 0}, {0, 0, 1}), hit, 100.0f));
    hidden.GetGameObject().SetActive(true);
    // Only the reactivated box can be the hit here, as the other one stays disabled.
    EXPECT_TRUE(bt::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(PhysicsRaycastTest, CastsSeeTransformsAsTheyAreNowNotAsTheLastStepLeftThem) {
    bt::Collider& box = Make(Solid::Box, {{0, 0, 5}});
    // The step lets physics run with the box at 5 first. A cast relying on what that step stored
    // would answer 4 instead of 50 - 1 = 49.
    Steps(1);
    box.GetTransform().SetPosition({0, 0, 50});
    bt::RaycastHit hit;
    ASSERT_TRUE(bt::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 49.0f, 1e-4f);
}

TEST_F(PhysicsRaycastTest, DegenerateRaysFindNothing) {
    // Stands straight ahead at distance 4, so the casts along z fail because of their length and
    // not for want of a target.
    Make(Solid::Box, {{0, 0, 5}});
    bt::RaycastHit hit;
    EXPECT_FALSE(bt::Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(bt::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, -1.0f));
    EXPECT_FALSE(bt::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, std::numeric_limits<float>::quiet_NaN()));
}

// Uses TEST and not the fixture, so no world is made. The sink is created before the cast in order
// to receive its message.
TEST(PhysicsWithoutWorldTest, QueriesLogAndFindNothing) {
    bt::MemoryLogSink log;
    bt::RaycastHit hit;
    EXPECT_FALSE(bt::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(log.Contains("Physics.Raycast: no world is running"));
}

// The expected bounds are given as a centre and half sizes, not as two corners.
struct BoundsCase {
    const char* name;
    Solid solid;
    Placement at;
    bt::Bounds expected;
};

TEST_F(PhysicsRaycastTest, BoundsHoldTheWholeShapeAsItStands) {
    const float diagonal = std::sqrt(2.0f);
    // A side of 2 turned by 45 degrees reaches sqrt(2) from the centre. A sphere takes its largest
    // scale on every axis, hence 3. The stretched capsule reaches 3 * 2 / 2 = 3 along y. Squashed
    // to 0.1 its half length would be 0.15, less than the radius, so the radius of 0.5 holds on
    // every side.
    const BoundsCase cases[] = {
        {"box turned about y", Solid::Box, {{1, 2, 3}, {0, 45, 0}}, {{1, 2, 3}, {diagonal, 1, diagonal}}},
        {"sphere takes the largest scale", Solid::Sphere, {{0, 0, 0}, {}, {1, 3, 1}}, {{0, 0, 0}, {3, 3, 3}}},
        {"capsule along x", Solid::CapsuleAlongX, {{0, 1, 0}}, {{0, 1, 0}, {1.5f, 0.5f, 0.5f}}},
        {"capsule stretched along its length",
         Solid::CapsuleAlongY,
         {{0, 0, 0}, {}, {1, 2, 1}},
         {{0, 0, 0}, {0.5f, 3, 0.5f}}},
        {"capsule squashed into a ball",
         Solid::CapsuleAlongY,
         {{0, 0, 0}, {}, {1, 0.1f, 1}},
         {{0, 0, 0}, {0.5f, 0.5f, 0.5f}}},
        {"quad turned on edge and scaled",
         Solid::Quad,
         {{0, 0, 5}, {90, 0, 0}, {2, 2, 2}},
         {{0, 0, 5}, {2, 2, 0}}},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(bt::Near(Make(c.solid, c.at).GetBounds(), c.expected));
        world.ClearLevel();
    }
}

TEST_F(PhysicsRaycastTest, MeshBoundsFollowTheMeshItsCentreAndItsTransform) {
    bt::GameObject& mound = Place("Mound", {10, 0, 0});
    auto& mesh = mound.AddComponent<bt::MeshCollider>();
    EXPECT_TRUE(bt::Near(mesh.GetBounds(), {{10, 0, 0}, {0, 0, 0}})) << "no mesh: the point at the centre";
    const std::array<Vector3, 2> ends = {{{-1, 0, 0}, {1, 4, 2}}};
    // Naming vertex 1 twice gives a triangle without area, which still counts for the bounds:
    // corners (-1, 0, 0) and (1, 4, 2) give centre (0, 2, 1) and half sizes (1, 2, 1).
    const std::array<int, 3> sliver = {0, 1, 1};
    mesh.SetMesh(ends, sliver);
    EXPECT_TRUE(bt::Near(mesh.GetBounds(), {{10, 2, 1}, {1, 2, 1}}));
    // Centre and position are changed without another SetMesh, and the bounds must follow: (0, 2,
    // 1) plus (0, 1, 0), now with the object at the origin, is (0, 3, 1).
    mesh.center = {0, 1, 0};
    mound.GetTransform().SetPosition({0, 0, 0});
    EXPECT_TRUE(bt::Near(mesh.GetBounds(), {{0, 3, 1}, {1, 2, 1}}));
}

TEST_F(PhysicsRaycastTest, BadMeshTrianglesAreReportedAndLeftOut) {
    bt::GameObject& mound = Place("Mound", {0, 0, 0});
    auto& mesh = mound.AddComponent<bt::MeshCollider>();
    const std::array<Vector3, 3> corners = {{{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}}};
    // Reads as 0, 1, 5 with an index past the end, 0, 1, 2 which is good, -1, 0, 1 with a negative
    // index, and a lone 2 that completes no triangle.
    const std::array<int, 10> triangles = {0, 1, 5, 0, 1, 2, -1, 0, 1, 2};
    mesh.SetMesh(corners, triangles);
    EXPECT_EQ(mesh.TriangleCount(), 1);
    EXPECT_TRUE(
        log.Contains("MeshCollider on \"Mound\": SetMesh: has 10 triangle indices, not a multiple of 3"));
    EXPECT_TRUE(log.Contains("triangle 0 refers to vertices 0, 1, 5 of 3; 2 such triangle(s) are left out"));
    bt::RaycastHit hit;
    EXPECT_TRUE(mesh.Raycast(bt::Ray({-0.5f, 1, -0.5f}, {0, -1, 0}), hit, 2.0f)) << "the good triangle stays";
}

TEST_F(PhysicsRaycastTest, NegativeSizesAreReportedAndTheirLengthsUsed) {
    bt::GameObject& crate = Place("Crate", {0, 0, 0});
    // Kept inactive while the size is set, so the collider first becomes active with the negative
    // side already in place.
    crate.SetActive(false);
    Box(crate, {-2, 2, 2});
    crate.SetActive(true);
    EXPECT_TRUE(log.Contains("BoxCollider on \"Crate\": size has a negative side; the lengths are used"));
    EXPECT_TRUE(bt::Near(crate.GetComponent<bt::BoxCollider>()->GetBounds(), {{0, 0, 0}, {1, 1, 1}}));
}

}  // namespace
