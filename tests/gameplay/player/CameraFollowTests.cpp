/*
 * Checks two camera followers, CameraFollowDriver and CameraFollow, by how far the camera has
 * moved after single frames of chosen length. The stage in which a follower runs decides which
 * position of the target it sees, and a walking target that moves one unit per frame makes this
 * visible in the camera's x. Frames of 0.01 s and 0.02 s separate the work of frames from that of
 * physics steps. Very high speeds make the camera reach its goal at once, and low ones show the
 * share of the way covered per frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/UpdateManager.h"
#include "gameplay/player/CameraFollow.h"
#include "gameplay/player/CameraFollowDriver.h"
#include "tests/gameplay/PiecesWorld.h"

namespace {

// Moves its object one unit along x in each frame hook; made after the followers.
class Walker : public bt::Component {
protected:
    void OnFrame() override { GetTransform().Translate({1, 0, 0}); }
};

// A frame of 0.01 s runs no physics step; one of 0.02 s runs one.
constexpr float kNoStep = 0.01f;
// Long enough for exactly one physics step, and also the time used below to work out how far an
// eased follower gets.
constexpr float kOneStep = 0.02f;
const bt::Vector3 kOffset{0, 5, -5};

class FollowTest : public PiecesWorld {
protected:
    // Call this after the follower has been added. The order of creation sets the order of the
    // frame hooks, and the expected values rely on the target moving after a follower in Update
    // mode.
    bt::GameObject& Target() {
        bt::GameObject& target = world.CreateObject("Target");
        target.AddComponent<Walker>();
        return target;
    }
    // Starts 100 units from the target, so a camera that has not moved cannot be mistaken for one
    // that follows.
    bt::GameObject& Camera() {
        bt::GameObject& camera = world.CreateObject("Camera");
        camera.GetTransform().SetPosition({100, 0, 0});
        return camera;
    }
    static float X(const bt::GameObject& object) { return object.GetTransform().Position().x; }
};

// Camera x expected after each of the two frames. Update runs before the target's hook and sees 0,
// then 1. LateUpdate runs after it and sees 1, then 2. FixedUpdate leaves the camera at 100
// without a step, and the later step comes before that frame's hooks, so it sees 1.
struct DriverMode {
    std::string name;
    CameraFollowMode mode;
    // Target at 0, then 1 after the first frame (no step) and 2 after the second (one step).
    float afterFrameWithoutStep;
    float afterFrameWithStep;
};

class DriverModeTest : public FollowTest, public testing::WithParamInterface<DriverMode> {};

TEST_P(DriverModeTest, FollowsInTheStageItsModeNames) {
    bt::GameObject& camera = Camera();
    // The camera is inactive while the driver gets its settings, so the driver starts with the
    // mode and target already set.
    camera.SetActive(false);
    auto& driver = camera.AddComponent<CameraFollowDriver>();
    driver.followMode = GetParam().mode;
    driver.followOffset = kOffset;
    // 1000 per second over 0.01 s is more than the whole way, so the camera lands exactly on its
    // goal and x shows which target position was used.
    driver.followSpeed = 1000;
    bt::GameObject& target = Target();
    driver.followTarget = &target;
    camera.SetActive(true);
    EXPECT_EQ(driver.cameraTrans.Get(), &camera) << "moves its own object when none is given";

    RunFrames(1, kNoStep);
    EXPECT_FLOAT_EQ(X(camera), GetParam().afterFrameWithoutStep);
    RunFrames(1, kOneStep);
    EXPECT_FLOAT_EQ(X(camera), GetParam().afterFrameWithStep);
    if (GetParam().mode != CameraFollowMode::FixedUpdate) {
        EXPECT_FLOAT_EQ(camera.GetTransform().Position().y, kOffset.y);
        EXPECT_FLOAT_EQ(camera.GetTransform().Position().z, kOffset.z);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, DriverModeTest,
                         testing::Values(DriverMode{"Update", CameraFollowMode::Update, 0, 1},
                                         DriverMode{"FixedUpdate", CameraFollowMode::FixedUpdate, 100, 1},
                                         DriverMode{"LateUpdate", CameraFollowMode::LateUpdate, 1, 2}),
                         [](const testing::TestParamInfo<DriverMode>& info) { return info.param.name; });

TEST_F(FollowTest, TheDriverEasesAShareOfTheWayAndMovesTheCameraItIsGiven) {
    bt::GameObject& rig = world.CreateObject("Rig");
    bt::GameObject& camera = Camera();
    bt::GameObject& target = world.CreateObject("Target");
    auto& driver = rig.AddComponent<CameraFollowDriver>();
    driver.followMode = CameraFollowMode::Update;
    driver.cameraTrans = &camera;
    driver.followTarget = &target;
    // Takes the present distance from target to camera as the offset: 100 minus 0.
    driver.GetFollowOffset();
    EXPECT_FLOAT_EQ(driver.followOffset.x, 100);

    // With no offset the goal is 0. The share is 5 times 0.02, or 0.1, so the camera goes from 100
    // to 90, and the rig that holds the driver stays where it is.
    driver.followOffset = {};
    driver.followSpeed = 5;
    RunFrames(1, kOneStep);
    EXPECT_FLOAT_EQ(X(camera), 90) << "a tenth of the way at 5 per second over 0.02 s";
    EXPECT_FLOAT_EQ(X(rig), 0);
}

TEST_F(FollowTest, FollowKeepsTheOffsetOfItsFirstFrameWhileFollowIsOn) {
    UpdateManager::Instance();
    bt::GameObject& camera = Camera();
    camera.SetActive(false);
    auto& follow = camera.AddComponent<CameraFollow>();
    follow.mode = UpdateMode::LateUpdate;
    follow.lerpSpeed = 1000;
    bt::GameObject& target = Target();
    follow.target = &target;
    camera.SetActive(true);

    RunFrames(1, kNoStep);
    // The offset was taken with the target still at 0, while the camera moved after the target's
    // step to 1. That gives 1 plus 100, or 101.
    EXPECT_FLOAT_EQ(follow.offset.x, 100);
    EXPECT_FLOAT_EQ(X(camera), 101);
    follow.follow = false;
    // The target walks on to 4 while following is off, so there is a distance to catch up when it
    // is switched on again.
    RunFrames(3, kNoStep);
    EXPECT_FLOAT_EQ(X(camera), 101);
    follow.follow = true;
    follow.lerpSpeed = 10;
    RunFrames(1, kOneStep);
    // The target is at 5 now and the first offset still holds, so the goal is 105. 10 times 0.02
    // is a share of 0.2, which gives 101.8. An offset taken anew on resuming would have left the
    // camera almost in place.
    EXPECT_FLOAT_EQ(X(camera), 101 + (105 - 101) * 0.2f);
}

TEST_F(FollowTest, FollowInTheFixedModeMovesOnlyInPhysicsSteps) {
    UpdateManager::Instance();
    bt::GameObject& camera = Camera();
    camera.SetActive(false);
    auto& follow = camera.AddComponent<CameraFollow>();
    follow.mode = UpdateMode::FixedUpdate;
    follow.lerpSpeed = 1000;
    bt::GameObject& target = Target();
    follow.target = &target;
    camera.SetActive(true);

    RunFrames(1, kNoStep);
    EXPECT_FLOAT_EQ(X(camera), 100);
    RunFrames(1, kOneStep);
    // The goal of 101 also shows that the offset of 100 dates from when the target stood at 0.
    EXPECT_FLOAT_EQ(X(camera), 101) << "the step saw the target at 1";
}

TEST_F(FollowTest, FollowWithoutATargetSaysSoAndStaysPut) {
    UpdateManager::Instance();
    bt::GameObject& camera = Camera();
    camera.AddComponent<CameraFollow>();
    // Three frames but one error expected: the missing target is reported once and not in every
    // frame.
    RunFrames(3);
    EXPECT_FLOAT_EQ(X(camera), 100);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("CameraFollow on Camera: no target"), std::string::npos) << Errors()[0];
}

}  // namespace
