/*
 * Covers how tweens end and what their handles may do afterwards: killing with or without
 * completion, destroyed targets, calls on stale or empty handles, and callbacks that change the
 * set of tweens while it is being updated. The tests start tweens on scene objects, run frames of
 * 1/60 s and then compare property values, completion counters and the number of live tweens. The
 * last test works without an engine and expects a refusal with a logged error.
 */
#include <optional>
#include <vector>

#include "tests/platform/tween/TweenTestWorld.h"

namespace {

using bt::Ease;
using bt::LoopType;
namespace Tween = bt::Tween;

class TweenLifetimeTest : public TweenTest {};

// A component whose value a generic tween drives.
class Dial : public bt::Component {
public:
    float value = 0.0f;
};

TEST_F(TweenLifetimeTest, KillWithoutCompletingStopsWhereItIsAndSkipsTheCallback) {
    bt::Transform& t = Make();
    int completions = 0;
    bt::TweenHandle handle =
        Tween::LocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Count(completions));
    RunFrames(30);
    handle.Kill();
    EXPECT_FALSE(handle.IsActive());
    // The tween would have finished within these frames, so a kill that failed would show in both
    // the position and the counter.
    RunFrames(60);
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(completions, 0);
}

// One way of completing early. The move itself is the same in each case: from x = 1 to x = 4 in
// one second.
struct CompleteCase {
    const char* name;
    int loops;
    LoopType type;
    float delay;
    float end;  // where Kill(true) leaves the property
};

TEST_F(TweenLifetimeTest, KillWithCompletingJumpsToTheEndAndCallsBackAtOnce) {
    // An even number of yoyo cycles ends back at the start, hence 1 instead of 4. In the delayed
    // yoyo case the tween has not begun yet, so the kill itself must find the start value. An
    // endless tween has no last cycle and goes to its target.
    constexpr CompleteCase cases[] = {
        {"running", 1, LoopType::Restart, 0.0f, 4.0f},
        {"still in its delay", 1, LoopType::Restart, 5.0f, 4.0f},
        {"an even number of yoyo cycles", 4, LoopType::Yoyo, 0.0f, 1.0f},
        {"yoyo, still in its delay", 2, LoopType::Yoyo, 5.0f, 1.0f},
        {"endless", -1, LoopType::Yoyo, 0.0f, 4.0f},
    };
    for (const CompleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        bt::Transform& t = Make("Dial", {1, 0, 0});
        int completions = 0;
        bt::TweenHandle handle = Tween::LocalMoveX(t, 4.0f, 1.0f)
                                     .SetLoops(c.loops, c.type)
                                     .SetDelay(c.delay)
                                     .OnComplete(Count(completions));
        RunFrames(20);
        handle.Kill(true);
        EXPECT_EQ(t.LocalPosition().x, c.end);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(handle.IsActive());
        // A second completing kill on an ended tween must not call back again.
        handle.Kill(true);
        RunFrames(5);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenLifetimeTest, KillByTargetEndsEveryTweenOfThatObjectOnly) {
    bt::Transform& a = Make("A");
    bt::Transform& b = Make("B");
    int completions = 0;
    Tween::Move(a, {1, 1, 1}, 1.0f).OnComplete(Count(completions));
    Tween::Scale(a, 2.0f, 1.0f).OnComplete(Count(completions));
    bt::TweenHandle other = Tween::Scale(b, 2.0f, 1.0f);
    // The return value counts the tweens that were ended, here the move and the scale of a. The
    // scale of b is not among them, and a second call finds nothing left.
    EXPECT_EQ(Tween::Kill(a.Owner(), true), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(a.LocalScale(), (bt::Vector3{2, 2, 2}));
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(Tween::Kill(a.Owner()), 0);
}

TEST_F(TweenLifetimeTest, DestroyedObjectEndsItsTweensSilently) {
    bt::Transform& t = Make();
    int completions = 0;
    bt::TweenHandle handle = Tween::Move(t, {5, 0, 0}, 0.5f).OnComplete(Count(completions));
    RunFrames(10);
    world.Destroy(t.Owner());
    // Destruction waits for the end of the frame, but the tween lets go at once.
    EXPECT_FALSE(handle.IsActive());
    RunFrames(60);
    // Even a completing kill stays silent here, since the handle already lost its tween when the
    // object was destroyed.
    handle.Kill(true);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(System().Count(), 0);
}

TEST_F(TweenLifetimeTest, DestroyedComponentIsNeverWrittenAgain) {
    // Both ways of destroying a component must detach the tween. The getter and setter hold a
    // reference to the dial, so one more call after its destruction would touch a dead object.
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "immediate" : "deferred");
        Dial& dial = world.CreateObject("Knob").AddComponent<Dial>();
        int writes = 0;
        int completions = 0;
        Tween::To<float>(
            dial, [&dial] { return dial.value; },
            [&dial, &writes](float v) {
                ++writes;
                dial.value = v;
            },
            1.0f, 1.0f)
            .OnComplete(Count(completions));
        RunFrames(10);
        // The setter runs once per frame and not at creation, so ten frames make exactly ten
        // writes.
        EXPECT_EQ(writes, 10);
        if (immediate)
            world.DestroyImmediate(dial);
        else
            world.Destroy(dial);
        RunFrames(60);
        EXPECT_EQ(writes, 10);
        EXPECT_EQ(completions, 0);
    }
}

