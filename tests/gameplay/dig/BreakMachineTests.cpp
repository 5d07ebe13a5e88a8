/*
 * Drives a BreakMachine into dig areas and checks what each physics step does. The step in which
 * its trigger first meets an area only records that area; each later step makes one pass, which
 * lowers nearby vertices, throws pieces, asks for a pulse and spins the bit. N steps therefore
 * give N - 1 passes, and the tests count passes from the bit's angle. A pooled area with few
 * vertices is destroyed together with its pool on the first pass, while an area that no pool made
 * logs an error and stays.
 */
#include "gameplay/dig/BreakMachine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/Manager/ObjectPool.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/gameplay/dig/DigWorld.h"
#include "tests/platform/math/MathTestSupport.h"

namespace {

using bt::Vector3;
using ZOLVEK::Manager::ObjectPool;

// Degrees added to the bit by one pass. The angle between two rotations is at most 180, so at 10
// per pass the fixture can count no more than 18 passes.
constexpr float SpinPerStep = 10.0f;

// A digging machine on a kinematic carrier, parked far away until it is brought to an area.
class BreakMachineTest : public DigWorld {
protected:
    void SetUp() override {
        DigWorld::SetUp();
        bt::GameObject& carrier = world.CreateObject("Digger");
        carrier.SetLayer(Layer::Player);
        auto& body = carrier.AddComponent<bt::Rigidbody>();
        // A kinematic body stays where the test puts it, so only BringTo moves the machine.
        body.isKinematic = true;
        body.useGravity = false;
        carrier.GetTransform().SetPosition(Away);
        bt::GameObject& machineObject = world.CreateObject("Machine", &carrier.GetTransform());
        auto& volume = machineObject.AddComponent<bt::BoxCollider>();
        // A trigger reports overlaps without pushing against what it enters.
        volume.isTrigger = true;
        volume.size = {1, 1, 1};
        // Half a unit up, so the box of height 1 reaches from the machine's origin to 1 above it.
        volume.center = {0, 0.5f, 0};
        bt::GameObject& nail = world.CreateObject("Nail", &machineObject.GetTransform());
        // The bit starts turned, so spinning about its own axis and about its parent's give
        // different results. Passes measures from this same rotation, so the two must change
        // together.
        nail.GetTransform().SetLocalEulerAngles({0, 30, 0});
        machine = &machineObject.AddComponent<BreakMachine>();
        machine->nailRender = &nail;
        machine->rotateSpeed = SpinPerStep;
        digger = &carrier;
    }

    void BringTo(Vector3 position) { digger->GetTransform().SetPosition(position); }
    // Passes made so far, read off the bit's spin.
    int Passes() const {
        // A bit spun by 100 degrees gives 100 / 10 = 10 passes; rounding absorbs the small float
        // error in the angle.
        const bt::Quaternion spun = machine->nailRender->GetTransform().LocalRotation();
        return static_cast<int>(
            std::lround(bt::Quaternion::Angle(bt::Quaternion::Euler(0, 30, 0), spun) / SpinPerStep));
    }
    BreakObjectBase& Pooled(const char* path) {
        return *ObjectPool::Instance()->Instantiate<BreakObjectBase>(digAssets.LoadTemplate(path));
    }

    static constexpr Vector3 Away{200, 0, 200};
    bt::GameObject* digger = nullptr;
    BreakMachine* machine = nullptr;
};

TEST_F(BreakMachineTest, EachStepOverAnAreaDigsAroundTheMachineThrowsPiecesPulsesAndSpinsTheBit) {
    bt::GameObject& areaObject = *digAssets.Instantiate("Prefabs/TestArea");
    auto& area = *areaObject.GetComponent<BreakObjectBase>();
    // A copy, because the passes change the deformer's vertices in place.
    const std::vector<Vector3> before = area.deformer->vertices;
    RunFrames(10, bt::Clock::FixedStep);  // well past the pulse clock's start
    BringTo({3, 0, 2});
    Steps(11);
    EXPECT_EQ(machine->area.Get(), &area);
    EXPECT_EQ(Passes(), 10) << "one pass per step after the one that entered";
    EXPECT_GT(Thrown("SandBig"), 0);

    int sunk = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        const Vector3 world = areaObject.GetTransform().TransformPoint(before[i]);
        // Both points are flattened to y = 0, so the reach is a horizontal distance and a vertex's
        // height plays no part.
        const bool near = Vector3::Distance({world.x, 0, world.z}, {3, 0, 2}) <= BreakMachine::DigRadius;
        if (!near) {
            EXPECT_EQ(area.deformer->vertices[i], before[i]) << "vertex " << i << " is out of reach";
        }
        // Counts only vertices that really went down; a vertex within reach is not required to
        // sink.
        sunk += near && area.deformer->vertices[i].y < before[i].y ? 1 : 0;
    }
    EXPECT_GT(sunk, 0);
    // Passes 0.02 s apart, at most one pulse per 0.05 s: the first, then every third.
    EXPECT_EQ(pulses.Count(bt::HapticKind::Soft), 4);
    // Passes 1, 4, 7 and 10 pulse, because three steps make 0.06 s and two only 0.04 s. The equal
    // total rules out pulses of another kind.
    EXPECT_EQ(pulses.Total(), 4);
}

