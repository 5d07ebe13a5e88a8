/*
 * Steps the walk, spin, punch and gauge components through fixed frames and compares the pose with
 * one worked out by hand. The fixtures build an inactive object, fill in the fields and then
 * activate it, so the components start with their data in place. Walk, spin and punch take their
 * input from an Animator, which is set before the frames that should react to it. The gauge needs
 * no frames and is checked by writing and reading its level. Missing or nonsensical data must
 * leave a warning and a resting pose.
 */
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/anim/LiquidGauge.h"
#include "platform/anim/PunchOnTrigger.h"
#include "platform/anim/SpinAnimation.h"
#include "platform/anim/WalkAnimation.h"
#include "platform/core/GameObject.h"
#include "tests/fixtures/TestWorld.h"
#include "tests/platform/math/MathTestSupport.h"

namespace {

using bt::Quaternion;
using bt::Vector3;

// Frames of 1/8 s add up exactly.
constexpr float Dt = 0.125f;

class WalkAnimationTest : public TestWorld {
protected:
    // A worker with an animator and two legs, built inactive so the walk sees its fields at creation.
    void SetUp() override {
        bt::GameObject& worker = world.CreateObject("Worker");
        worker.SetActive(false);
        // The walk's own animator field is left unset, yet the tests expect it to follow this
        // animator on the same object.
        animator = &worker.AddComponent<bt::Animator>();
        animator->floatParameters = {"Speed"};
        for (const char* name : {"LegL", "LegR"}) {
            bt::GameObject& leg = world.CreateObject(name, &worker.GetTransform());
            leg.GetTransform().SetLocalRotation(legRest);
            legs.push_back(&leg);
        }
        walk = &worker.AddComponent<bt::WalkAnimation>();
        walk->limbs = {legs[0], legs[1]};
        walk->swingAngle = 40.0f;
        walk->stepsPerSecond = 1.0f;
        worker.SetActive(true);
    }
    // The rest pose comes first in the product, so the swing turns about the leg's own right axis.
    // With the factors reversed it would turn about the parent's axis.
    Quaternion Swung(float degrees) const { return legRest * Quaternion::AngleAxis(degrees, Vector3::Right()); }

    // Not the identity, so that a walk which overwrote the rest pose instead of swinging around it
    // would fail.
    const Quaternion legRest = Quaternion::Euler(0, 10, 0);
    bt::Animator* animator = nullptr;
    bt::WalkAnimation* walk = nullptr;
    std::vector<bt::GameObject*> legs;
};

// Strength scales both pace and stride. At 0.6 the phase after one frame is 0.6 * 1 * 0.125 =
// 0.075 cycles, or 27 degrees, and the swing is 40 * 0.6 * sin(27 degrees), about 10.9 degrees.
// Above 1 the phase keeps growing with the strength while the stride stays at its full angle;
// below 0 both are zero.
struct StrengthCase {
    float strength;
    float phaseAfterOneFrame;  // cycles, at 1 cycle per second and 1/8 s
    float swingScale;          // share of the full swing angle
};

class WalkStrengthTest : public WalkAnimationTest, public ::testing::WithParamInterface<StrengthCase> {};

TEST_P(WalkStrengthTest, PaceAndStrideFollowTheStrength) {
    const StrengthCase& c = GetParam();
    animator->SetFloat("Speed", c.strength);
    RunFrames(1, Dt);
    EXPECT_FLOAT_EQ(walk->Phase(), c.phaseAfterOneFrame);
    const float swing = 40.0f * c.swingScale * std::sin(c.phaseAfterOneFrame * 2.0f * bt::Math::Pi);
    EXPECT_TRUE(bt::ApproxEqual(legs[0]->GetTransform().LocalRotation(), Swung(swing))) << "strength " << c.strength;
    EXPECT_TRUE(bt::ApproxEqual(legs[1]->GetTransform().LocalRotation(), Swung(-swing))) << "the other leg opposite";
}

INSTANTIATE_TEST_SUITE_P(Strengths, WalkStrengthTest,
                         ::testing::Values(StrengthCase{0.0f, 0.0f, 0.0f}, StrengthCase{0.6f, 0.075f, 0.6f},
                                           StrengthCase{1.0f, 0.125f, 1.0f},
                                           StrengthCase{1.5f, 0.1875f, 1.0f},   // faster, no wider
                                           StrengthCase{-1.0f, 0.0f, 0.0f}));  // nonsense stands still

TEST_F(WalkAnimationTest, StoppingReturnsTheLegsToRestAndThePhaseWraps) {
    // Ten frames make 1.25 cycles, which wrap to 0.25. A quarter cycle has a sine of 1, so the
    // first leg stands at the full 40 degrees.
    animator->SetFloat("Speed", 1.0f);
    RunFrames(10, Dt);  // 1.25 cycles
    EXPECT_FLOAT_EQ(walk->Phase(), 0.25f);
    EXPECT_TRUE(bt::ApproxEqual(legs[0]->GetTransform().LocalRotation(), Swung(40.0f))) << "at the top of the swing";
    // One frame at zero strength is enough to reach rest from the widest swing: the legs are set
    // back at once, not eased.
    animator->SetFloat("Speed", 0.0f);
    RunFrames(1, Dt);
    EXPECT_TRUE(bt::ApproxEqual(legs[0]->GetTransform().LocalRotation(), legRest));
    EXPECT_TRUE(bt::ApproxEqual(legs[1]->GetTransform().LocalRotation(), legRest));
}

TEST_F(WalkAnimationTest, WithoutAnAnimatorItSaysSoAndStaysAtRest) {
    bt::GameObject& statue = world.CreateObject("Statue");
    statue.SetActive(false);
    bt::GameObject& arm = world.CreateObject("Arm", &statue.GetTransform());
    auto& still = statue.AddComponent<bt::WalkAnimation>();
    // The null entry stands for an unfilled limb reference, which must not upset the frames that
    // follow.
    still.limbs = {&arm, nullptr};
    statue.SetActive(true);
    RunFrames(3, Dt);
    EXPECT_TRUE(log.Contains("WalkAnimation on Statue: no Animator to read \"Speed\" from"));
    EXPECT_EQ(arm.GetTransform().LocalRotation(), Quaternion::Identity());
}

class SpinAnimationTest : public TestWorld {
protected:
    // Also sets animator and nail, so it has to run before a test touches either. The machine is
    // activated last, once target, axis, rate and parameter are filled in.
    bt::SpinAnimation& MakeSpinner(const char* parameter, Vector3 axis) {
        bt::GameObject& machine = world.CreateObject("Digger");
        machine.SetActive(false);
        animator = &machine.AddComponent<bt::Animator>();
        animator->floatParameters = {"Digging"};
        nail = &world.CreateObject("Nail", &machine.GetTransform());
        auto& spin = machine.AddComponent<bt::SpinAnimation>();
        spin.target = nail;
        spin.axis = axis;
        spin.degreesPerSecond = 90.0f;
        spin.parameter = parameter;
        machine.SetActive(true);
        return spin;
    }

