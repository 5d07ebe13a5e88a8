/*
 * Drives an Animator's float and trigger parameters by name and by hashed id, then checks the
 * stored values and the warnings. A float keeps its last value, while a trigger is a flag that
 * stays set until it is consumed or reset. Mistakes go to the log instead of stopping the program,
 * so correct use is also checked to leave the warning count at zero.
 */
#include "platform/anim/Animator.h"

#include "platform/core/GameObject.h"
#include "tests/fixtures/TestWorld.h"

namespace {

class AnimatorTest : public TestWorld {
protected:
    void SetUp() override {
        bt::GameObject& crusher = world.CreateObject("Crusher");
        animator = &crusher.AddComponent<bt::Animator>();
        // The parameter lists are filled after the component was added to an active object, but
        // before any parameter is read or set.
        animator->floatParameters = {"Speed"};
        animator->triggerParameters = {"Break"};
    }
    int Warnings() const { return log.Count(bt::LogLevel::Warning); }

    bt::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, FloatsStartAtZeroAndKeepWhatWasSetByNameOrId) {
    EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
    animator->SetFloat("Speed", 0.75f);
    // Writing by name and reading by id, then the reverse, shows that both routes reach the same
    // stored value.
    const int speedId = bt::Animator::StringToHash("Speed");
    EXPECT_EQ(animator->GetFloat(speedId), 0.75f);
    animator->SetFloat(speedId, -2.0f);
    EXPECT_EQ(animator->GetFloat("Speed"), -2.0f) << "values are not clamped";
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(AnimatorTest, IdsAreStableAndDistinct) {
    // The literal and the std::string must hash alike, since callers may hold either. The next
    // check shows that letter case matters.
    EXPECT_EQ(bt::Animator::StringToHash("Break"), bt::Animator::StringToHash(std::string("Break")));
    EXPECT_NE(bt::Animator::StringToHash("Break"), bt::Animator::StringToHash("break"));
    EXPECT_NE(bt::Animator::StringToHash("Speed"), bt::Animator::StringToHash("Break"));
}

TEST_F(AnimatorTest, ATriggerIsTakenOnceForEachTimeItWasSet) {
    EXPECT_FALSE(animator->ConsumeTrigger("Break")) << "starts unset";
    animator->SetTrigger("Break");
    // Looking at a trigger does not take it: the consume that follows still succeeds.
    EXPECT_TRUE(animator->IsTriggerSet("Break"));
    EXPECT_TRUE(animator->ConsumeTrigger(bt::Animator::StringToHash("Break")));
    EXPECT_FALSE(animator->ConsumeTrigger("Break")) << "consumed";
    animator->SetTrigger("Break");
    // A trigger is a flag and not a counter, so two sets in a row yield one successful consume.
    animator->SetTrigger("Break");
    EXPECT_TRUE(animator->ConsumeTrigger("Break"));
    EXPECT_FALSE(animator->ConsumeTrigger("Break")) << "setting twice before it is taken counts once";
    animator->SetTrigger("Break");
    animator->ResetTrigger("Break");
    EXPECT_FALSE(animator->ConsumeTrigger("Break")) << "reset";
    EXPECT_EQ(Warnings(), 0);
}

struct MisuseCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // animator as their argument.
    void (*use)(bt::Animator&);
    const char* message;
};

class AnimatorMisuseTest : public AnimatorTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(AnimatorMisuseTest, IsReportedOnceWithTheObjectAndNameAndChangesNothing) {
    const MisuseCase& c = GetParam();
    // The same mistake is repeated three times, as game code would do frame after frame, and must
    // leave a single warning.
    for (int i = 0; i < 3; ++i) c.use(*animator);
    // Fatal, because the messages below read the last log line, which needs at least one line to
    // exist.
    ASSERT_EQ(Warnings(), 1) << c.what;
    EXPECT_TRUE(log.Contains(c.message)) << c.what << ": " << log.Lines().back().text;
    EXPECT_TRUE(log.Contains("Animator on Crusher: ")) << c.what;
    // Both parameters are declared, and reading them shows that the misuse altered neither, even
    // where it used their names with the wrong kind.
    EXPECT_EQ(animator->GetFloat("Speed"), 0.0f) << c.what;
    EXPECT_FALSE(animator->ConsumeTrigger("Break")) << c.what;
}

// The cases cover unknown names, an unknown id, which can only be reported as a number, and
// declared names used as the wrong kind. The generator numbers the cases because the descriptions
// contain spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Misuse, AnimatorMisuseTest,
    ::testing::Values(
        MisuseCase{"unknown float", [](bt::Animator& a) { a.SetFloat("Sped", 1.0f); },
                   "no float parameter \"Sped\""},
        MisuseCase{"unknown float read", [](bt::Animator& a) { a.GetFloat("Velocity"); },
                   "no float parameter \"Velocity\""},
        MisuseCase{"unknown trigger", [](bt::Animator& a) { a.SetTrigger("Brake"); }, "no trigger \"Brake\""},
        MisuseCase{"unknown id", [](bt::Animator& a) { a.SetFloat(12345, 1.0f); },
                   "no float parameter with id 12345"},
        MisuseCase{"a trigger used as a float", [](bt::Animator& a) { a.SetFloat("Break", 1.0f); },
                   "parameter \"Break\" is a trigger, not a float parameter"},
        MisuseCase{"a float used as a trigger", [](bt::Animator& a) { a.SetTrigger("Speed"); },
                   "parameter \"Speed\" is a float parameter, not a trigger"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(AnimatorTest, ADoubleDeclarationIsReportedAndTheFirstKept) {
    bt::Animator& walker = world.CreateObject("Walker").AddComponent<bt::Animator>();
    walker.floatParameters = {"Speed"};
    walker.triggerParameters = {"Speed"};
    // The name is in both lists and the float declaration wins, so this call works and the one
    // warning is about the double declaration, not about a wrong kind.
    walker.SetFloat("Speed", 1.0f);
    EXPECT_EQ(walker.GetFloat("Speed"), 1.0f);
    EXPECT_TRUE(log.Contains("Animator on Walker: parameter \"Speed\" is declared twice; the first is kept"));
    EXPECT_EQ(Warnings(), 1);
}

}  // namespace
