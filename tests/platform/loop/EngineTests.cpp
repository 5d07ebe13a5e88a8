/*
 * Checks that an engine installs its systems into a world, puts them in their slots and can
 * describe the frame they run in. The TestWorld fixture supplies the world, the engine and the
 * captured log. Systems come from building an engine and not from looking them up, which the last
 * test shows with a bare world.
 */
#include "platform/loop/Engine.h"

#include <string>

#include "platform/camera/VirtualCameras.h"
#include "platform/core/FrameSystem.h"
#include "platform/paint/PaintSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasSystem.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using EngineTest = TestWorld;

// Looks the system up both by type and by slot and expects the same object. The ASSERT leaves this
// helper on null before the pointer is used, but the calling test goes on to the next system.
template <typename T>
void ExpectInItsSlot(const bt::World& world) {
    const T* system = world.GetSystem<T>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->GetSlot(), T::Slot);
    EXPECT_EQ(world.SystemIn(T::Slot), system);
}

TEST_F(EngineTest, EverySystemIsInstalledInItsOwnSlotBeforeAnythingAsksForIt) {
    ExpectInItsSlot<bt::CanvasSystem>(world);
    ExpectInItsSlot<bt::PhysicsSystem>(world);
    ExpectInItsSlot<bt::TweenSystem>(world);
    ExpectInItsSlot<bt::PaintSystem>(world);
    ExpectInItsSlot<bt::VirtualCameras>(world);
    ExpectInItsSlot<bt::RenderSystem>(world);
}

TEST_F(EngineTest, ASecondEngineKeepsTheSystemsOfTheFirstAndSaysSo) {
    bt::TweenSystem* tweens = world.GetSystem<bt::TweenSystem>();
    bt::Engine second(world);
    EXPECT_EQ(world.GetSystem<bt::TweenSystem>(), tweens);
    EXPECT_TRUE(log.Contains("this world has an engine already"));
    EXPECT_EQ(second.FrameOrder(), engine.FrameOrder()) << "it runs the same systems";
}

TEST_F(EngineTest, TheFrameOrderNamesEachStagesSystemsInSlotOrder) {
    const std::string order = engine.FrameOrder();
    for (const char* row : {"| after input | systems: canvas |\n",
                            "| physics steps | each fixed 0.02 s step: physics-step hooks, then systems: physics |\n",
                            "| animation | systems: tweens, paint |\n", "| render | systems: render |\n",
                            "| outside the frame | systems: virtual cameras |\n"})
        EXPECT_NE(order.find(row), std::string::npos) << row << "\n" << order;
    // The bars are part of the search text: without them "input" would also be found inside "after
    // input". The comparisons are between positions in the text, so an earlier stage must have the
    // smaller one.
    EXPECT_LT(order.find("| input |"), order.find("| after input |"));
    EXPECT_LT(order.find("| frame hooks |"), order.find("| animation |"));
    EXPECT_LT(order.find("| animation |"), order.find("| after-frame hooks |"));
}

TEST(WorldWithoutEngineTest, LookingASystemUpFindsNoneAndMakesNone) {
    bt::World world;
    EXPECT_EQ(world.GetSystem<bt::PhysicsSystem>(), nullptr);
    EXPECT_EQ(world.GetSystem<bt::TweenSystem>(), nullptr);
    EXPECT_EQ(world.GetSystem<bt::PhysicsSystem>(), nullptr) << "asking twice still makes none";
}

}  // namespace