    bt::Animator* animator = nullptr;
    bt::GameObject* nail = nullptr;
};

struct SpinCase {
    const char* parameter;
    float value;
    Vector3 axis;
    float degreesAfterHalfASecond;
};

class SpinRateTest : public SpinAnimationTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinRateTest, TurnsAtItsRateTimesTheParameter) {
    const SpinCase& c = GetParam();
    MakeSpinner(c.parameter, c.axis);
    // Set in every case, also where the parameter name is empty: there the value of 0 must be
    // ignored and the nail still turns.
    animator->SetFloat("Digging", c.value);
    RunFrames(4, Dt);
    EXPECT_TRUE(bt::ApproxEqual(nail->GetTransform().LocalRotation(),
                                Quaternion::AngleAxis(c.degreesAfterHalfASecond, c.axis)))
        << ::testing::PrintToString(nail->GetTransform().LocalRotation());
}

// Half a second at 90 degrees per second gives 45, multiplied by the parameter: 0.5 gives 22.5 and
// -2 gives -90. Unlike the walk's strength, the value is neither capped at 1 nor cut off at 0.
INSTANTIATE_TEST_SUITE_P(Rates, SpinRateTest,
                         ::testing::Values(SpinCase{"", 0.0f, Vector3::Right(), 45.0f},  // no parameter: steady
                                           SpinCase{"Digging", 1.0f, Vector3::Right(), 45.0f},
                                           SpinCase{"Digging", 0.5f, Vector3::Up(), 22.5f},
                                           SpinCase{"Digging", 0.0f, Vector3::Right(), 0.0f},
                                           SpinCase{"Digging", -2.0f, Vector3::Forward(), -90.0f}));

TEST_F(SpinAnimationTest, TurnsAboutItsOwnAxisAfterTheParentTurned) {
    MakeSpinner("", Vector3::Right());
    const Quaternion tilt = Quaternion::Euler(0, 0, 30);
    // The tilt is set after activation, so a spin computed from the rotation seen at activation
    // would lose it. Two frames add 90 * 0.25 = 22.5 degrees, applied on the right so that the
    // turn is about the tilted axis.
    nail->GetTransform().SetLocalRotation(tilt);
    RunFrames(2, Dt);
    EXPECT_TRUE(bt::ApproxEqual(nail->GetTransform().LocalRotation(),
                                tilt * Quaternion::AngleAxis(22.5f, Vector3::Right())));
}

TEST_F(SpinAnimationTest, DataMistakesAreToldAndNothingTurns) {
    bt::SpinAnimation& zeroAxis = MakeSpinner("", Vector3::Zero());
    (void)zeroAxis;
    RunFrames(2, Dt);
    EXPECT_TRUE(log.Contains("SpinAnimation on Digger: the axis is zero"));
    EXPECT_EQ(nail->GetTransform().LocalRotation(), Quaternion::Identity());

    bt::GameObject& lone = world.CreateObject("Fan");
    lone.SetActive(false);
    auto& spin = lone.AddComponent<bt::SpinAnimation>();
    // Naming a parameter is what makes an animator necessary; the spinners with an empty name turn
    // without reading one. No target is set here, so the object's own rotation is the one checked.
    spin.parameter = "Power";
    lone.SetActive(true);
    RunFrames(2, Dt);
    EXPECT_TRUE(log.Contains("SpinAnimation on Fan: no Animator to read \"Power\" from"));
    EXPECT_EQ(lone.GetTransform().LocalRotation(), Quaternion::Identity());
}

