/*
 * Checks the helpers that need a screen, a camera or a UI root: screen and world points turned
 * into UI units, mesh sizes, a panel's components and the remembered main camera. The fixture
 * builds the UI root on request, so tests can also leave it out and look at the fallback. The
 * other prerequisites are likewise added step by step, with the result checked before and after.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/CameraExtend.h"
#include "framework/Extend.h"
#include "platform/camera/Camera.h"
#include "platform/geometry/MeshFilter.h"
#include "platform/geometry/PrimitiveMeshes.h"
#include "platform/ui/RectLayout.h"
#include "tests/fixtures/TestWorld.h"
#include "tests/platform/math/MathTestSupport.h"

namespace {

// A UI root of 1080 x 1920 canvas units over a screen of the given pixels.
class ExtendScreenTest : public TestWorld {
protected:
    void MakeUiRoot(int width, int height) {
        // The screen size varies by case while the root keeps its canvas size, and the ratio of
        // the two is the scale under test.
        world.GetScreen().SetSize(width, height);
        auto& rect = world.CreateObject("[UI]").AddComponent<bt::RectLayout>();
        rect.sizeDelta = {1080, 1920};
    }
};

struct UguiPointCase {
    int width;
    int height;
    bt::Vector2 screen;
    bt::Vector2 ui;
};

class ScreenToUGUITest : public ExtendScreenTest, public ::testing::WithParamInterface<UguiPointCase> {};

TEST_P(ScreenToUGUITest, AScreenPointLandsInUiUnitsFromTheRootsCentre) {
    MakeUiRoot(GetParam().width, GetParam().height);
    const bt::Vector2 ui = Extend::ScreenToUGUI(GetParam().screen);
    EXPECT_NEAR(ui.x, GetParam().ui.x, 1e-3f);
    EXPECT_NEAR(ui.y, GetParam().ui.y, 1e-3f);
}

// In the second case the screen is half the canvas size: (540, 960) less the centre (270, 480) is
// (270, 480), and times 1080 / 540 = 2 that gives (540, 960). In the third, 541 / 2 is cut to 270,
// so x = 270 lands on 0; a centre of 270.5 would give about -1.
INSTANTIATE_TEST_SUITE_P(
    Points, ScreenToUGUITest,
    ::testing::Values(UguiPointCase{1080, 1920, {540, 960}, {0, 0}},     // the centre of an even screen
                      UguiPointCase{540, 960, {540, 960}, {540, 960}},   // a corner of a half-size screen
                      UguiPointCase{541, 960, {270, 480}, {0, 0}},       // odd width: the half pixel is lost
                      UguiPointCase{1080, 1920, {0, 0}, {-540, -960}}));

TEST_F(ExtendScreenTest, WorldToUGUISeesThroughTheMainCameraAndNeedsOne) {
    MakeUiRoot(1080, 1920);
    // The UI root exists but no camera does yet, so the result is zero.
    EXPECT_EQ(Extend::WorldToUGUI({0, 0, 10}), bt::Vector2{});
    bt::GameObject& eye = world.CreateObject("Eye");
    // The camera is found by this tag. The object stays at its default pose, from which (0, 0, 10)
    // lies straight ahead.
    eye.SetTag("MainCamera");
    eye.AddComponent<bt::Camera>();
    const bt::Vector2 ahead = Extend::WorldToUGUI({0, 0, 10});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-3f);
    EXPECT_GT(Extend::WorldToUGUI({1, 0, 10}).x, 0.0f) << "right of the view is right of the centre";
}

TEST_F(ExtendScreenTest, WithoutAUiRootTheConversionsGiveZeroAndSaySo) {
    // MakeUiRoot is left out on purpose; the message must name the object that was looked for.
    EXPECT_EQ(Extend::ScreenToUGUI({100, 100}), bt::Vector2{});
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().text.find("[UI]"), std::string::npos);
}

TEST_F(ExtendScreenTest, GetSizeIsTheMeshBoundsTimesTheWorldScale) {
    bt::GameObject& parent = world.CreateObject("Parent");
    parent.GetTransform().SetLocalScale({2, 1, 1});
    bt::GameObject& box = world.CreateObject("Box", &parent.GetTransform());
    box.GetTransform().SetLocalScale({1, 3, 0.5f});
    // Asked before the mesh filter is added, so the scales alone must not produce a size.
    EXPECT_EQ(Extend::GetSize(&box), bt::Vector3::Zero()) << "no mesh";
    box.AddComponent<bt::MeshFilter>().mesh =
        std::make_shared<bt::Mesh>(bt::PrimitiveMesh(bt::PrimitiveShape::Cube));
    // Parent and own scale multiply per axis: 2 * 1, 1 * 3 and 1 * 0.5, on a cube with edges of
    // length 1.
    const bt::Vector3 size = Extend::GetSize(&box);
    EXPECT_NEAR(size.x, 2.0f, 1e-4f);
    EXPECT_NEAR(size.y, 3.0f, 1e-4f);
    EXPECT_NEAR(size.z, 0.5f, 1e-4f);
    EXPECT_EQ(Extend::GetSize(nullptr), bt::Vector3::Zero());
}

// Stands in for a panel: the lookup takes a type that has a sceneObject handle, and an empty
// handle gives null.
struct PanelWithObject {
    bt::Handle<bt::GameObject> sceneObject;
};

class FollowOnCamera : public bt::Component {};

TEST_F(ExtendScreenTest, GetComponentOfAPanelLooksOnItsOwnObject) {
    PanelWithObject panel;
    EXPECT_EQ(Extend::GetComponent<bt::RectLayout>(panel), nullptr);
    bt::GameObject& object = world.CreateObject("Panel");
    auto& rect = object.AddComponent<bt::RectLayout>();
    panel.sceneObject = &object;
    EXPECT_EQ(Extend::GetComponent<bt::RectLayout>(panel), &rect);
}

TEST_F(ExtendScreenTest, MainCameraIsTheFollowOnTheMainCameraRememberedUntilGone) {
    EXPECT_EQ(CameraExtend::MainCamera<FollowOnCamera>(), nullptr);
    bt::GameObject& eye = world.CreateObject("Eye");
    eye.SetTag("MainCamera");
    eye.AddComponent<bt::Camera>();
    FollowOnCamera& follow = eye.AddComponent<FollowOnCamera>();
    EXPECT_EQ(CameraExtend::MainCamera<FollowOnCamera>(), &follow);
    // No object carries the tag any more, so a fresh search would find nothing; the same pointer
    // coming back proves that it was kept.
    eye.SetTag("Untagged");
    EXPECT_EQ(CameraExtend::MainCamera<FollowOnCamera>(), &follow) << "remembered";
    // The kept pointer has to be dropped together with its object, or the next call would hand out
    // a dangling one.
    world.DestroyImmediate(eye);
    EXPECT_EQ(CameraExtend::MainCamera<FollowOnCamera>(), nullptr);
}

}  // namespace
