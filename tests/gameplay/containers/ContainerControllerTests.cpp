/*
 * Exercises ContainerController as the router from a piece's StackObjectType to the one
 * ContainerObject that holds that type. Adds, takes, capacity queries, listeners and clearing all
 * go through it by type. Some tests use the fixture worker's back; others build a controller by
 * hand on an inactive holder, fill cinfos and then activate the holder, which is the moment the
 * type map is built. Listeners registered earlier wait in onWaitInit until then. A type with no
 * container gets an error line and a harmless result.
 */
#include "gameplay/containers/ContainerController.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/Layer.h"
#include "tests/gameplay/containers/ContainerWorld.h"
#include "tests/platform/math/MathTestSupport.h"

namespace {

using Calls = std::vector<std::pair<int, int>>;

// The fixture worker's back: SandBig and StoneMiddle share the shovel (6 units), Asphalt has 60.
using ContainerControllerTest = ContainerTest;

TEST_F(ContainerControllerTest, EachTypeGoesToItsOwnContainerWithItsOwnCapacity) {
    ContainerController& back = Back();
    // A StoneMiddle costs 2 units, so three pieces bring the shovel to 2, 4 and 6 of its 6 units.
    // The fourth finds 6 >= 6 and is refused.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(back.AddRoom(Take(StackObjectType::StoneMiddle)));
    EXPECT_FALSE(back.AddRoom(Take(StackObjectType::StoneMiddle)));
    EXPECT_TRUE(back.AddRoom(Take(StackObjectType::Asphalt)));
    EXPECT_EQ(back.GetRoom(StackObjectType::StoneMiddle), 6);
    EXPECT_EQ(back.GetMaxRoom(StackObjectType::StoneMiddle), 6);
    EXPECT_TRUE(back.ReachMaxRoom(StackObjectType::StoneMiddle));
    // GetRoom counts units, not pieces: this is a single Asphalt piece, which costs 10.
    EXPECT_EQ(back.GetRoom(StackObjectType::Asphalt), 10);
    EXPECT_EQ(back.GetMaxRoom(StackObjectType::Asphalt), 60);
    EXPECT_FALSE(back.ReachMaxRoom(StackObjectType::Asphalt));
    // SandBig shares the shovel's limit with StoneMiddle but not its used room, so a full
    // StoneMiddle container leaves it at 0.
    EXPECT_EQ(back.GetRoom(StackObjectType::SandBig), 0);

    // A take gives back the units of one piece, 6 - 2 = 4.
    CollectableObjectBase* top = back.SubRoom(StackObjectType::StoneMiddle);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->stackObjectType, StackObjectType::StoneMiddle);
    EXPECT_EQ(back.GetRoom(StackObjectType::StoneMiddle), 4);
}

TEST_F(ContainerControllerTest, ANewPieceStartsAtTheBackAndOneThatDoesNotFitGoesToItsPool) {
    ContainerController& back = Back();
    ASSERT_TRUE(back.AddRoom(StackObjectType::Asphalt));
    auto* container = back.containerMap.at(StackObjectType::Asphalt).Get();
    // No frame runs between the add and this take, so the piece still stands where it was made,
    // before its jump moves it.
    CollectableObjectBase* piece = container->SubRoom();
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(bt::Near(piece->GetTransform().Position(), bt::Vector3{500, 1, -0.5f}));

    // The take above emptied the container again, so six pieces of 10 units fill all 60 and the
    // seventh is refused.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(back.AddRoom(StackObjectType::Asphalt));
    EXPECT_FALSE(back.AddRoom(StackObjectType::Asphalt));
    bt::GameObject* pool = PoolObject("Asphalt");
    ASSERT_NE(pool, nullptr);
    // The one child is the refused seventh piece. It was made before the capacity was checked, so
    // the controller has to send it home; the piece taken out earlier is not in the pool.
    EXPECT_EQ(pool->GetTransform().Children().size(), 1u);
}

TEST_F(ContainerControllerTest, ClearEmptiesEveryContainer) {
    ContainerController& back = Back();
    back.AddRoom(Take(StackObjectType::SandBig));
    back.AddRoom(Take(StackObjectType::Asphalt));
    back.Clear();
    // StoneMiddle received no piece, so Clear must also cope with a container that is already
    // empty.
    for (const StackObjectType type : {StackObjectType::SandBig, StackObjectType::StoneMiddle, StackObjectType::Asphalt})
        EXPECT_EQ(back.GetRoom(type), 0);
}

