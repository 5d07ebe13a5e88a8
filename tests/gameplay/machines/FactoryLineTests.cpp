/*
 * Runs a line loaded from a prefab, two crushers feeding one mixer, and checks when pieces move
 * and when the machines' animations run. The tests put pieces into a tray, step the world frame by
 * frame and then read the machines' own lists and trays. A chunk leaves a crusher's In tray, rides
 * in startList, reaches the crushing point in middleList and arrives as pieces in the Out tray,
 * from which the mixer is supplied. Mixer tests skip the crushers by filling Input(0) and Input(1)
 * directly.
 */
#include "gameplay/machines/FactoryLine.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Transform.h"
#include "tests/gameplay/machines/MachineWorld.h"

namespace {

class LineTest : public MachineTest {
protected:
    // The mixer is kept as a pointer of its own next to the line, so Mixer() still works in a test
    // that clears line->compositeMachine.
    void SetUp() override {
        MachineTest::SetUp();
        line = Load("Prefabs/Line").GetComponent<FactoryLine>();
        mixer = line->compositeMachine.Get();
    }
    StoneMachine& Sand() { return *line->sandMachine; }
    StoneMachine& Stone() { return *line->stoneMachine; }
    CompositeMachine& Mixer() { return *mixer; }
    static ContainerObject& In(StoneMachine& crusher) { return *crusher.getMachine->container; }
    static ContainerObject& Out(StoneMachine& crusher) { return *crusher.setMachine->container; }
    ContainerObject& Input(int i) { return *Mixer().getMachines[static_cast<size_t>(i)]->container; }
    ContainerObject& Product() { return *Mixer().setMachine->container; }
    // Frames until `done` holds, at most `limit`; the game time it took.
    template <typename Done>
    float Until(Done done, int limit = 600) {
        // The condition is checked before each frame, so one that already holds costs no frame and
        // gives 0. Running out of frames fails the test but still returns the time, and the test
        // goes on. The check after the loop calls done once more, so a condition that records
        // things must stand a repeated call.
        const float start = Now();
        for (int i = 0; i < limit && !done(); ++i) RunFrames(1);
        EXPECT_TRUE(done());
        return Now() - start;
    }

