/*
 * Drives a clock by hand, without a world, to pin how frame time becomes fixed physics steps.
 * Frame time is scaled, gathered and handed out in steps of 0.02 s, with a cap on the steps of one
 * frame. The tests also cover the time values that game code reads.
 */
#include <gtest/gtest.h>

#include "platform/time/Clock.h"

namespace {

// Plays whole frames in the order the clock expects: begin, drain the steps, end.
int StepsOver(bt::Clock& clock, int frames, float dt) {
    int steps = 0;
    for (int f = 0; f < frames; ++f) {
        clock.BeginFrame(dt);
        while (clock.NextPhysicsStep()) ++steps;
        clock.EndPhysicsSteps();
    }
    return steps;
}

TEST(ClockTest, PhysicsStepsComeFromAnAccumulatorOfScaledTime) {
    struct Case {
        float dt;
        float timeScale;
        int frames;
        int steps;
    };
    // Steps follow scaled time: 120 frames of 1/60 s at half speed make 1 s, hence 50 steps.
    const Case cases[] = {
        {1.0f / 60.0f, 1.0f, 60, 50},  // 60 fps: five steps every six frames
        {0.02f, 1.0f, 100, 100},
        {1.0f / 30.0f, 1.0f, 30, 50},
        {1.0f / 60.0f, 0.5f, 120, 50},
        {1.0f / 60.0f, 0.0f, 120, 0},
    };
    for (const Case& c : cases) {
        bt::Clock clock;
        clock.SetTimeScale(c.timeScale);
        EXPECT_EQ(StepsOver(clock, c.frames, c.dt), c.steps) << "dt " << c.dt << " scale " << c.timeScale;
    }
}

TEST(ClockTest, AStallDoesNotTurnIntoEndlessCatchUp) {
    bt::Clock clock;
    EXPECT_EQ(StepsOver(clock, 1, 5.0f), bt::Clock::MaxStepsPerFrame);
    EXPECT_EQ(StepsOver(clock, 1, 0.02f), 1) << "the backlog of the stall is dropped";
}

TEST(ClockTest, FrameTimesAndCounts) {
    bt::Clock clock;
    clock.SetTimeScale(2.0f);
    clock.BeginFrame(0.1f);
    EXPECT_EQ(clock.FrameCount(), 1);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(clock.SmoothDeltaTime(), 0.2f);
    ASSERT_TRUE(clock.NextPhysicsStep());
    EXPECT_FLOAT_EQ(clock.DeltaTime(), bt::Clock::FixedStep) << "physics sees the fixed step";
    while (clock.NextPhysicsStep()) {
    }
    clock.EndPhysicsSteps();
    clock.BeginFrame(0.2f);
    EXPECT_FLOAT_EQ(clock.Time(), 0.6f);
    // Smoothing moves a tenth of the way to the new delta: 0.2 + 0.1 * (0.4 - 0.2) = 0.22.
    EXPECT_NEAR(clock.SmoothDeltaTime(), 0.22f, 1e-6f);
}

}  // namespace
