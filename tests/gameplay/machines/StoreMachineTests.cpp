/*
 * Puts the worker on pads loaded from prefabs and checks what passes between the worker's back and
 * a pad's tray, how fast, and what the player sees and earns from it. A test fills the tray or the
 * back first, then steps on, runs frames and compares both sides, so a lost or doubled piece shows
 * in the counts. The pace lives in the pad's interval and preCount, which depend on the load and
 * the frame time. The last tests cover the sand heap, whose scale follows its tray, and a prefab
 * with required fields left empty.
 */
#include "gameplay/machines/StoreMachine.h"

#include <gtest/gtest.h>

#include "framework/Manager/MoneyManager.h"
#include "gameplay/machines/SandStoreMachine.h"
#include "platform/core/Transform.h"
#include "tests/gameplay/machines/MachineWorld.h"

namespace {

TEST_F(MachineTest, ASetPadWithNothingToGiveWaitsAtTheSlowestPaceAndMovesNothing) {
    StoreMachine& pad = Pad("Prefabs/SetPad");
    StepOn();
    // The pace is set even with an empty tray. 0.1 s and one piece at a time are also what a small
    // load of three gets.
    EXPECT_FLOAT_EQ(pad.interval, 0.1f);
    EXPECT_EQ(pad.preCount, 1);
    RunFrames(60);
    EXPECT_TRUE(pad.container->Empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MachineTest, ASetPadUnloadsTheWorkerAndAFullTrayHandsTheRefusedPieceBack) {
    StoreMachine& pad = Pad("Prefabs/SetPad");
    ContainerObject& tray = *pad.container;
    // The shovel's 6 units: the tray takes one more middle stone (2 units) after these two.
    Fill(tray, 2);
    // Only one of the three fits: 2 stones use 4 units, the third brings the tray to 6, and two
    // stay with the worker. A piece the tray refuses has already left the back, so it must be
    // added again or the count below would be 1.
    Carry(StackObjectType::StoneMiddle, 3);
    StepOn();
    RunFrames(60);
    EXPECT_EQ(tray.container.Room(), 3);
    EXPECT_TRUE(tray.ReachMaxRoom());
    EXPECT_EQ(Carried(StackObjectType::StoneMiddle), 2) << "the refused piece is on the worker again";
}

TEST_F(MachineTest, AGetPadFillsTheWorkerKeepsTheRestAndResumesWhenThereIsRoom) {
    StoreMachine& pad = Pad("Prefabs/GetPad");
    ContainerObject& tray = *pad.container;
    // The tank holds 60 units, six pieces of 10.
    Fill(tray, 8);
    StepOn();
    RunFrames(60);
    EXPECT_EQ(Carried(StackObjectType::Asphalt), 6);
    EXPECT_EQ(tray.container.Room(), 2);

    // A piece taken off the back belongs to no container any more, so it is handed to the factory.
    // The freed 10 units are room for exactly one more piece from the tray.
    StackObjectManager::Instance()->RecycleCollectableObject(Back().SubRoom(StackObjectType::Asphalt));
    RunFrames(30);
    EXPECT_EQ(Carried(StackObjectType::Asphalt), 6);
    EXPECT_EQ(tray.container.Room(), 1);
}

TEST_F(MachineTest, SteppingOffThePadStopsTheTransfer) {
    StoreMachine& pad = Pad("Prefabs/GetPad");
    Fill(*pad.container, 5);
    StepOn();
    // With the two frames of StepOn this makes 16 frames, about 0.27 s. At 0.1 s a piece that is
    // enough to start the transfer but not to finish five pieces.
    RunFrames(14);
    StepOff();
    // StepOff runs two frames itself, so the count is taken only after them.
    const int left = pad.container->container.Room();
    RunFrames(60);
    EXPECT_EQ(pad.container->container.Room(), left);
    // The two bounds rule out a transfer that never began or one that was already over, in which
    // case an unchanged count would prove nothing.
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 5);
}

// One load with the pace expected for it. The cases fit an interval of 1 s divided by the pieces,
// held at 0.1 s at the longest: 20 pieces give 0.05 and 3 give 0.1. preCount fits the whole
// intervals in a frame plus one: for 100 pieces a frame of 1/60 s spans 1.67 intervals and gives
// 2, and a frame of 0.05 s spans 5 and gives 6.
struct PaceCase {
    int pieces;
    float frameTime;
    float interval;
    int preCount;
};

class StorePaceTest : public MachineTest, public testing::WithParamInterface<PaceCase> {};

TEST_P(StorePaceTest, TheIntervalShrinksWithTheLoadAndPreCountCoversWhatAFrameSkips) {
    const PaceCase& c = GetParam();
    StoreMachine& pad = Pad("Prefabs/GetPad");
    Fill(*pad.container, c.pieces);
    // StepOn is not used here because it runs two frames of the default length. The case needs its
    // own frame time, and a single frame on the pad, so that the pace read is that of the full
    // load.
    RunFrames(1, c.frameTime);
    WorkerToOrigin();
    RunFrames(1, c.frameTime);
    EXPECT_FLOAT_EQ(pad.interval, c.interval);
    EXPECT_EQ(pad.preCount, c.preCount);
}

INSTANTIATE_TEST_SUITE_P(Loads, StorePaceTest,
                         testing::Values(PaceCase{0, 1.0f / 60, 0.1f, 1}, PaceCase{3, 1.0f / 60, 0.1f, 1},
                                         PaceCase{20, 1.0f / 60, 0.05f, 1}, PaceCase{100, 1.0f / 60, 0.01f, 2},
                                         PaceCase{100, 0.05f, 0.01f, 6}));

TEST_F(MachineTest, AGetPadWithThreePiecesAndAPreCountOfFiveMovesThreeAtOnce) {
    StoreMachine& pad = Pad("Prefabs/GetPad");
    Fill(*pad.container, 3);
    StepOn();
    // Confirms that nothing moved during StepOn. Otherwise the fall from 3 to 0 in one frame could
    // not be told from pieces leaving one by one.
    ASSERT_EQ(pad.container->container.Room(), 3);
    // Set by hand, since a load of three gets a preCount of 1 on its own.
    pad.preCount = 5;
    while (pad.container->container.Room() == 3) RunFrames(1);
    EXPECT_EQ(pad.container->container.Room(), 0);
    EXPECT_EQ(Carried(StackObjectType::Asphalt), 3);
    // The count is cut to what the tray held, so five asked for and three present leaves 3.
    EXPECT_EQ(pad.preCount, 3);
}

TEST_F(MachineTest, ACashPadPaysEveryCoinWithOneLightPulseEach) {
    StoreMachine& pad = Pad("Prefabs/CashPad");
    Fill(*pad.container, 12);
    const int before = ZOLVEK::Manager::MoneyManager::Instance()->Money();
    StepOn();
    // Two seconds cover the transfer of the twelve coins and the jump of the last one, as a coin
    // pays only when it lands.
    RunFrames(120);
    EXPECT_TRUE(pad.container->Empty());
    EXPECT_EQ(ZOLVEK::Manager::MoneyManager::Instance()->Money() - before, 12 * 25);
    EXPECT_EQ(pulses.Count(bt::HapticKind::Light), 12);
    EXPECT_NE(PoolObject("Dollar"), nullptr);
    EXPECT_EQ(PoolObject("Dollar")->GetTransform().ChildCount(), 12) << "every coin is back in its pool";
}

TEST_F(MachineTest, TheSandHeapWidensRisesStopsAbove1Point5AndKeepsItsSizeUntilTenUnits) {
    SandStoreMachine& pad = Pad<SandStoreMachine>("Prefabs/HeapPad");
    RunFrames(1);
    ContainerObject& tray = *pad.container;
    const bt::Transform& heap = pad.sand->GetTransform();
    // Up to 10 units the heap grows in width by a tenth and in height by a hundredth per unit, so
    // 5 units give 0.5 and 0.05. Above 10 the width stays 1 and the height is 0.1 plus 0.02 per
    // unit: 11 gives 0.32 and 70 gives 1.5. At 71 it reaches 1.52, the first value above 1.5, and
    // 80 units leave it there.
    const struct {
        int room;
        bt::Vector3 scale;
    } growing[] = {{5, {0.5f, 0.05f, 0.5f}}, {10, {1, 0.1f, 1}},  {11, {1, 0.32f, 1}},
                   {60, {1, 1.3f, 1}},     {70, {1, 1.5f, 1}},    {71, {1, 1.52f, 1}}, {80, {1, 1.52f, 1}}};
    for (const auto& step : growing) {
        // Fill counts pieces while the difference is in units, so this works only with a tray
        // whose pieces cost one unit each.
        Fill(tray, step.room - tray.UsedRoom());
        EXPECT_NEAR(heap.LocalScale().x, step.scale.x, 1e-5f) << step.room;
        EXPECT_NEAR(heap.LocalScale().y, step.scale.y, 1e-5f) << step.room;
    }
    while (tray.UsedRoom() > 11) tray.SubRoom();
    EXPECT_NEAR(heap.LocalScale().y, 1.52f, 1e-5f) << "shrinking contents keep the size";
    // Going from 11 to 10 units brings back the small heap's rule: 10 units give a height of 0.1
    // and full width.
    tray.SubRoom();
    EXPECT_NEAR(heap.LocalScale().y, 0.1f, 1e-5f);
    EXPECT_NEAR(heap.LocalScale().x, 1.0f, 1e-5f);
}

TEST_F(MachineTest, APadWithoutItsTrayIsReportedOnceAndStandsIdle) {
    Load("Prefabs/BrokenLine");
    const std::string file = BLACKTOP_SOURCE_DIR "/tests/fixtures/machines/Prefabs/BrokenLine.json";
    // The whole list is compared, so the order of the messages and the path to each object and
    // field are part of the check.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            file + ": BrokenLine: FactoryLine.compositeMachine: is required but left empty",
                            file + ": BrokenLine/StoneCrusher: StoneMachine.middleTrans: is required but left empty",
                            file + ": BrokenLine/Pad: StoreMachine.container: is required but left empty"}));
    Carry(StackObjectType::StoneMiddle, 2);
    // StepOn reaches only pads at the origin, so the worker is placed by hand. Nothing may leave
    // the back in the 2 s that follow.
    Player::Active()->GetTransform().SetPosition({-200, 0, 0});
    RunFrames(120);
    EXPECT_EQ(Carried(StackObjectType::StoneMiddle), 2);
    EXPECT_EQ(Errors().size(), 3u) << "standing idle says nothing more";
}

}  // namespace