    FactoryLine* line = nullptr;
    CompositeMachine* mixer = nullptr;
};

TEST_F(LineTest, ACrusherWithWorkWaitsWhileTheOtherHasNone) {
    Fill(In(Sand()), 2);
    RunFrames(180);
    EXPECT_EQ(In(Sand()).container.Room(), 2) << "sand waits for stone";
    EXPECT_TRUE(Sand().startList.empty());

    // One stone chunk against two sand chunks lets both crushers work once and leaves the sand a
    // chunk without a partner.
    Fill(In(Stone()), 1);
    RunFrames(240);
    // The stone's one chunk went through; the sand's second, taken meanwhile, waits on the belt.
    EXPECT_EQ(Out(Stone()).container.Room() + static_cast<int>(Mixer().compositeStartTimeList.size()), 1);
    EXPECT_TRUE(In(Sand()).Empty());
    ASSERT_EQ(Sand().startList.size(), 1u);
    // An unchanged list size alone would not show that the chunk stands still, so its exact
    // position is compared across 2 s.
    const bt::Vector3 waiting = Sand().startList.front()->GetTransform().Position();
    RunFrames(120);
    EXPECT_EQ(Sand().startList.size(), 1u);
    EXPECT_TRUE(Sand().startList.front()->GetTransform().Position() == waiting);
}

TEST_F(LineTest, ThreeCrushedPiecesPerChunkReachTheTrayAboutASecondAfterTheCrushingPoint) {
    Sand().targetCount = 3;
    Stone().targetCount = 3;
    // The mixer would take them as they come.
    line->compositeMachine = nullptr;
    Fill(In(Sand()), 1);
    Fill(In(Stone()), 1);
    // The clock starts when the first chunk enters middleList, so the ride along the belt before
    // it is not part of the second measured. The 0.05 s allowed is three frames.
    Until([&] { return !Sand().middleList.empty(); });
    const float delivered = Until([&] { return Out(Sand()).container.Room() == 3; });
    EXPECT_NEAR(delivered, 1.0f, 0.05f);
    EXPECT_EQ(Out(Stone()).container.Room(), 3);
}

TEST_F(LineTest, ACrusherTakesOnePiecePerIntervalHoweverManyWait) {
    Fill(In(Sand()), 5);
    // The stone gets as many chunks as the sand because a crusher waits while the other has no
    // work. With fewer, the gaps measured would include that waiting.
    Fill(In(Stone()), 5);
    std::vector<float> taken;
    int before = 5;
    // This condition also records: each drop of the sand tray notes the time, and before follows
    // the count. The extra call at the end of Until sees now equal to before and adds nothing, so
    // five pieces give exactly five times.
    Until([&] {
        const int now = In(Sand()).container.Room();
        if (now < before) taken.push_back(Now());
        EXPECT_GE(now, before - 1) << "never two in one step";
        before = now;
        return now == 0;
    });
    ASSERT_EQ(taken.size(), 5u);
    // The tolerance of one and a half frames is 0.025 s, so a gap of 29 to 31 frames passes and
    // one of 28 (0.467 s) fails.
    for (size_t i = 1; i < taken.size(); ++i) EXPECT_NEAR(taken[i] - taken[i - 1], 0.5f, 1.5f / 60) << i;
}

TEST_F(LineTest, AMixerMissingAnIngredientStandsStillAtScaleOneWithoutSmoke) {
    Fill(Input(0), 1);
    RunFrames(120);
    EXPECT_EQ(Input(0).container.Room(), 1);
    CompositeMachineAnimation& look = *Mixer().compositeMachineAnimation;
    EXPECT_FALSE(look.isplaying);
    EXPECT_FALSE(look.punchScaleTween.IsPlaying());
    EXPECT_FALSE(look.smoke->IsPlaying());
    // The comparison is exact, so even a small leftover of a pulse would fail here.
    EXPECT_TRUE(look.render->GetTransform().LocalScale() == bt::Vector3::One());
}

TEST_F(LineTest, AMixerPulsesAndSmokesWhileMixingAndRestsAtScaleOneAfter) {
    Fill(Input(0), 1);
    Fill(Input(1), 1);
    // 20 frames are 0.33 s, well inside the 2.5 s a batch takes, so the look is read in the middle
    // of mixing.
    RunFrames(20);
    CompositeMachineAnimation& look = *Mixer().compositeMachineAnimation;
    EXPECT_TRUE(look.isplaying);
    EXPECT_TRUE(look.smoke->IsPlaying());
    EXPECT_TRUE(look.punchScaleTween.IsPlaying());
    Until([&] { return !Product().Empty(); });
    // The look is read one frame after the product appears, which leaves the animation that frame
    // to come to rest.
    RunFrames(1);
    EXPECT_FALSE(look.isplaying);
    EXPECT_FALSE(look.smoke->IsPlaying());
    EXPECT_TRUE(look.render->GetTransform().LocalScale() == bt::Vector3::One());
}

TEST_F(LineTest, TheProductComesWaitTimeAndHalfASecondAfterTheIngredientsLeft) {
    Fill(Input(0), 1);
    Fill(Input(1), 1);
    // The first wait ends when both trays are seen empty, and only the second is measured. A
    // result of 149 to 151 frames fits 2.5 s within the tolerance.
    Until([&] { return Input(0).Empty() && Input(1).Empty(); });
    const float mixed = Until([&] { return !Product().Empty(); });
    EXPECT_NEAR(mixed, 2.5f, 1.5f / 60);
    EXPECT_EQ(Product().container.Room(), 1);
}

TEST_F(LineTest, AMixerTakesIngredientsOnlyAsWholeSetsEvenWhileABatchMixes) {
    Fill(Input(0), 1);
    Fill(Input(1), 1);
    RunFrames(5);
    ASSERT_EQ(Mixer().compositeStartTimeList.size(), 1u);
    Fill(Input(0), 1);
    // The first batch is 35 frames old after this, about 0.58 s, and still mixing. That is why the
    // list holds two start times at the end: the second set joins the first rather than following
    // it.
    RunFrames(30);
    EXPECT_EQ(Input(0).container.Room(), 1) << "the lone ingredient waits for its partner";
    Fill(Input(1), 1);
    RunFrames(2);
    EXPECT_TRUE(Input(0).Empty());
    EXPECT_EQ(Mixer().compositeStartTimeList.size(), 2u);
}

TEST_F(LineTest, TheBeltStepsWhileTheCrushersWorkAndEachCrushSetsBreak) {
    Fill(In(Sand()), 1);
    Fill(In(Stone()), 1);
    Until([&] { return !Sand().middleList.empty(); });
    const bt::Renderer& belt = *Sand().stoneMachineAnimation->material;
    // The offset runs towards negative y. The two bounds say that the belt has moved by the time
    // of the first crush, and that its offset is less than one whole unit from the start.
    EXPECT_LT(belt.GetMaterial()->textureOffset.y, 0.0f);
    EXPECT_GT(belt.GetMaterial()->textureOffset.y, -1.0f);
    RunFrames(1);
    EXPECT_TRUE(Sand().stoneMachineAnimation->animator->IsTriggerSet("Break"));
}

}  // namespace
