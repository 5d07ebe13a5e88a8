#include "gameplay/containers/ContainerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Layer.h"
#include "tests/gameplay/PiecesWorld.h"
#include "tests/platform/math/MathTestSupport.h"

namespace {

using ContainerControllerTest = PieceTest;

TEST_F(ContainerControllerTest, CapacityCountsRoomUnitsSoAPieceMayPassItByLessThanItsCost) {
    // Middle stones take 2 units each; the back holds 5.
    ContainerController& back = Back();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(back.AddRoom(Take(StackObjectType::StoneMiddle)));
    EXPECT_EQ(back.GetRoom(StackObjectType::StoneMiddle), 6);
    EXPECT_TRUE(back.ReachMaxRoom(StackObjectType::StoneMiddle));

    CollectableObjectBase& refused = *Take(StackObjectType::StoneMiddle);
    EXPECT_FALSE(back.AddRoom(&refused));
    EXPECT_EQ(back.GetRoom(StackObjectType::StoneMiddle), 6);
    EXPECT_EQ(refused.inContainer.Value(), -1);
    EXPECT_FALSE(refused.selfRigid->isKinematic);
    EXPECT_NE(refused.GetTransform().Parent(), &back.GetTransform());
}

TEST_F(ContainerControllerTest, AnAddedPieceIsCarriedWhereItWasCaughtWithPhysicsOff) {
    ContainerController& back = Back();
    CollectableObjectBase& piece = *StackObjectManager::Instance()->GetCollectableObject(
        StackObjectType::Asphalt, {499, 2, 1}, bt::Quaternion::Identity());
    EXPECT_FALSE(back.ReachMaxRoom(StackObjectType::Asphalt));
    ASSERT_TRUE(back.AddRoom(&piece));
    EXPECT_EQ(back.GetRoom(StackObjectType::Asphalt), 10);
    EXPECT_EQ(piece.inContainer.Value(), Layer::Player);
    EXPECT_EQ(piece.GetTransform().Parent(), &back.GetTransform());
    EXPECT_TRUE(bt::Near(piece.GetTransform().Position(), bt::Vector3{499, 2, 1}));
    EXPECT_FALSE(piece.renderCollider->Enabled());
    EXPECT_TRUE(piece.selfRigid->isKinematic);
}

TEST_F(ContainerControllerTest, ATypeWithoutAContainerIsReportedAndHoldsNothing) {
    ContainerController& back = Back();
    log.Clear();
    EXPECT_FALSE(back.AddRoom(Take(StackObjectType::Money)));
    EXPECT_TRUE(back.ReachMaxRoom(StackObjectType::Money));
    EXPECT_EQ(back.GetRoom(StackObjectType::Money), 0);
    const std::string where = "<color=#FF0000>ContainerController on \"Worker/Back\".";
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            where + "AddRoom: no container of StackObjectType Money</color>",
                            where + "ReachMaxRoom: no container of StackObjectType Money</color>",
                            where + "GetRoom: no container of StackObjectType Money</color>"}));
}

TEST_F(ContainerControllerTest, ASecondContainerOfATypeIsRefusedAndTheFirstKept) {
    bt::GameObject& holder = world.CreateObject("Holder");
    holder.SetActive(false);
    auto& controller = holder.AddComponent<ContainerController>();
    controller.capacities = {{StackObjectType::Sand, 3}, {StackObjectType::Sand, 30}};
    holder.SetActive(true);
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "<color=#FF0000>ContainerController on \"Holder\": capacities[1] is a second "
                            "container of StackObjectType Sand; it is left out</color>"}));
    EXPECT_TRUE(controller.AddRoom(Take(StackObjectType::Sand)));  // 3 units of 3
    EXPECT_FALSE(controller.AddRoom(Take(StackObjectType::Sand)));
}

}  // namespace