TEST_F(TweenLifetimeTest, HandleOfAFinishedTweenNeverReachesTheTweenThatReusesItsRecord) {
    bt::Transform& t = Make();
    // This tween lasts 6 frames, so it is over after the ten below and its record is free for the
    // second tween.
    bt::TweenHandle first = Tween::LocalMoveX(t, 1.0f, 0.1f);
    RunFrames(10);
    EXPECT_FALSE(first.IsActive());
    bt::TweenHandle second = Tween::LocalMoveY(t, 1.0f, 1.0f);
    first.Kill();
    first.Pause();
    // Setters on the stale handle must be ignored as well, or they would change the loops and ease
    // of a tween that belongs to someone else.
    first.SetLoops(-1).SetEase(Ease::InBack);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsPlaying());
    // Handles must differ even when they refer to the same record, otherwise the old one would
    // control the new tween.
    EXPECT_NE(first, second);
}

TEST_F(TweenLifetimeTest, EmptyHandleIgnoresEveryCall) {
    bt::TweenHandle empty;
    int completions = 0;
    // Each setter returns something to chain on even when there is no tween behind the handle.
    empty.SetEase(Ease::Linear).SetLoops(3).SetDelay(1.0f).OnComplete(Count(completions));
    empty.Pause();
    empty.Play();
    empty.Kill(true);
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(empty.IsPlaying());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenLifetimeTest, CompletionCallbacksMayStartKillAndCompleteTweens) {
    bt::Transform& t = Make();
    int killedCompletions = 0;
    int completedCompletions = 0;
    int chainedCompletions = 0;
    bt::TweenHandle doomed = Tween::LocalMoveY(t, 9.0f, 0.5f).OnComplete(Count(killedCompletions));
    bt::TweenHandle rushed = Tween::Scale(t, 2.0f, 5.0f).OnComplete(Count(completedCompletions));
    bt::TweenHandle chained;
    // Runs on frame 15, in the middle of the system's update. It kills one tween, completes
    // another, whose own callback then runs nested inside this one, and starts a third.
    Tween::LocalMoveX(t, 1.0f, 0.25f).OnComplete([&] {
        doomed.Kill();
        rushed.Kill(true);
        chained =
            Tween::LocalMoveZ(t, 3.0f, 0.5f).SetEase(Ease::Linear).OnComplete(Count(chainedCompletions));
    });
    RunFrames(15);
    EXPECT_FALSE(doomed.IsActive());
    EXPECT_EQ(killedCompletions, 0);
    EXPECT_EQ(completedCompletions, 1);
    EXPECT_EQ(t.LocalScale(), (bt::Vector3{2, 2, 2}));
    // Started during this frame's walk, the chained tween takes its first step in the next frame.
    EXPECT_EQ(t.LocalPosition().z, 0.0f);
    // The chained tween needs 30 frames of its own, counted from the frame after the callback: 29
    // leave it running and one more lands it.
    RunFrames(29);
    EXPECT_EQ(chainedCompletions, 0);
    RunFrames(1);
    EXPECT_EQ(chainedCompletions, 1);
    EXPECT_EQ(t.LocalPosition().z, 3.0f);
}