TEST_F(BreakMachineTest, TheBitSpinsAboutItsOwnRightAxis) {
    digAssets.Instantiate("Prefabs/TestArea");
    bt::Transform& nail = machine->nailRender->GetTransform();
    // Taken before any spin: turning about an axis leaves that axis where it was, so it must still
    // match afterwards.
    const Vector3 right = nail.Right();
    BringTo({3, 0, 2});
    Steps(4);
    EXPECT_TRUE(bt::Near(nail.Right(), right));
    // Four steps make three passes, 30 degrees. The spin is multiplied on the right, which applies
    // it in the bit's own frame; the other order would turn it about the parent's axis.
    const bt::Quaternion expected =
        bt::Quaternion::Euler(0, 30, 0) * bt::Quaternion::AngleAxis(3 * SpinPerStep, Vector3::Right());
    EXPECT_NEAR(bt::Quaternion::Angle(nail.LocalRotation(), expected), 0.0f, 0.01f);
}

TEST_F(BreakMachineTest, SomethingThatIsNoDigAreaIsNotDug) {
    bt::GameObject& rock = world.CreateObject("Rock");
    rock.GetTransform().SetPosition({-5, 0, 0});
    // The box spans 1 unit each way around its centre, so the machine's volume lies inside it. The
    // overlap is real, and only the absence of a dig area prevents the passes.
    rock.AddComponent<bt::BoxCollider>().size = {2, 2, 2};
    BringTo({-5, 0, 0});
    Steps(5);
    EXPECT_FALSE(machine->area.IsSet());
    EXPECT_EQ(Passes(), 0);
    EXPECT_EQ(pulses.Total(), 0);
}

class SmallAreaTest : public BreakMachineTest, public testing::WithParamInterface<int> {};

TEST_P(SmallAreaTest, APooledAreaUnder200VerticesGoesWithItsPoolOnTheFirstPass) {
    const int stepsPerFrame = GetParam();
    BreakObjectBase& area = Pooled("Prefabs/SmallArea");
    // The handle turns false once the area is destroyed, which the plain reference could not show.
    const bt::Handle<BreakObjectBase> handle = &area;
    RunFrames(20);  // grown in
    BringTo({0, 0, 0});
    Steps(1);  // entered
    // One frame long enough for one or two physics steps. Destruction waits for the end of the
    // frame, so with two steps the second runs while the area object still exists.
    RunFrames(1, bt::Clock::FixedStep * static_cast<float>(stepsPerFrame));
    EXPECT_FALSE(handle) << "destroyed at the end of the frame of its first pass";
    EXPECT_EQ(LinesWith("池子不存在"), 0) << "later steps of that frame find no area left";
    EXPECT_TRUE(Errors().empty()) << Errors().front();

    // Asks for the same prefab again, which must not be served from the pool that went with the
    // first area.
    Pooled("Prefabs/SmallArea");
    const bt::GameObject* pool = PoolObject("SmallArea");
    ASSERT_NE(pool, nullptr);
    EXPECT_FALSE(pool->IsDestroying()) << "the next area comes from a fresh pool";
}

INSTANTIATE_TEST_SUITE_P(StepsPerFrame, SmallAreaTest, testing::Values(1, 2));

TEST_F(BreakMachineTest, AnAreaThatNoPoolMadeSaysSoOnEveryPassAndStays) {
    bt::GameObject& area = *digAssets.Instantiate("Prefabs/SmallArea");
    BringTo({0, 0, 0});
    Steps(4);
    ASSERT_EQ(Passes(), 3);
    // One line for each of the three passes; the step that entered the area logs none.
    EXPECT_EQ(LinesWith("<color=#FF0000>SmallArea 池子不存在！</color>"), 3);
    EXPECT_FALSE(area.IsDestroying());
    EXPECT_TRUE(area.ActiveSelf());
}

}  // namespace