class PunchOnTriggerTest : public TestWorld {
protected:
    void SetUp() override {
        bt::GameObject& crusher = world.CreateObject("Crusher");
        crusher.SetActive(false);
        // A rest scale other than 1 tells adding from multiplying: the peak is 2 + 0.5 = 2.5 and 2
        // + 1 = 3, whereas scaling by 1.5 and 2 would give 3 and 4.
        crusher.GetTransform().SetLocalScale({2, 2, 2});
        animator = &crusher.AddComponent<bt::Animator>();
        animator->triggerParameters = {"Break"};
        punch = &crusher.AddComponent<bt::PunchOnTrigger>();
        punch->duration = 1.0f;
        punch->punch = {0.5f, 1.0f, 0.0f};
        crusher.SetActive(true);
    }
    Vector3 Scale() const { return punch->GetTransform().LocalScale(); }

    bt::Animator* animator = nullptr;
    bt::PunchOnTrigger* punch = nullptr;
};

TEST_F(PunchOnTriggerTest, ATriggerSwellsTheScaleOnceAndIsConsumed) {
    RunFrames(2, Dt);
    EXPECT_EQ(Scale(), (Vector3{2, 2, 2})) << "nothing before the trigger";
    animator->SetTrigger("Break");
    RunFrames(4, Dt);  // half way: the top of the swell
    EXPECT_TRUE(bt::ApproxEqual(Scale(), Vector3{2.5f, 3.0f, 2.0f})) << ::testing::PrintToString(Scale());
    EXPECT_FALSE(animator->IsTriggerSet("Break")) << "taken by the punch";
    // Eight frames complete the 1 s duration. The comparison is exact because leftover rounding
    // would otherwise add up over many swells.
    RunFrames(4, Dt);
    EXPECT_EQ(Scale(), (Vector3{2, 2, 2})) << "back to rest exactly";
    EXPECT_FALSE(punch->IsPlaying());
    RunFrames(4, Dt);
    EXPECT_EQ(Scale(), (Vector3{2, 2, 2})) << "one trigger, one swell";
}

TEST_F(PunchOnTriggerTest, ATriggerMidSwellStartsItOver) {
    animator->SetTrigger("Break");
    // After 0.75 s the scale is still swollen. The second trigger restarts the time but must keep
    // the original rest scale: half a second later the peak is again (2.5, 3, 2), although 1.25 s
    // have passed since the first trigger.
    RunFrames(6, Dt);
    animator->SetTrigger("Break");
    RunFrames(4, Dt);
    EXPECT_TRUE(bt::ApproxEqual(Scale(), Vector3{2.5f, 3.0f, 2.0f})) << "at the top again, not finished";
    EXPECT_TRUE(punch->IsPlaying());
}

struct GaugeCase {
    float written;
    float shown;
};

class LiquidGaugeTest : public TestWorld, public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(LiquidGaugeTest, TheLevelStaysWithinEmptyAndFull) {
    auto& gauge = world.CreateObject("Tank").AddComponent<bt::LiquidGauge>();
    gauge.SetLevel(GetParam().written);
    EXPECT_EQ(gauge.Level(), GetParam().shown);
    // Written past the setter, so the limits have to hold when the level is read and not just in
    // SetLevel.
    gauge.level = GetParam().written;  // as a template may write it
    EXPECT_EQ(gauge.Level(), GetParam().shown);
}

// Infinity counts as full, while not-a-number counts as empty. NaN needs its own case because its
// ordered comparisons are false, so a plain range check can let it through.
INSTANTIATE_TEST_SUITE_P(Levels, LiquidGaugeTest,
                         ::testing::Values(GaugeCase{-0.5f, 0.0f}, GaugeCase{0.0f, 0.0f}, GaugeCase{0.4f, 0.4f},
                                           GaugeCase{1.0f, 1.0f}, GaugeCase{1.7f, 1.0f},
                                           GaugeCase{INFINITY, 1.0f}, GaugeCase{NAN, 0.0f}));

class LiquidGaugeReportTest : public TestWorld {};

TEST_F(LiquidGaugeReportTest, ANotANumberLevelIsToldOncePerGauge) {
    auto& gauge = world.CreateObject("Tank").AddComponent<bt::LiquidGauge>();
    gauge.SetLevel(NAN);
    gauge.SetLevel(NAN);
    // A valid level after the bad ones is accepted as usual, and the warning count stays at one.
    gauge.SetLevel(0.5f);
    EXPECT_EQ(gauge.Level(), 0.5f);
    EXPECT_EQ(log.Count(bt::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("LiquidGauge on Tank: level is not a number; shown as empty"));
}

}  // namespace
