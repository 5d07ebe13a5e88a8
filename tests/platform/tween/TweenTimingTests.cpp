/*
 * Pins when tweens start, land, loop and complete, counted in frames. Tests typically run to the
 * frame before an expected event, check that it has not happened, then run one more. Time comes
 * from the world's clock, so the time scale slows, stops or speeds up the tweens. Start values are
 * read at the first update after any delay, which is why several tests move the object between
 * creating a tween and running it.
 */
#include "tests/platform/tween/TweenTestWorld.h"

namespace {

using bt::Ease;
using bt::LoopType;
namespace Tween = bt::Tween;

class TweenTimingTest : public TweenTest {};

struct FrameCase {
    float dt;
    float duration;
    int lastFrame;  // the frame on which the tween lands
};

// Frame times are floats: summed naively, sixty frames of 1/60 s fall just short of a second.
TEST_F(TweenTimingTest, TweenLandsOnTheFrameItsDurationEndsAndCompletesOnce) {
    // The last frame is the duration divided by the frame time, for example 0.3 / 0.02 = 15.
    // Rounding must shift it neither way.
    constexpr FrameCase cases[] = {
        {1.0f / 60.0f, 1.0f, 60}, {1.0f / 60.0f, 0.5f, 30}, {0.02f, 1.0f, 50},
        {0.02f, 0.3f, 15},        {1.0f / 30.0f, 2.0f, 60}, {0.1f, 1.0f, 10},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " duration " << c.duration);
        bt::Transform& t = Make();
        int completions = 0;
        bt::TweenHandle handle =
            Tween::Move(t, {6, -2, 1}, c.duration).SetEase(Ease::Linear).OnComplete(Count(completions));
        RunFrames(c.lastFrame - 1, c.dt);
        EXPECT_TRUE(handle.IsActive());
        EXPECT_LT(t.Position().x, 6.0f);
        EXPECT_EQ(completions, 0);
        RunFrames(1, c.dt);
        EXPECT_EQ(t.Position(), (bt::Vector3{6, -2, 1}));
        EXPECT_FALSE(handle.IsActive());
        EXPECT_EQ(completions, 1);
        // Further frames must not fire the callback a second time.
        RunFrames(5, c.dt);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTimingTest, StartValueIsReadWhenTheDelayEnds) {
    bt::Transform& t = Make();
    int completions = 0;
    Tween::LocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete(Count(completions));
    RunFrames(15);
    EXPECT_EQ(t.LocalPosition().x, 0.0f);
    // Halfway through the delay of 30 frames the object is moved, and the tween must start from
    // this new place.
    t.SetLocalPosition({4, 0, 0});
    RunFrames(45);
    // Frame 60 is half a second after the delay: halfway from 4 to 10 is 7. A start value read at
    // creation would give 5.
    EXPECT_NEAR(t.LocalPosition().x, 7.0f, 1e-4f);
    RunFrames(29);
    EXPECT_EQ(completions, 0);
    RunFrames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.LocalPosition().x, 10.0f);
}

TEST_F(TweenTimingTest, StartValueIsTheOneAtTheFirstUpdateNotAtCreation) {
    bt::Transform& t = Make();
    Tween::LocalMove(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    t.SetLocalPosition({0, 6, 0});
    RunFrames(30);
    // Halfway from 6 to 10 is 8; starting from the y of 0 at creation would give 5.
    EXPECT_NEAR(t.LocalPosition().y, 8.0f, 1e-4f);
}

// One loop setting and the state expected after a number of frames. The move always goes from 0 to
// 1.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    int frames;  // at 60 fps; one cycle is 30 frames
    float value;
    bool completed;
};

TEST_F(TweenTimingTest, LoopsRepeatOrTurnBackAndCompleteAfterTheLastCycle) {
    // Frame 40 of a yoyo is 10 frames into the way back: 1 - 10/30 = 2/3. The endless cases stop
    // at frame 615, which is 20 full cycles and 15 frames. Cycle 21 runs forward for yoyo too, so
    // both types show 0.5.
    constexpr LoopCase cases[] = {
        {"restart, first frame of the second cycle", 3, LoopType::Restart, 31, 1.0f / 30.0f, false},
        {"restart, middle of the second cycle", 3, LoopType::Restart, 45, 0.5f, false},
        {"restart, end of the last cycle", 3, LoopType::Restart, 90, 1.0f, true},
        {"yoyo, turning point", 2, LoopType::Yoyo, 30, 1.0f, false},
        {"yoyo, on the way back", 2, LoopType::Yoyo, 40, 2.0f / 3.0f, false},
        {"yoyo, an even count ends at the start", 2, LoopType::Yoyo, 60, 0.0f, true},
        {"yoyo, an odd count ends at the end", 3, LoopType::Yoyo, 90, 1.0f, true},
        {"endless yoyo keeps going", -1, LoopType::Yoyo, 615, 0.5f, false},
        {"endless restart keeps going", -1, LoopType::Restart, 615, 0.5f, false},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        bt::Transform& t = Make();
        int completions = 0;
        bt::TweenHandle handle = Tween::LocalMoveX(t, 1.0f, 0.5f)
                                     .SetEase(Ease::Linear)
                                     .SetLoops(c.loops, c.type)
                                     .OnComplete(Count(completions));
        RunFrames(c.frames);
        EXPECT_NEAR(t.LocalPosition().x, c.value, 1e-4f);
        EXPECT_EQ(handle.IsActive(), !c.completed);
        EXPECT_EQ(completions, c.completed ? 1 : 0);
        // Ends the tweens that are still running, so that the endless ones do not go on through
        // the later cases.
        handle.Kill();
    }
}

