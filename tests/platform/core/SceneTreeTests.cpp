/*
 * Checks the tree of transforms and the searches over it. Positions set locally are compared with
 * the world values that follow from the parents' move, turn and scale, also after a parent moves
 * or changes. The searches differ in reach: paths also find inactive objects, while names and tags
 * pass over them.
 */
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using bt::Quaternion;
using bt::Vector3;

// Compares with a tolerance, since turns by 90 or 180 degrees leave small rounding errors in the
// floats.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class SceneTreeTest : public TestWorld {};

TEST_F(SceneTreeTest, WorldValuesFollowTheParentChain) {
    bt::Transform& parent = world.CreateObject("P").GetTransform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    bt::Transform& child = world.CreateObject("C", &parent).GetTransform();
    child.SetLocalPosition({0, 0, 1});

    ExpectNear(child.Position(), {12, 0, 0});  // local forward turned to +x, scaled by 2
    ExpectNear(child.Forward(), {1, 0, 0});
    // The way back: 12 less the parent's 10 is 2 along x, turned back to z and halved to 1.
    ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(child.InverseTransformPoint({12, 0, 0}), {0, 0, 0});

    parent.SetLocalPosition({0, 5, 0});  // moving the parent moves the cached child matrix
    ExpectNear(child.Position(), {2, 5, 0});
}

TEST_F(SceneTreeTest, ReparentingKeepsWorldOrLocalValues) {
    bt::Transform& a = world.CreateObject("A").GetTransform();
    a.SetLocalPosition({5, 0, 0});
    a.SetLocalEulerAngles({0, 180, 0});
    bt::Transform& b = world.CreateObject("B").GetTransform();
    b.SetLocalPosition({1, 2, 3});

    b.SetParent(&a, true);
    ExpectNear(b.Position(), {1, 2, 3});
    // (1, 2, 3) less a's (5, 0, 0) is (-4, 2, 3), and undoing the half turn about y flips x and z.
    ExpectNear(b.LocalPosition(), {4, 2, -3});

    b.SetParent(nullptr, true);
    // Detaching left b at (1, 2, 3). Kept as a local value, that is turned to (-1, 2, -3) and
    // moved by 5 to (4, 2, -3).
    b.SetParent(&a, false);
    ExpectNear(b.LocalPosition(), {1, 2, 3});
    ExpectNear(b.Position(), {4, 2, -3});
}

TEST_F(SceneTreeTest, ParentingUnderOwnDescendantIsRefused) {
    bt::Transform& a = world.CreateObject("A").GetTransform();
    bt::Transform& b = world.CreateObject("B", &a).GetTransform();
    EXPECT_FALSE(a.SetParent(&b));
    // The refused call must leave the tree as it was.
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_TRUE(log.Contains("own descendant"));
}

TEST_F(SceneTreeTest, FindByNamePathAndTag) {
    bt::GameObject& ui = world.CreateObject("[UI]");
    bt::GameObject& camera = world.CreateObject("UICamera", &ui.GetTransform());
    bt::GameObject& hidden = world.CreateObject("Hidden", &ui.GetTransform());
    hidden.SetTag("Player");
    // Shares its tag with the active Worker and was made first, so the tag search below has to
    // skip it for being inactive.
    hidden.SetActive(false);
    bt::GameObject& player = world.CreateObject("Worker");
    player.SetTag("Player");

    EXPECT_EQ(world.FindByPath("[UI]/UICamera"), &camera);
    EXPECT_EQ(world.FindByPath("[UI]/Hidden"), &hidden) << "paths reach inactive objects";
    EXPECT_EQ(world.FindByPath("[UI]/Missing"), nullptr);
    EXPECT_EQ(world.Find("Hidden"), nullptr) << "names find active objects only";
    EXPECT_EQ(world.Find("UICamera"), &camera);
    EXPECT_EQ(world.FindWithTag("Player"), &player);
    // ".." steps back up to the parent, so the path goes into UICamera and out again to its
    // sibling.
    EXPECT_EQ(ui.GetTransform().Find("UICamera/../Hidden"), &hidden.GetTransform());
    EXPECT_EQ(camera.Path(), "[UI]/UICamera");
}

}  // namespace