TEST_F(ContainerControllerTest, ARegistrationBeforeTheMapIsBuiltWaitsForItAndOneAfterIsAtOnce) {
    bt::GameObject& holder = world.CreateObject("Holder");
    // The holder stays inactive while components are added and fields set. Activating it later
    // initialises the controller with cinfos already filled.
    holder.SetActive(false);
    auto& tray = holder.AddComponent<ContainerObject>();
    tray.stackObjectType = StackObjectType::Asphalt;
    tray.save = false;
    auto& controller = holder.AddComponent<ContainerController>();
    controller.cinfos = {&tray};
    Calls early;
    controller.RegistOnRoomChangeAction(StackObjectType::Asphalt, [&](int room, int max) { early.emplace_back(room, max); });
    EXPECT_TRUE(early.empty());
    // With no map yet there is no container to ask for values, so the listener is parked without
    // being called.
    EXPECT_EQ(controller.onWaitInit.size(), 1u);

    holder.SetActive(true);
    EXPECT_TRUE(controller.isInited);
    EXPECT_TRUE(controller.onWaitInit.empty());
    // Building the map hands the parked listener to the tray, which reports its current values at
    // once. The tray has no capacity component, so its maximum is the largest 32-bit int.
    EXPECT_EQ(early, (Calls{{0, 2147483647}}));
    Calls late;
    controller.RegistOnRoomChangeAction(StackObjectType::Asphalt, [&](int room, int max) { late.emplace_back(room, max); });
    EXPECT_EQ(late, (Calls{{0, 2147483647}}));
    // Each listener goes from one call to two, which shows that the early one is really attached
    // to the tray and was not just called once on activation.
    controller.FreshOnRoomChangeAction(StackObjectType::Asphalt);
    EXPECT_EQ(early.size(), 2u);
    EXPECT_EQ(late.size(), 2u);
}

TEST_F(ContainerControllerTest, ATypeWithoutAContainerIsReportedAndHoldsNothing) {
    ContainerController& back = Back();
    // The list below is compared whole, so lines logged before this point must not be in it.
    log.Clear();
    EXPECT_FALSE(back.AddRoom(Take(StackObjectType::Money)));
    // Reporting an unknown type as full agrees with AddRoom refusing it.
    EXPECT_TRUE(back.ReachMaxRoom(StackObjectType::Money));
    EXPECT_EQ(back.GetRoom(StackObjectType::Money), 0);
    EXPECT_EQ(back.SubRoom(StackObjectType::Money), nullptr);
    const std::string where = "<color=#FF0000>ContainerController on \"Worker/Back\".";
    // Each of the four calls logs one line under its own name, in the order they were made.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            where + "AddRoom: no container of StackObjectType Money</color>",
                            where + "ReachMaxRoom: no container of StackObjectType Money</color>",
                            where + "GetRoom: no container of StackObjectType Money</color>",
                            where + "SubRoom: no container of StackObjectType Money</color>"}));
}

TEST_F(ContainerControllerTest, ASecondContainerOfATypeIsRefusedAndTheFirstKept) {
    bt::GameObject& holder = world.CreateObject("Holder");
    holder.SetActive(false);
    // Neither tray sets a type, so both keep the same default, Sand, and collide in the map.
    auto& first = world.CreateObject("First", &holder.GetTransform()).AddComponent<ContainerObject>();
    auto& second = world.CreateObject("Second", &holder.GetTransform()).AddComponent<ContainerObject>();
    for (ContainerObject* tray : {&first, &second}) tray->save = false;
    auto& controller = holder.AddComponent<ContainerController>();
    // Three entries, three outcomes: the first is kept, the second repeats its type and the third
    // is null. The messages number them from 0.
    controller.cinfos = {&first, &second, nullptr};
    holder.SetActive(true);
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "<color=#FF0000>ContainerController on \"Holder\": cinfos[1] is a second "
                            "container of StackObjectType Sand; it is left out</color>",
                            "<color=#FF0000>ContainerController on \"Holder\": cinfos[2] is missing; it is left "
                            "out</color>"}));
    EXPECT_TRUE(controller.AddRoom(Take(StackObjectType::Sand)));
    // Checked on the trays themselves, since the controller alone could not show which one took
    // the piece.
    EXPECT_EQ(first.container.Room(), 1);
    EXPECT_TRUE(second.Empty());
}

}  // namespace
