/*
 * Spawns the worker in a small simulated world, sets a scripted stick and runs whole frames, then
 * checks where the worker went, how fast and which way it faces. Stick offsets go in through Hold
 * and come back out as position, forward direction and `_animSpeed`; the dig cases write
 * `_moveDir` and `_animSpeed` directly instead, so that a single physics step has an exact result.
 * Expected positions rely on the worker starting at the origin facing +z. Cameras and dig
 * obstacles are placed before the worker is made.
 */
#include "gameplay/player/PlayerMoveBehaviour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/Layer.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "tests/gameplay/player/PlayerWorld.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Length of one physics step in seconds. A 1/60 s frame is shorter than this, so some frames run
// no step at all.
constexpr float kStep = 0.02f;

class MoveTest : public PlayerWorld {
protected:
    void Camera(bt::Vector3 euler) {
        bt::GameObject& object = world.CreateObject("Main Camera");
        object.SetTag(std::string(bt::Camera::MainCameraTag));
        object.GetTransform().SetLocalEulerAngles(euler);
        object.AddComponent<bt::Camera>();
    }
    // Each physics step's displacement is checked against `maxPerStep`; returns the distance walked.
    float Walk(int frames, float maxPerStep) {
        float walked = 0.0f;
        for (int i = 0; i < frames; ++i) {
            const bt::Vector3 before = WorkerPosition();
            RunFrames(1);
            const float distance = (WorkerPosition() - before).Magnitude();
            // The allowance follows the steps that really ran: at 0.07 per step, a frame with one
            // step may cover 0.07 and a frame with none must leave the worker in place. The small
            // constant absorbs rounding.
            const int steps = world.GetClock().PhysicsStepsThisFrame();
            EXPECT_LE(distance, maxPerStep * static_cast<float>(steps) + 1e-5f) << "frame " << i;
            walked += distance;
        }
        return walked;
    }
    void ExpectNear(bt::Vector3 actual, bt::Vector3 expected, float tolerance) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
    // Something solid on `layer` whose near face is `distance` ahead of the worker (it faces +z).
    void Obstacle(int layer, float distance) {
        bt::GameObject& object = world.CreateObject("Obstacle");
        object.SetLayer(layer);
        // The box is one unit deep and placed by its centre, hence the extra half: for a distance
        // of 3 the centre is at 3.5 and the near face at 3.
        object.GetTransform().SetPosition({0, 0, distance + 0.5f});
        object.AddComponent<bt::BoxCollider>().size = {4, 4, 1};
    }
};

struct Heading {
    std::string name;
    bt::Vector2 stick;
    bool withCamera;
    // Degrees, with pitch in x, yaw in y and roll in z; yaw is the part that should affect the
    // heading.
    bt::Vector3 cameraEuler;
    bt::Vector3 direction;
};

class HeadingTest : public MoveTest, public testing::WithParamInterface<Heading> {};

TEST_P(HeadingTest, WalksAndFacesTheStickTurnedByTheCamerasYaw) {
    if (GetParam().withCamera) Camera(GetParam().cameraEuler);
    Worker();
    Hold(GetParam().stick);
    RunFrames(120);
    // The worker started at the origin, so its normalized position is the direction it walked in.
    ExpectNear(WorkerPosition().Normalized(), GetParam().direction, 1e-3f);
    ExpectNear(Player::Active()->GetTransform().Forward(), GetParam().direction, 1e-3f);
}

// Yaw adds to the stick's own angle. In the last case the stick (-30, 30) points 45 degrees left
// of forward and the camera's yaw of -45 turns it as far again, which gives -x.
INSTANTIATE_TEST_SUITE_P(
    Stick, HeadingTest,
    testing::Values(Heading{"UpWithoutCamera", {0, 50}, false, {}, {0, 0, 1}},
                    Heading{"Up", {0, 50}, true, {30, 0, 0}, {0, 0, 1}},
                    Heading{"Right", {50, 0}, true, {30, 0, 0}, {1, 0, 0}},
                    Heading{"UpSeenFromTheLeft", {0, 50}, true, {0, 90, 0}, {1, 0, 0}},
                    Heading{"UpSeenFromBehind", {0, 50}, true, {0, 180, 0}, {0, 0, -1}},
                    Heading{"PitchAndRollIgnored", {0, 50}, true, {50, 90, 20}, {1, 0, 0}},
                    Heading{"DiagonalSeenFromTheRight", {-30, 30}, true, {0, -45, 0}, {-1, 0, 0}}),
    [](const testing::TestParamInfo<Heading>& info) { return info.param.name; });