TEST_F(TweenTimingTest, YoyoRunsItsEaseBackwardsOnTheWayBack) {
    bt::Transform& t = Make();
    Tween::LocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    RunFrames(15);
    EXPECT_NEAR(t.LocalPosition().x, 0.0625f, 1e-4f);
    RunFrames(60);
    // Frame 75 is a quarter into the way back, where the curve is read at 0.75: 0.75 * 0.75 =
    // 0.5625. Easing the way back as a fresh start would give 1 - 0.0625 = 0.9375.
    EXPECT_NEAR(t.LocalPosition().x, 0.5625f, 1e-4f);
}

TEST_F(TweenTimingTest, LongFrameCarriesItsRestIntoTheNextCycles) {
    bt::Transform& t = Make();
    int completions = 0;
    Tween::LocalMoveX(t, 1.0f, 0.1f).SetEase(Ease::Linear).SetLoops(5).OnComplete(Count(completions));
    // One frame of 0.25 s covers two cycles of 0.1 s and half of the third. The second such frame
    // reaches 0.5 s, the end of all five.
    RunFrames(1, 0.25f);
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(completions, 0);
    RunFrames(1, 0.25f);
    EXPECT_EQ(t.LocalPosition().x, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTimingTest, PausedTweenHoldsItsPlaceAndResumesWhereItStopped) {
    bt::Transform& t = Make();
    int completions = 0;
    bt::TweenHandle handle =
        Tween::LocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Count(completions));
    RunFrames(30);
    handle.Pause();
    EXPECT_TRUE(handle.IsActive());
    EXPECT_FALSE(handle.IsPlaying());
    // Paused frames do not count towards the duration, so 30 frames are still to run after Play.
    RunFrames(120);
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-4f);
    handle.Play();
    EXPECT_TRUE(handle.IsPlaying());
    RunFrames(29);
    EXPECT_EQ(completions, 0);
    RunFrames(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTimingTest, PausedBeforeItsDelayEndsItNeverStarts) {
    bt::Transform& t = Make();
    bt::TweenHandle handle = Tween::LocalMoveX(t, 1.0f, 0.1f).SetDelay(0.1f);
    // A pause holds the delay as well. If the delay went on running, the move would overwrite the
    // 3 set below.
    handle.Pause();
    t.SetLocalPosition({3, 0, 0});
    RunFrames(60);
    EXPECT_EQ(t.LocalPosition().x, 3.0f);
    handle.Play();
    // Six frames of delay and six of movement.
    RunFrames(12);
    EXPECT_EQ(t.LocalPosition().x, 1.0f);
}

TEST_F(TweenTimingTest, TweensFollowTheTimeScale) {
    bt::Transform& t = Make();
    int completions = 0;
    Tween::LocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Count(completions));
    RunFrames(15);
    world.GetClock().SetTimeScale(0.0f);
    RunFrames(200);
    EXPECT_NEAR(t.LocalPosition().x, 0.25f, 1e-4f);
    world.GetClock().SetTimeScale(3.0f);
    // At triple speed the remaining 0.75 s pass in 0.25 s, which is 15 frames.
    RunFrames(14);
    EXPECT_EQ(completions, 0);
    RunFrames(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTimingTest, ZeroDurationCompletesAtTheNextUpdateWithGameTime) {
    bt::Transform& t = Make();
    int completions = 0;
    Tween::Scale(t, 3.0f, 0.0f).OnComplete(Count(completions));
    // Creating the tween writes nothing, even when it has no duration.
    EXPECT_EQ(t.LocalScale(), bt::Vector3::One());
    world.GetClock().SetTimeScale(0.0f);
    // Frames in which no game time passes must not complete it either.
    RunFrames(3);
    EXPECT_EQ(completions, 0);
    world.GetClock().SetTimeScale(1.0f);
    RunFrames(1);
    EXPECT_EQ(t.LocalScale(), (bt::Vector3{3, 3, 3}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTimingTest, NegativeDurationIsReportedAndTreatedAsZero) {
    bt::Transform& t = Make("Sign");
    int completions = 0;
    Tween::LocalMoveY(t, 2.0f, -1.0f).OnComplete(Count(completions));
    // The message names both the function and the object. The tween still runs and lands on the
    // first frame, as with a duration of zero.
    EXPECT_TRUE(log.Contains("Tween::LocalMoveY on 'Sign'"));
    RunFrames(1);
    EXPECT_EQ(t.LocalPosition().y, 2.0f);
    EXPECT_EQ(completions, 1);
}

}  // namespace
