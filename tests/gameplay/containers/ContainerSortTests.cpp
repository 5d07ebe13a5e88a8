/*
 * Covers the layouts that decide where a container's pieces go: several columns filled in turn, a
 * single column, and a free heap left to physics. A layout keeps one entry in positions for each
 * piece it holds, added as soon as the piece goes in, dropped when one is taken and emptied by
 * Clear. The piece itself arrives later, by a jump, so tests call Land before they compare
 * transforms. Columns become the parents of their pieces, which makes local positions the heights
 * in the stack.
 */
#include "gameplay/containers/ContainerSortBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Layer.h"
#include "gameplay/containers/ContainerSortMulti.h"
#include "gameplay/containers/ContainerSortSingle.h"
#include "tests/gameplay/containers/ContainerWorld.h"
#include "tests/platform/math/MathTestSupport.h"

namespace {

// With three columns of half-unit layers, the column is piece % 3 and the height is piece / 3 *
// 0.5. Piece 5 gives 5 % 3 = 2, column C, and 5 / 3 = 1, height 0.5.
struct ColumnCase {
    int piece;  // n: pieces placed before it
    const char* column;
    float height;
};

class MultiColumnTest : public ContainerTest, public testing::WithParamInterface<ColumnCase> {};

TEST_P(MultiColumnTest, PiecesFillTheColumnsInTurnOneLayerAtATime) {
    ContainerObject& container = Load("Prefabs/Columns");
    std::vector<CollectableObjectBase*> pieces;
    // Counts up to and including the index, so the last piece added is the one under test.
    for (int i = 0; i <= GetParam().piece; ++i) {
        pieces.push_back(Take(StackObjectType::Sand));
        ASSERT_TRUE(container.AddRoom(pieces.back()));
    }
    Land();
    const CollectableObjectBase& last = *pieces.back();
    EXPECT_EQ(last.GetTransform().Parent()->Owner().Name(), GetParam().column);
    EXPECT_TRUE(bt::Near(last.GetTransform().LocalPosition(), bt::Vector3{0, GetParam().height, 0}));
    EXPECT_TRUE(bt::Near(last.GetTransform().LocalScale(), bt::Vector3::One()));  // the bump is over
}

// Covers the whole first layer, the first and last place of the second, and the first of the
// third.
INSTANTIATE_TEST_SUITE_P(ThreeColumnsOfHalfAUnit, MultiColumnTest,
                         testing::Values(ColumnCase{0, "A", 0.0f}, ColumnCase{1, "B", 0.0f}, ColumnCase{2, "C", 0.0f},
                                         ColumnCase{3, "A", 0.5f}, ColumnCase{5, "C", 0.5f},
                                         ColumnCase{6, "A", 1.0f}));

TEST_F(ContainerTest, ATakenPieceFreesItsPlaceForTheNextOne) {
    ContainerObject& container = Load("Prefabs/Columns");
    // The seventh piece has index 6, which is column A at height 1.0.
    for (int i = 0; i < 7; ++i) container.AddRoom(Take(StackObjectType::Sand));
    container.SubRoom();
    // With six entries left the next piece gets index 6 again, so it must land exactly where the
    // taken one was.
    EXPECT_EQ(container.containerSortBase->positions.size(), 6u);
    CollectableObjectBase& next = *Take(StackObjectType::Sand);
    container.AddRoom(&next);
    Land();
    EXPECT_EQ(next.GetTransform().Parent()->Owner().Name(), "A");
    EXPECT_TRUE(bt::Near(next.GetTransform().LocalPosition(), bt::Vector3{0, 1.0f, 0}));
}

TEST_F(ContainerTest, ASingleColumnStacksUpwardsAndTurnsEachPieceUpright) {
    ContainerObject& container = Load("Prefabs/StoneTray");
    std::vector<CollectableObjectBase*> pieces;
    for (int i = 0; i < 3; ++i) {
        // Made turned and tilted, so that the identity rotation after landing shows the layout
        // straightened it.
        pieces.push_back(StackObjectManager::Instance()->GetCollectableObject(
            StackObjectType::StoneMiddle, {2, 1, 2}, bt::Quaternion::Euler({0, 90, 30})));
        container.AddRoom(pieces.back());
    }
    // All three places are settled before any frame runs, 0.4 apart, so pieces added in the same
    // frame do not compete for one.
    EXPECT_EQ(container.containerSortBase->positions,
              (std::vector<bt::Vector3>{{0, 0, 0}, {0, 0.4f, 0}, {0, 0.8f, 0}}));
    Land();
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i]->GetTransform().Parent(), &container.GetTransform());
        EXPECT_TRUE(bt::Near(pieces[i]->GetTransform().LocalPosition(), bt::Vector3{0, 0.4f * i, 0}));
        EXPECT_TRUE(bt::Near(pieces[i]->GetTransform().LocalRotation(), bt::Quaternion::Identity()));
    }
    container.Clear();
    EXPECT_TRUE(container.containerSortBase->positions.empty());
}

TEST_F(ContainerTest, AFreeLayoutHandsAPieceBackToPhysicsOnlyOnTheWorkersLayer) {
    for (const int layer : {Layer::Player, Layer::Wall}) {
        ContainerObject& container = Load("Prefabs/Heap");
        // Set before the add, and on a newly loaded heap each time round, so the two layers can't
        // affect each other.
        container.GetGameObject().SetLayer(layer);
        CollectableObjectBase& piece = *Take(StackObjectType::StoneSmall);
        container.AddRoom(&piece);
        // During the jump the piece is kinematic on both layers; the difference appears only on
        // landing.
        EXPECT_TRUE(piece.selfRigid->isKinematic);
        Land();
        EXPECT_EQ(piece.selfRigid->isKinematic, layer != Layer::Player) << "layer " << layer;
        EXPECT_EQ(piece.GetTransform().Parent(), &container.GetTransform());
        container.SubRoom();
        // The entry goes with the take even where physics has been free to move the piece away
        // from it.
        EXPECT_TRUE(container.containerSortBase->positions.empty());
    }
}

TEST_F(ContainerTest, AMissingColumnIsReportedAndThePieceStacksOnTheLayout) {
    ContainerObject& container = Load("Prefabs/Columns");
    // Casting to a reference throws if the prefab carries another layout, so the test fails here
    // and not on a null pointer further down.
    auto& layout = dynamic_cast<ContainerSortMulti&>(*container.containerSortBase);
    layout.puts.clear();
    log.Clear();
    CollectableObjectBase& piece = *Take(StackObjectType::Sand);
    container.AddRoom(&piece);
    // The parent is set by the add itself, so no frame has to run before this check.
    EXPECT_EQ(piece.GetTransform().Parent(), &container.GetTransform());
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "ContainerSortMulti on \"Columns\": puts[0] is missing; the piece stacks on the layout itself"}));
}

}  // namespace
