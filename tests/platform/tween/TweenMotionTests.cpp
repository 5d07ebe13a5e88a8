/*
 * Checks the paths that the different kinds of tween take, not just where they end: jumps,
 * punches, rotations, moves in local and world space, scales and generic values. Tests sample the
 * transform during the motion or at chosen frames of 1/60 s, then compare the landing, often
 * exactly and without tolerance. Parents with their own position, rotation or scale show which
 * space a tween works in. Generic tweens reach component fields through a getter and a setter.
 */
#include <algorithm>

#include "platform/math/Quaternion.h"
#include "tests/platform/tween/TweenTestWorld.h"

namespace {

using bt::Ease;
using bt::Vector3;
namespace Tween = bt::Tween;

class TweenMotionTest : public TweenTest {};

TEST_F(TweenMotionTest, JumpRisesByItsPowerAboveTheLineAndLandsExactlyOnTheEnd) {
    bt::Transform& t = Make("Piece", {0, 1, 0});
    const Vector3 end{3.3f, 0.7f, -1.1f};
    Tween::Jump(t, end, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    float highestAboveLine = 0.0f;
    for (int frame = 1; frame <= 60; ++frame) {
        RunFrames(1);
        // The straight line from start to end slopes down from 1 to 0.7, so the height of the jump
        // is measured against it and not against the ground. At frame 30 the line is at 0.85 and
        // the piece near 2.85.
        const float lineY = 1.0f + (end.y - 1.0f) * static_cast<float>(frame) / 60.0f;
        highestAboveLine = std::max(highestAboveLine, t.Position().y - lineY);
        if (frame == 30) {
            EXPECT_NEAR(t.Position().x, end.x * 0.5f, 1e-4f);
        }
    }
    EXPECT_NEAR(highestAboveLine, 2.0f, 1e-3f);
    EXPECT_EQ(t.Position(), end);
}

TEST_F(TweenMotionTest, EachHopOfALocalJumpTouchesDownOnTheLine) {
    bt::Transform& parent = Make("Tray", {5, 5, 5});
    // The parent's scale and offset must not leak into the jump: its height of 1.5 is meant in
    // local units.
    parent.SetLocalScale({2, 2, 2});
    bt::Transform& t = Make("Piece");
    t.SetParent(&parent, false);
    t.SetLocalPosition({0, 0, 4});
    int landings = 0;
    // Three hops share 30 frames, so each takes 10. The callback belongs to the whole jump and not
    // to single hops, hence one landing at the end.
    Tween::LocalJump(t, {0, 0, 0}, 1.5f, 3, 0.5f).SetEase(Ease::Linear).OnComplete(Count(landings));
    RunFrames(10);  // the end of the first of three hops
    EXPECT_NEAR(t.LocalPosition().y, 0.0f, 1e-4f);
    RunFrames(5);  // the middle of the second hop
    EXPECT_NEAR(t.LocalPosition().y, 1.5f, 1e-3f);
    RunFrames(15);
    EXPECT_EQ(t.LocalPosition(), Vector3::Zero());
    EXPECT_EQ(landings, 1);
}

struct PunchCase {
    float elasticity;
    bool dipsBelowStart;
};

TEST_F(TweenMotionTest, PunchSwingsOutShrinksAndEndsOnTheStartScale) {
    // With elasticity 1 the scale also swings below its start, with 0 it only swings outward and
    // back.
    constexpr PunchCase cases[] = {{1.0f, true}, {0.0f, false}};
    for (const PunchCase& c : cases) {
        SCOPED_TRACE(c.elasticity);
        bt::Transform& t = Make();
        const Vector3 start{1.0f, 2.0f, 0.5f};
        t.SetLocalScale(start);
        Tween::PunchScale(t, {0.3f, 0.3f, 0.3f}, 0.5f, 10, c.elasticity).SetEase(Ease::Linear);
        float highest = 0.0f;
        float lowest = 0.0f;
        float lateSwing = 0.0f;
        for (int frame = 1; frame <= 30; ++frame) {
            RunFrames(1);
            const float offset = t.LocalScale().x - start.x;
            highest = std::max(highest, offset);
            lowest = std::min(lowest, offset);
            // Watches the last 6 of the 30 frames, where the swing must have faded to less than
            // half of its first peak.
            if (frame > 24) lateSwing = std::max(lateSwing, std::abs(offset));
        }
        EXPECT_GT(highest, 0.2f);
        EXPECT_LT(lateSwing, 0.1f);
        if (c.dipsBelowStart)
            EXPECT_LT(lowest, -0.1f);
        else
            EXPECT_GE(lowest, -1e-6f);
        // The comparison is exact, because a small rest left by each punch would add up when
        // punches are repeated.
        EXPECT_EQ(t.LocalScale(), start);
    }
}

TEST_F(TweenMotionTest, EndlessYoyoPunchPausedAtOnceLeavesTheScaleAlone) {
    bt::Transform& t = Make();
    bt::TweenHandle pulse =
        Tween::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.3f, 5, 1.0f).SetLoops(-1, bt::LoopType::Yoyo);
    // Paused before its first update, the tween must not have written anything, so the scale is
    // still exactly one.
    pulse.Pause();
    RunFrames(30);
    EXPECT_EQ(t.LocalScale(), Vector3::One());
    pulse.Play();
    // A cycle lasts 18 frames, so this stops at the end of the seventh. A punch is back at its
    // start scale at both ends of a cycle, whichever way the yoyo runs.
    RunFrames(18 * 7);
    EXPECT_TRUE(pulse.IsPlaying());
    EXPECT_TRUE(ApproxEqual(t.LocalScale(), Vector3::One(), 1e-4f));
}

TEST_F(TweenMotionTest, RotationTurnsTheShortWayRound) {
    bt::Transform& t = Make();
    t.SetEulerAngles({0, 350, 0});
    Tween::Rotate(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    // From 350 to 10 degrees the short way is 20 degrees through zero, so halfway the rotation is
    // the identity. The long way would pass 180 degrees instead.
    RunFrames(30);
    EXPECT_LT(bt::Quaternion::Angle(t.Rotation(), bt::Quaternion::Identity()), 0.01f);
    RunFrames(30);
    EXPECT_TRUE(ApproxEqual(t.Rotation(), bt::Quaternion::Euler(0, 10, 0)));
}

TEST_F(TweenMotionTest, LocalRotationUnderATurnedParentEndsOnTheLocalAngles) {
    bt::Transform& parent = Make("Arm");
    parent.SetEulerAngles({0, 90, 0});
    bt::Transform& trap = Make("Trap");
    trap.SetParent(&parent, false);
    int lifted = 0;
    Tween::LocalRotate(trap, {-90, 0, 0}, 0.3f).OnComplete(Count(lifted));
    RunFrames(18);
    EXPECT_EQ(lifted, 1);
    EXPECT_EQ(trap.LocalRotation(), bt::Quaternion::Euler(-90, 0, 0).Normalized());
    // The same child now turns to a world rotation, which has to cancel the parent's 90 degrees.
    Tween::Rotate(trap, {0, 0, 0}, 0.3f);
    RunFrames(18);
    EXPECT_TRUE(ApproxEqual(trap.Rotation(), bt::Quaternion::Identity()));
}

TEST_F(TweenMotionTest, PerAxisMovesLeaveTheOtherCoordinatesFree) {
    bt::Transform& t = Make("Button", {1, 2, 3});
    Tween::LocalMoveX(t, -80.0f, 0.3f);
    Tween::LocalMoveY(t, -160.0f, 0.5f);
    RunFrames(10);
    // Changes z from outside while both tweens run. A tween that wrote back the whole position it
    // had at its start would reset z to 3.
    t.SetLocalPosition({t.LocalPosition().x, t.LocalPosition().y, 9});
    RunFrames(20);
    EXPECT_EQ(t.LocalPosition(), (Vector3{-80, -160, 9}));
}

TEST_F(TweenMotionTest, WorldMovesReachTheirWorldTargetUnderAMovedParent) {
    bt::Transform& parent = Make("Belt", {10, 0, 0});
    parent.SetEulerAngles({0, 45, 0});
    bt::Transform& t = Make("Chunk");
    t.SetParent(&parent, false);
    Tween::Move(t, {1, 2, 3}, 0.5f);
    // The delay equals the length of the first move, so this tween takes over where that one ends.
    // It changes only the world height and must keep x at 1 and z at 3, although the parent is
    // turned.
    Tween::MoveY(t, 7.0f, 0.25f).SetDelay(0.5f);
    RunFrames(30);
    EXPECT_TRUE(ApproxEqual(t.Position(), Vector3{1, 2, 3}));
    RunFrames(15);
    EXPECT_TRUE(ApproxEqual(t.Position(), Vector3{1, 7, 3}));
}

TEST_F(TweenMotionTest, UniformScaleSetsAllThreeAxes) {
    bt::Transform& t = Make();
    t.SetLocalScale({1, 0, 1});
    Tween::Scale(t, 0.0f, 0.2f).SetEase(Ease::InBack);
    RunFrames(12);
    EXPECT_EQ(t.LocalScale(), Vector3::Zero());
}

// Has one field for each of the value types that the generic test drives besides float.
class Swatch : public bt::Component {
public:
    bt::Color color = bt::Color::White();
    bt::Vector2 anchor;
    bt::Vector3 offset;
    bt::Vector4 weights;
};

TEST_F(TweenMotionTest, GenericTweensDriveEveryValueTypeOfAComponent) {
    Swatch& s = world.CreateObject("Swatch").AddComponent<Swatch>();
    Tween::To<bt::Color>(
        s, [&] { return s.color; }, [&](bt::Color c) { s.color = c; }, bt::Color::Clear(), 1.0f)
        .SetEase(Ease::Linear);
    Tween::To(
        s, [&] { return s.anchor; }, [&](bt::Vector2 v) { s.anchor = v; }, bt::Vector2{-200, 40}, 1.0f);
    // The value type is spelled out here because it cannot be deduced from a braced list.
    Tween::To<Vector3>(
        s, [&] { return s.offset; }, [&](Vector3 v) { s.offset = v; }, {1, 2, 3}, 1.0f);
    Tween::To<bt::Vector4>(
        s, [&] { return s.weights; }, [&](bt::Vector4 v) { s.weights = v; }, {4, 3, 2, 1}, 1.0f);
    RunFrames(30);
    // The colour runs linearly and is at one half. The anchor uses the default OutQuad, which is
    // at 0.75 by now: 0.75 * -200 = -150 and 0.75 * 40 = 30.
    EXPECT_TRUE(ApproxEqual(s.color, bt::Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(ApproxEqual(s.anchor, bt::Vector2{-150, 30}));
    RunFrames(30);
    EXPECT_EQ(s.color, bt::Color::Clear());
    EXPECT_EQ(s.anchor, (bt::Vector2{-200, 40}));
    EXPECT_EQ(s.offset, (Vector3{1, 2, 3}));
    EXPECT_EQ(s.weights, (bt::Vector4{4, 3, 2, 1}));
}

// Without a setter there is nothing to write to, so the call yields an inactive handle and a log
// entry that names the object.
TEST_F(TweenMotionTest, GenericTweenWithoutASetterIsRefused) {
    Swatch& s = world.CreateObject("Swatch").AddComponent<Swatch>();
    bt::TweenHandle handle = Tween::To<float>(
        s, [] { return 0.0f; }, nullptr, 1.0f, 1.0f);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_TRUE(log.Contains("Tween::To on 'Swatch'"));
}

}  // namespace
