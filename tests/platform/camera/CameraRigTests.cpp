/*
 * Checks how the camera rig picks the view to show and blends between views. An active virtual
 * camera with the highest priority takes over the view; with none active, the view is the camera's
 * own transform, called the follow view here. The frame that notices a change of target shows the
 * old view and starts the blend, and eight more frames finish it, which is why the tests run 9 or
 * 10 frames to reach a new view. Intermediate poses are compared approximately, finished ones
 * mostly exactly.
 */
#include "platform/camera/CameraRig.h"

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Ease.h"
#include "tests/fixtures/TestWorld.h"
#include "tests/platform/math/MathTestSupport.h"

namespace {

using bt::CameraPose;
using bt::Quaternion;
using bt::Vector3;

// Frames of 0.125 s add up exactly, so a 1 s blend ends on its eighth frame with no rounding.
constexpr float RigDt = 0.125f;

// Sets up one tagged camera with a rig on the same object, standing at the follow view, and a 1 s
// blend. Tests add virtual cameras after that and advance the world by fixed frames.
class CameraRigTest : public TestWorld {
protected:
    void SetUp() override {
        bt::GameObject& object = world.CreateObject("Main Camera");
        object.SetTag("MainCamera");
        object.GetTransform().SetPosition(followView.position);
        object.GetTransform().SetRotation(followView.rotation);
        camera = &object.AddComponent<bt::Camera>();
        rig = &object.AddComponent<bt::CameraRig>();
        rig->blendTime = 1.0f;
        rig->blendEase = bt::Ease::InOutSine;
    }

    // The 90 degree yaw turns each virtual camera to face +x, so a blend from the follow view has
    // to change rotation as well as position. An inactive one is switched off before any frame
    // runs.
    bt::VirtualCamera& MakeVirtual(const char* name, Vector3 position, int priority, bool active = true) {
        bt::GameObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles({0, 90, 0});
        auto& virtualCamera = object.AddComponent<bt::VirtualCamera>();
        virtualCamera.priority = priority;
        object.SetActive(active);
        return virtualCamera;
    }

    void Run(int frames) { RunFrames(frames, RigDt); }
    // Works out the pose expected part way: progress is the share of the blend time passed, eased
    // the way SetUp sets the rig, then blended from the old pose to the new.
    static CameraPose Expected(const CameraPose& from, const CameraPose& to, float progress) {
        return CameraPose::Blend(from, to, bt::ApplyEase(bt::Ease::InOutSine, progress));
    }
    static void ExpectNear(const CameraPose& actual, const CameraPose& expected, const std::string& what) {
        EXPECT_TRUE(bt::ApproxEqual(actual.position, expected.position)) << what << ": at "
                                                                         << ::testing::PrintToString(actual.position);
        EXPECT_TRUE(bt::ApproxEqual(actual.rotation, expected.rotation)) << what;
    }