TEST_F(TweenLifetimeTest, CallbackMayRestartATweenOnTheSameObjectForever) {
    bt::Transform& t = Make();
    int hops = 0;
    // The callback refers to itself by reference, so this variable has to outlive the tweens that
    // use it.
    std::function<void()> hop = [&] {
        ++hops;
        Tween::LocalMoveX(t, static_cast<float>(hops), 0.1f).OnComplete(hop);
    };
    Tween::LocalMoveX(t, 0.0f, 0.1f).OnComplete(hop);
    RunFrames(60);
    // Each tween lasts 6 frames and its successor starts counting on the next frame, so 60 frames
    // hold 10 hops. The tween started by the tenth is the one still alive.
    EXPECT_EQ(hops, 10);
    EXPECT_EQ(System().Count(), 1);
}

TEST_F(TweenLifetimeTest, TweensUpdateInCreationOrderAlsoInReusedRecords) {
    bt::Transform& t = Make();
    Tween::LocalMoveY(t, 1.0f, 0.05f);
    Tween::LocalMoveX(t, 2.0f, 1.0f);
    RunFrames(5);
    // The finished first tween's record is free again, so the next tween takes the older slot. Both
    // now write x each frame; the newer one must write last.
    Tween::LocalMoveX(t, 7.0f, 1.0f).SetEase(Ease::Linear);
    RunFrames(30);
    // The older tween never takes x beyond 2, while the newer is halfway to 7 by now, at about
    // 3.7. A value above 3 thus proves that the newer one wrote last.
    EXPECT_GT(t.LocalPosition().x, 3.0f);
}

TEST_F(TweenLifetimeTest, RecordsOfFinishedTweensAreReused) {
    bt::Transform& t = Make();
    Tween::Scale(t, 1.0f, 0.0f);
    RunFrames(1);
    const std::size_t capacity = System().Capacity();
    for (int round = 0; round < 4; ++round) {
        // Fills every record once. As the frame below frees them all, no round should need more
        // room than the first tween reserved.
        for (std::size_t i = 0; i < capacity; ++i) Tween::Scale(t, 2.0f, 0.0f);
        RunFrames(1);
        EXPECT_EQ(System().Count(), 0);
    }
    EXPECT_EQ(System().Capacity(), capacity);
}

TEST(TweenWithoutEngineTest, NothingStartsAndTheCallerIsNamed) {
    // A plain object that is neither a component nor part of a world.
    class Loose : public bt::Object {};
    for (const bool worldAlive : {false, true}) {
        // A new log for each case keeps the error count separate. It is declared before the world,
        // so it is also destroyed after it.
        bt::MemoryLogSink log;
        std::optional<bt::World> world;
        if (worldAlive) world.emplace();  // a world no engine runs
        Loose target;
        float value = 0.0f;
        bt::TweenHandle handle = bt::Tween::To<float>(
            target, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
        EXPECT_FALSE(handle.IsActive()) << worldAlive;
        EXPECT_EQ(log.Count(bt::LogLevel::Error), 1) << worldAlive;
        EXPECT_TRUE(log.Contains("Tween::To")) << worldAlive;
    }
}

}  // namespace
