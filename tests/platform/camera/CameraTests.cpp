/*
 * Checks the camera's conversions between world points, screen pixels and rays, and how the main
 * camera is found. Screen points carry pixels in x and y, measured from the bottom left corner,
 * and the depth ahead of the camera in z, which is what makes the way back to the world possible.
 * Known points are checked by hand-worked pixels first; then the conversions are held against the
 * camera's matrices and against its rays.
 */
#include "platform/camera/Camera.h"

#include "platform/core/GameObject.h"
#include "tests/fixtures/TestWorld.h"
#include "tests/platform/math/MathTestSupport.h"

namespace {

using bt::Vector2;
using bt::Vector3;

// A 1000 x 500 screen (aspect 2) and a 90 degree view, so one unit ahead spans [-2, 2] x [-1, 1].
class CameraTest : public TestWorld {
protected:
    void SetUp() override { world.GetScreen().SetSize(1000, 500); }

    bt::Camera& MakeCamera(Vector3 position, Vector3 euler, bool orthographic = false) {
        // This is the object's name, not its tag: Camera::Main() goes by the tag, which the tests
        // that need it set themselves.
        bt::GameObject& object = world.CreateObject("Main Camera");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        auto& camera = object.AddComponent<bt::Camera>();
        camera.fieldOfView = 90.0f;
        camera.orthographic = orthographic;
        // Half the height of the orthographic view: with aspect 2 it spans [-10, 10] x [-5, 5] at
        // every depth.
        camera.orthographicSize = 5.0f;
        return camera;
    }
};

struct ProjectionCase {
    const char* what;
    bool orthographic;
    Vector3 cameraPosition;
    Vector3 cameraEuler;
    Vector3 world;
    Vector3 screen;
};

class WorldToScreenTest : public CameraTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(WorldToScreenTest, KnownPointsLandOnKnownPixels) {
    const ProjectionCase& c = GetParam();
    const bt::Camera& camera = MakeCamera(c.cameraPosition, c.cameraEuler, c.orthographic);
    EXPECT_TRUE(bt::ApproxEqual(camera.WorldToScreenPoint(c.world), c.screen, 1e-3f))
        << c.what << ": got " << ::testing::PrintToString(camera.WorldToScreenPoint(c.world));
    // The same case run backwards: the pixel and its depth must give the world point again,
    // negative depth included.
    EXPECT_TRUE(bt::ApproxEqual(camera.ScreenToWorldPoint(c.screen), c.world, 1e-3f)) << c.what << " back to world";
}

// In perspective, at depth 10 the view reaches 20 to each side and 10 up and down. So x = 10 is
// half way to the right edge, 500 + 250 = 750, and (-20, -10) is the bottom left corner. The
// camera at (0, 10, -10), pitched down 45 degrees, looks straight at the origin from the square
// root of 200, about 14.142, away.
INSTANTIATE_TEST_SUITE_P(
    Points, WorldToScreenTest,
    ::testing::Values(
        ProjectionCase{"straight ahead is the centre", false, {}, {}, {0, 0, 10}, {500, 250, 10}},
        ProjectionCase{"half way to the right edge", false, {}, {}, {10, 0, 10}, {750, 250, 10}},
        ProjectionCase{"the top edge is the largest y", false, {}, {}, {0, 5, 5}, {500, 500, 5}},
        ProjectionCase{"the bottom left corner is pixel 0, 0", false, {}, {}, {-20, -10, 10}, {0, 0, 10}},
        ProjectionCase{"behind the camera the depth is negative", false, {}, {}, {0, 0, -4}, {500, 250, -4}},
        ProjectionCase{"a camera looking down at the origin", false, {0, 10, -10}, {45, 0, 0}, {0, 0, 0},
                       {500, 250, 14.142136f}},
        ProjectionCase{"a camera turned right sees +x straight ahead", false, {0, 0, 0}, {0, 90, 0}, {3, 0, 0},
                       {500, 250, 3}},
        ProjectionCase{"orthographic ignores depth", true, {}, {}, {10, 5, 3}, {1000, 500, 3}},
        ProjectionCase{"orthographic from a moved camera", true, {1, 2, 0}, {}, {1, 2, 50}, {500, 250, 50}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(CameraTest, ConversionsAgreeWithTheMatricesTheRendererDrawsWith) {
    for (bool orthographic : {false, true}) {
        const bt::Camera& camera = MakeCamera({1, 4, -6}, {20, -30, 0}, orthographic);
        // The view matrix applies first, so it stands on the right.
        const bt::Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
        for (Vector3 point : {Vector3{0, 0, 0}, Vector3{3, 1, 2}, Vector3{-2, 5, 8}}) {
            const Vector3 ndc = viewProjection.MultiplyPoint(point);
            const Vector3 screen = camera.WorldToScreenPoint(point);
            // Normalised coordinates run from -1 to 1 across the screen, so x maps to (x + 1)
            // times half the width, 500, and y to (y + 1) times half the height, 250.
            EXPECT_NEAR(screen.x, (ndc.x + 1.0f) * 500.0f, 1e-2f) << "orthographic " << orthographic;
            EXPECT_NEAR(screen.y, (ndc.y + 1.0f) * 250.0f, 1e-2f) << "orthographic " << orthographic;
        }
    }
}

TEST_F(CameraTest, ScreenRaysRunThroughThePixelTheyStartFrom) {
    for (bool orthographic : {false, true}) {
        bt::Camera& camera = MakeCamera({2, 6, -8}, {30, 15, 0}, orthographic);
        camera.nearClipPlane = 0.5f;
        // Two opposite corners, the centre and a fractional pixel, so that an error in scale or
        // offset can't hide at a symmetric point.
        for (Vector2 pixel : {Vector2{0, 0}, Vector2{1000, 500}, Vector2{123.5f, 400}, Vector2{500, 250}}) {
            const bt::Ray ray = camera.ScreenPointToRay(pixel);
            EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
            EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, 0.5f, 1e-4f) << "starts on the near plane";
            for (float distance : {0.0f, 5.0f, 60.0f}) {
                // Any point along the ray must project back to the pixel it came from, near or
                // far; distance 0 tests the origin itself.
                const Vector3 screen = camera.WorldToScreenPoint(ray.GetPoint(distance));
                EXPECT_NEAR(screen.x, pixel.x, 1e-2f) << "orthographic " << orthographic << " at " << distance;
                EXPECT_NEAR(screen.y, pixel.y, 1e-2f) << "orthographic " << orthographic << " at " << distance;
            }
        }
    }
}

TEST_F(CameraTest, ThePointOnTheCameraPlaneHasNoPixelAndComesOutCentred) {
    const bt::Camera& camera = MakeCamera({}, {});
    // The depth is 0, so a perspective divide has no answer; the result is the centre of the
    // screen with z 0 instead of infinities.
    EXPECT_EQ(camera.WorldToScreenPoint({3, 1, 0}), (Vector3{500, 250, 0}));
}

TEST_F(CameraTest, AResizedScreenIsSeenAtOnce) {
    const bt::Camera& camera = MakeCamera({}, {});
    world.GetScreen().SetSize(500, 500);
    // On a square screen the view at depth 10 reaches 10 to each side, so x = 10 is now the right
    // edge, 500. With the old size it would have been at 750.
    EXPECT_TRUE(bt::ApproxEqual(camera.WorldToScreenPoint({10, 0, 10}), Vector3{500, 250, 10}, 1e-3f));
}

TEST_F(CameraTest, MainIsTheCameraOfTheActiveObjectTaggedMainCamera) {
    EXPECT_EQ(bt::Camera::Main(), nullptr) << "no camera at all";
    bt::Camera& other = MakeCamera({}, {});
    EXPECT_EQ(bt::Camera::Main(), nullptr) << "an untagged camera is not the main one";
    world.CreateObject("Tagged Empty").SetTag("MainCamera");
    EXPECT_EQ(bt::Camera::Main(), nullptr) << "the tagged object has no camera";
    // Takes the tag away again so that the next lookup has just one tagged object to find.
    world.Find("Tagged Empty")->SetTag("Untagged");
    bt::Camera& main = MakeCamera({}, {});
    main.GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(bt::Camera::Main(), &main);
    // The first main camera keeps its tag but is inactive, so the lookup must pass over it and
    // find the other one.
    main.GetGameObject().SetActive(false);
    other.GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(bt::Camera::Main(), &other) << "looked up anew on every call";
}

}  // namespace