struct TopSpeed {
    std::string name;
    float stick;
    float speed;
    // Stick length, capped at 50, times 0.07 times `speed`: 50 gives 3.5, 25 gives 1.75, and 400
    // still gives 3.5.
    float unitsPerSecond;
};

class TopSpeedTest : public MoveTest, public testing::WithParamInterface<TopSpeed> {};

TEST_P(TopSpeedTest, NeverExceedsFiftyTimesTheSpeedOffsetTimesSpeed) {
    Worker();
    Move().speed = GetParam().speed;
    Hold({0, GetParam().stick});
    const float limit = GetParam().unitsPerSecond * kStep;
    // Two seconds for the movement to reach its top speed. The distance is dropped, but Walk still
    // checks the limit on every frame of the run-up.
    Walk(120, limit);
    // Settled: a whole second at the top speed.
    const float walked = Walk(60, limit);
    // A second holds about 50 physics steps, so one step more or less shifts the result by 2
    // percent; the 3 percent tolerance covers that.
    EXPECT_NEAR(walked / (60 * kFrame), GetParam().unitsPerSecond, GetParam().unitsPerSecond * 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Stick, TopSpeedTest,
                         testing::Values(TopSpeed{"FullStick", 50, 1, 3.5f},
                                         TopSpeed{"StickFarBeyondTheRim", 400, 1, 3.5f},
                                         TopSpeed{"HalfSpeed", 50, 0.5f, 1.75f},
                                         TopSpeed{"HalfStick", 25, 1, 1.75f}),
                         [](const testing::TestParamInfo<TopSpeed>& info) { return info.param.name; });

// Offsets 4 and 6 lie on either side of the dead zone's edge. Inside it the stick still sets the
// facing, but both the position and the animation strength must stay at zero.
TEST_F(MoveTest, AStickInsideTheDeadZoneTurnsTheWorkerWithoutWalking) {
    Worker();
    Hold({4, 0});
    RunFrames(120);
    ExpectNear(WorkerPosition(), {}, 1e-6f);
    ExpectNear(Player::Active()->GetTransform().Forward(), {1, 0, 0}, 1e-3f);
    EXPECT_EQ(Move()._animSpeed, 0.0f);

    Hold({6, 0});
    RunFrames(120);
    EXPECT_GT(WorkerPosition().x, 0.5f);
    // The strength is the stick's share of 50 plus a base of 0.5, so an offset of 6 settles at
    // 0.62 and a full stick at 1.5.
    EXPECT_NEAR(Move()._animSpeed, 6.0f / 50.0f + 0.5f, 1e-3f);
}

TEST_F(MoveTest, TheWalkAnimationFollowsTheMovementStrength) {
    Worker();
    auto* animator = Player::Active()->GetGameObject().GetComponent<bt::Animator>();
    Hold({0, 50});
    RunFrames(120);
    EXPECT_NEAR(animator->GetFloat("Speed"), 1.5f, 1e-3f);
    Release();
    RunFrames(120);
    // Exact equality: after release the value has to arrive at zero, not merely fade towards it.
    EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
}

struct DigAhead {
    std::string name;
    int layer;
    float distance;
    // Along z in one physics step with _moveDir (0, 0, 50) at speed 1.
    float step;
};

class DigAheadTest : public MoveTest, public testing::WithParamInterface<DigAhead> {};

TEST_P(DigAheadTest, SlowsInFrontOfADigAreaAndPushesBackWithinTwoUnits) {
    Obstacle(GetParam().layer, GetParam().distance);
    Worker();
    // Full-strength values written straight into the fields, so no run-up from the stick blurs the
    // one step being measured.
    Move()._moveDir = {0, 0, 50};
    Move()._animSpeed = 1.5f;
    RunFrames(1, kStep);
    ASSERT_EQ(world.GetClock().PhysicsStepsThisFrame(), 1);
    // At distance 3 the step is 50 * 0.1 * 1 * 0.0014 = 0.007, a tenth of the free step. At 2 the
    // factor (d - 2) is zero, and at 1 it turns negative, so the worker backs away.
    EXPECT_NEAR(WorkerPosition().z, GetParam().step, 1e-5f);
    EXPECT_NEAR(WorkerPosition().x, 0.0f, 1e-6f);
}

// Free: 50 * 0.02 * 0.07. At distance d: 50 * (1 / 10) * (d - 2) * (0.02 * 0.07).
INSTANTIATE_TEST_SUITE_P(Ray, DigAheadTest,
                         testing::Values(DigAhead{"NothingAhead", Layer::Dig, 100, 0.07f},
                                         DigAhead{"DigBeyondFourUnits", Layer::Dig, 4.5f, 0.07f},
                                         DigAhead{"DigThreeUnitsAhead", Layer::Dig, 3, 0.007f},
                                         DigAhead{"DigTwoUnitsAheadHolds", Layer::Dig, 2, 0},
                                         DigAhead{"DigOneUnitAheadPushesBack", Layer::Dig, 1, -0.007f},
                                         DigAhead{"WallOneUnitAheadIsNoDigArea", Layer::Wall, 1, 0.07f}),
                         [](const testing::TestParamInfo<DigAhead>& info) { return info.param.name; });

TEST_F(MoveTest, AWallStopsTheWorkerHalfAUnitShortAndItSlidesAlongItWhenPushedAslant) {
    bt::GameObject& wall = world.CreateObject("Wall");
    wall.SetLayer(Layer::Wall);
    wall.GetTransform().SetPosition({0, 2, 3.5f});
    // Forty units wide, so the worker cannot slide past its end during the second of aslant
    // walking below.
    wall.AddComponent<bt::BoxCollider>().size = {40, 4, 1};  // its near face at z = 3
    Worker();
    Hold({0, 50});
    // Three seconds at up to 3.5 units per second would carry the worker far beyond z = 3, so its
    // resting place is set by the wall and not by lack of time.
    RunFrames(180);
    EXPECT_NEAR(WorkerPosition().z, 3.0f - PlayerMoveBehaviour::WallClearance, 1e-3f);
    EXPECT_NEAR(WorkerPosition().x, 0.0f, 1e-5f);

    Hold({50, 50});
    RunFrames(60);
    EXPECT_NEAR(WorkerPosition().z, 3.0f - PlayerMoveBehaviour::WallClearance, 1e-3f) << "never into the wall";
    EXPECT_GT(WorkerPosition().x, 1.0f) << "the push along the wall still moves it";
}

TEST_F(MoveTest, ActiveMoveHidesTheStickAndFreezesTheWorkerUntilTurnedBackOn) {
    bt::GameObject* stickObject = JoyStickLink::Current().Panel();
    // Hidden before the worker exists, so finding it shown afterwards proves that the worker
    // switched it on.
    stickObject->SetActive(false);
    Player& worker = Worker();
    EXPECT_TRUE(stickObject->ActiveSelf()) << "the worker shows the stick it listens to";

    Hold({0, 50});
    RunFrames(30);
    const float walked = WorkerPosition().z;
    ASSERT_GT(walked, 0.2f);

    worker.ActiveMove(false);
    EXPECT_FALSE(stickObject->ActiveSelf());
    EXPECT_FALSE(Move().Enabled());
    ExpectNear(Move()._moveDir, {}, 0.0f);
    RunFrames(30);
    // Exact equality, since a frozen worker may not coast on any leftover movement.
    EXPECT_EQ(WorkerPosition().z, walked);

    worker.ActiveMove(true);
    EXPECT_TRUE(stickObject->ActiveSelf());
    // Hold is not called again: the stick has stayed down, and movement resumes from that alone.
    RunFrames(30);
    EXPECT_GT(WorkerPosition().z, walked + 0.2f);
}

TEST_F(MoveTest, ADisabledMovementNeitherWalksNorTurnsWhileTheStickIsHeld) {
    Worker();
    Move().SetEnabled(false);
    Hold({50, 0});
    RunFrames(30);
    ExpectNear(WorkerPosition(), {}, 0.0f);
    ExpectNear(Player::Active()->GetTransform().Forward(), {0, 0, 1}, 1e-6f);
}

TEST_F(MoveTest, ADestroyedWorkerNoLongerHearsTheStick) {
    Player& first = Worker();
    // The first worker listened to the same shared stick. If its subscription outlived it, the
    // frames below would publish to a destroyed object.
    world.DestroyImmediate(first.GetGameObject());
    Worker();
    Hold({0, 50});
    RunFrames(30);
    EXPECT_GT(WorkerPosition().z, 0.2f);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
