/*
 * Lets a generator put pieces into its container at a fixed interval, from the frame after it is
 * enabled until the container refuses them or it is disabled. Refused pieces go back to the pool
 * and are handed out again.
 */
#include "gameplay/machines/AutoGenerate.h"

#include <gtest/gtest.h>

#include "tests/gameplay/machines/MachineWorld.h"

namespace {

TEST_F(MachineTest, AGeneratorFillsItsContainerAtItsIntervalAndARefusedPieceGoesBackToItsPool) {
    AutoGenerate& generator = Pad<AutoGenerate>("Prefabs/Generator");
    ContainerObject& tray = *generator.containerObject;
    RunFrames(1);
    // Room() rises with the pieces taken in: 1 after the first, 2 when full.
    EXPECT_EQ(tray.container.Room(), 1) << "the first piece comes on the frame after it is enabled";
    RunFrames(5);
    EXPECT_EQ(tray.container.Room(), 1) << "0.1 s apart";
    RunFrames(60);
    // The shovel's 6 units hold two small stones of 4.
    EXPECT_EQ(tray.container.Room(), 2);
    bt::GameObject* pool = PoolObject("StoneSmall");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetTransform().ChildCount(), 1) << "the refused pieces were parked and handed out again";
    for (bt::Transform* parked : pool->GetTransform().Children()) EXPECT_FALSE(parked->Owner().ActiveSelf());
}

TEST_F(MachineTest, ADisabledGeneratorMakesNothing) {
    AutoGenerate& generator = Pad<AutoGenerate>("Prefabs/Generator");
    RunFrames(1);
    generator.SetEnabled(false);
    // Half the frames that filled the container above.
    RunFrames(30);
    EXPECT_EQ(generator.containerObject->container.Room(), 1);
}

}  // namespace