    const CameraPose followView{{0, 10, -10}, Quaternion::Euler(45, 0, 0)};
    bt::Camera* camera = nullptr;
    bt::CameraRig* rig = nullptr;
};

TEST_F(CameraRigTest, WithNoVirtualCameraTheViewIsTheFollowView) {
    Run(3);
    EXPECT_EQ(rig->ViewPose(), followView);
    // No frame runs between this move and the check, so the pose has to be read from the transform
    // on demand.
    camera->GetTransform().SetPosition({4, 4, 4});
    EXPECT_EQ(camera->ViewPose().position, (Vector3{4, 4, 4})) << "the follow view is the camera's live transform";
}

TEST_F(CameraRigTest, ABlendStartsAtTheOldViewEasesAndEndsExactlyOnTheNewOne) {
    bt::VirtualCamera& shop = MakeVirtual("Shop", {20, 5, 0}, 10);
    Run(1);
    EXPECT_EQ(rig->ViewPose(), followView) << "the frame that notices the switch still shows the old view";
    EXPECT_EQ(rig->Target(), &shop);
    struct Step {
        int framesAfterSwitch;
        float progress;
    };
    int ran = 0;
    for (Step step : {Step{2, 0.25f}, Step{4, 0.5f}, Step{6, 0.75f}}) {
        // Steps are counted from the frame that noticed the switch, so only the difference is run:
        // 2, then 2 more, then 2 more. Two frames of 0.125 s are a quarter of the 1 s blend.
        Run(step.framesAfterSwitch - ran);
        ran = step.framesAfterSwitch;
        ExpectNear(rig->ViewPose(), Expected(followView, shop.Pose(), step.progress),
                   "after " + std::to_string(ran) + " frames");
        EXPECT_TRUE(rig->IsBlending());
        if (step.progress == 0.25f) {
            // A sine ease at a quarter of the time has covered about 0.146 of the way, x = 2.9,
            // well under the bound of 4; a linear blend would stand at 5.
            EXPECT_LT(rig->ViewPose().position.x, 20.0f * 0.25f - 1.0f) << "eased, not linear";
        }
    }
    Run(8 - ran);
    EXPECT_FALSE(rig->IsBlending());
    EXPECT_EQ(rig->ViewPose(), shop.Pose()) << "exact at the end, not merely close";
}

TEST_F(CameraRigTest, TheViewProjectsThroughTheBlendedPose) {
    MakeVirtual("Shop", {20, 5, 0}, 10);
    Run(10);
    world.GetScreen().SetSize(1000, 500);
    // The shop view looks along +x from x = 20, so this point lies straight ahead and lands in the
    // centre of the 1000 x 500 screen, with its distance as z.
    const Vector3 screen = camera->WorldToScreenPoint({30, 5, 0});  // 10 units ahead of the shop view
    EXPECT_TRUE(bt::ApproxEqual(screen, Vector3{500, 250, 10}, 1e-3f)) << ::testing::PrintToString(screen);
}

struct PriorityCase {
    const char* what;
    int firstPriority;
    int secondPriority;
    bool secondWins;
};

class RigPriorityTest : public CameraRigTest, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(RigPriorityTest, TheHighestActivePriorityIsShown) {
    const PriorityCase& c = GetParam();
    bt::VirtualCamera& first = MakeVirtual("First", {5, 0, 0}, c.firstPriority);
    // Both are active before the first frame, so the rig chooses between them at once, without
    // blending to one and then the other.
    bt::VirtualCamera& second = MakeVirtual("Second", {-5, 0, 0}, c.secondPriority);
    Run(10);
    EXPECT_EQ(rig->Target(), c.secondWins ? &second : &first) << c.what;
    EXPECT_EQ(rig->ViewPose(), (c.secondWins ? second : first).Pose()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Priorities, RigPriorityTest,
                         ::testing::Values(PriorityCase{"higher second", 10, 20, true},
                                           PriorityCase{"higher first", 30, 20, false},
                                           PriorityCase{"equal: the later activated", 10, 10, true},
                                           PriorityCase{"negative priorities still count", -5, -1, true}));

TEST_F(CameraRigTest, AnInactiveVirtualCameraIsIgnoredUntilActivated) {
    bt::VirtualCamera& overview = MakeVirtual("Overview", {0, 50, 0}, 100, false);
    Run(5);
    EXPECT_EQ(rig->Target(), nullptr);
    overview.GetGameObject().SetActive(true);
    // One frame to notice the activation and eight to blend, as for a camera that was active from
    // the start.
    Run(9);
    EXPECT_EQ(rig->ViewPose(), overview.Pose());
}

TEST_F(CameraRigTest, DeactivatingBlendsBackToTheFollowViewAsItMoves) {
    bt::VirtualCamera& shop = MakeVirtual("Shop", {20, 5, 0}, 10);
    Run(9);
    shop.GetGameObject().SetActive(false);
    Run(1);
    EXPECT_EQ(rig->ViewPose(), shop.Pose()) << "the blend back starts where the view stood";
    EXPECT_EQ(rig->Target(), nullptr);
    Run(4);
    // The follower keeps moving the camera during the blend; the blend heads for where it is now.
    const CameraPose moved{{1, 10, -9}, followView.rotation};
    camera->GetTransform().SetPosition(moved.position);
    // The camera moved after the last frame, so this passes only if the blend's end point is read
    // when the pose is asked for, not stored when the blend began.
    ExpectNear(rig->ViewPose(), Expected(shop.Pose(), moved, 0.5f), "half way back");
    Run(4);
    EXPECT_EQ(rig->ViewPose(), moved);
}

TEST_F(CameraRigTest, ASwitchMidBlendContinuesFromWhereTheViewStands) {
    MakeVirtual("Shop", {20, 5, 0}, 10);
    Run(5);  // half way to the shop
    // The first frame noticed the shop and the next four ran 0.5 s, so the view stands between the
    // two poses.
    const CameraPose midway = rig->ViewPose();
    bt::VirtualCamera& car = MakeVirtual("Car", {-10, 2, 30}, 20);
    Run(1);
    ExpectNear(rig->ViewPose(), midway, "no jump at the switch");
    Run(4);
    // The new blend takes its full second from the midway pose: four frames after the switch is
    // half way from there, not from the shop or the follow view.
    ExpectNear(rig->ViewPose(), Expected(midway, car.Pose(), 0.5f), "half way from there to the car");
    Run(4);
    EXPECT_EQ(rig->ViewPose(), car.Pose());
}

TEST_F(CameraRigTest, ADestroyedTargetBlendsBackFromTheLastViewShown) {
    bt::VirtualCamera& car = MakeVirtual("Car", {-10, 2, 30}, 20);
    Run(9);
    const CameraPose lastShown = rig->ViewPose();
    // The target is gone before the next frame, so the rig can't ask it for a pose and must start
    // the blend from one it has kept.
    world.DestroyImmediate(car.GetGameObject());
    Run(1);
    ExpectNear(rig->ViewPose(), lastShown, "starts where the car's view was");
    Run(8);
    EXPECT_EQ(rig->ViewPose(), followView);
}

TEST_F(CameraRigTest, ADisabledRigLeavesTheCameraOnItsOwnTransform) {
    MakeVirtual("Shop", {20, 5, 0}, 10);
    Run(9);
    rig->SetEnabled(false);
    // No frame runs after disabling, so the camera has to drop the rig's view at once, though the
    // rig had reached the shop.
    EXPECT_EQ(camera->ViewPose(), followView);
}

TEST_F(CameraRigTest, AZeroBlendTimeCutsAtOnce) {
    rig->blendTime = 0.0f;
    bt::VirtualCamera& shop = MakeVirtual("Shop", {20, 5, 0}, 10);
    // The same frame that notices the switch already shows the new view; there is no starting
    // frame on the old one.
    Run(1);
    EXPECT_EQ(rig->ViewPose(), shop.Pose());
    EXPECT_FALSE(rig->IsBlending());
}

TEST_F(CameraRigTest, AVirtualCameraFollowsAndLooksAtItsTargets) {
    bt::VirtualCamera& view = MakeVirtual("CarView", {}, 10);
    bt::GameObject& car = world.CreateObject("Car");
    car.GetTransform().SetPosition({5, 0, 5});
    view.follow = &car;
    view.followOffset = {0, 3, -4};
    // The car at (5, 0, 5) plus the offset (0, 3, -4) gives (5, 3, 1). The pose follows the fields
    // without a frame being run.
    EXPECT_EQ(view.Pose().position, (Vector3{5, 3, 1}));
    EXPECT_EQ(view.Pose().rotation, view.GetTransform().Rotation()) << "no look-at: its own rotation";
    view.lookAt = &car;
    // From (5, 3, 1) to the car at (5, 0, 5) the direction is (0, -3, 4).
    ExpectNear({view.Pose().position, view.Pose().rotation},
               {{5, 3, 1}, Quaternion::LookRotation(Vector3{0, -3, 4})}, "faces the car");
    // With no offset the view sits exactly on the car, and a zero-length direction gives no
    // rotation, so the view's own is kept.
    view.followOffset = {};
    EXPECT_EQ(view.Pose().rotation, view.GetTransform().Rotation()) << "standing on the target: nothing to face";
}

}  // namespace
