/*
 * Checks how a canvas sizes and places its root on different screens, and how elements below it
 * follow. Each test sets the screen size, builds a root with a canvas and reads back scale factor,
 * canvas size and world corners, which are in screen pixels. With a scaler, canvas size times
 * factor gives the screen size. A later screen change reaches an active canvas when a frame runs,
 * and a switched-off one when it is activated again.
 */
#include "platform/ui/Canvas.h"

#include <array>
#include <string>

#include "platform/PlatformTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectLayout.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using bt::Vector2;
using bt::Vector3;

struct ScalerCase {
    std::string name;
    Vector2 screen;
    // Weighs the width ratio (at 0) against the height ratio (at 1) as a geometric mean. On 1080 x
    // 2400 the ratios are 1 and 1.25, so 0.5 gives sqrt(1 * 1.25) = 1.118034.
    float match;
    float factor;
    // Screen size divided by the factor: 1080 / 1.25 = 864 and 2400 / 1.25 = 1920.
    Vector2 canvasSize;
};

// All laid out for a 1080 x 1920 phone.
const ScalerCase kScalerCases[] = {
    {"ReferenceScreen", {1080, 1920}, 0.5f, 1, {1080, 1920}},
    {"HalfTheReference", {540, 960}, 0.5f, 0.5f, {1080, 1920}},
    {"TallPhoneFollowingTheWidth", {1080, 2400}, 0, 1, {1080, 2400}},
    {"TallPhoneFollowingTheHeight", {1080, 2400}, 1, 1.25f, {864, 1920}},
    {"TallPhoneHalfway", {1080, 2400}, 0.5f, 1.118034f, {965.98137f, 2146.6253f}},
    {"LandscapeTablet", {2048, 1536}, 0.5f, 1.2316806f, {1662.7688f, 1247.0766f}},
};

class CanvasScalerTest : public TestWorld, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScalerTest, RootIsScaledAndCentredSoItsRectCoversTheScreen) {
    const ScalerCase& c = GetParam();
    world.GetScreen().SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    bt::GameObject& root = world.CreateObject("[UI]");
    // The scaler is configured before the canvas is added, and no frame runs before the checks, so
    // the canvas has to scale itself as it is added.
    auto& scaler = root.AddComponent<bt::CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    scaler.match = c.match;
    auto& canvas = root.AddComponent<bt::Canvas>();

    EXPECT_NEAR(canvas.ScaleFactor(), c.factor, 1e-5f);
    EXPECT_NEAR(root.GetTransform().LocalScale().x, c.factor, 1e-5f);
    const auto* rect = root.GetComponent<bt::RectLayout>();
    ASSERT_NE(rect, nullptr) << "a canvas brings its own rect";
    EXPECT_TRUE(ApproxEqual(rect->Size(), c.canvasSize, 1e-2f)) << rect->Size().x << " x " << rect->Size().y;
    // The root sits in the middle of the screen, at (270, 480) for 540 x 960, and its rect reaches
    // half a screen to each side.
    EXPECT_TRUE(ApproxEqual(root.GetTransform().Position().XY(), c.screen * 0.5f));

    std::array<Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    EXPECT_TRUE(ApproxEqual(corners[0].XY(), {0, 0}, 1e-2f));
    EXPECT_TRUE(ApproxEqual(corners[2].XY(), c.screen, 1e-2f)) << corners[2].x << ", " << corners[2].y;
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasScalerTest, ::testing::ValuesIn(kScalerCases),
                         [](const auto& info) { return info.param.name; });

class CanvasTest : public TestWorld {
protected:
    bt::RectLayout& MakeChild(bt::GameObject& root, Vector2 anchor, Vector2 anchored) {
        bt::GameObject& child = world.CreateObject("Child", &root.GetTransform());
        auto& layout = child.AddComponent<bt::RectLayout>();
        // With anchors and pivot on one point, the anchored position is the offset from that point
        // of the parent to the same point of the child. For {1, 1} and {-10, -10} the child's
        // upper right corner lies 10 units inside the parent's.
        layout.anchorMin = layout.anchorMax = layout.pivot = anchor;
        layout.sizeDelta = {100, 100};
        layout.SetAnchoredPosition(anchored);
        return layout;
    }
    // Index 0 is the lower left corner and index 2 the upper right one.
    Vector2 WorldCorner(const bt::RectLayout& layout, int index) {
        std::array<Vector3, 4> corners;
        layout.GetWorldCorners(corners);
        return corners[static_cast<size_t>(index)].XY();
    }
};

TEST_F(CanvasTest, WithoutAScalerOneCanvasUnitIsOnePixel) {
    world.GetScreen().SetSize(800, 600);
    bt::GameObject& root = world.CreateObject("[UI]");
    auto& canvas = root.AddComponent<bt::Canvas>();

    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1);
    EXPECT_TRUE(ApproxEqual(canvas.Size(), {800, 600}));
}

TEST_F(CanvasTest, AfterTheScreenChangesSizeAnchoredElementsKeepTheirDistanceToTheirEdges) {
    world.GetScreen().SetSize(1080, 1920);
    bt::GameObject& root = world.CreateObject("[UI]");
    root.AddComponent<bt::CanvasScaler>().referenceResolution = {1080, 1920};
    auto& canvas = root.AddComponent<bt::Canvas>();
    bt::RectLayout& upperRight = MakeChild(root, {1, 1}, {-10, -10});
    bt::RectLayout& lowerLeft = MakeChild(root, {0, 0}, {10, 10});
    bt::RectLayout& centred = MakeChild(upperRight.GetGameObject(), {0.5f, 0.5f}, {0, 0});
    EXPECT_TRUE(ApproxEqual(WorldCorner(upperRight, 2), {1070, 1910}));

    world.GetScreen().SetSize(720, 1600);
    // The canvas takes up the new screen size during this frame.
    RunFrames(1);

    // The scaler's match is left at its default, which follows the width: 720 / 1080 = 0.667, and
    // 1600 / 0.667 makes the canvas 2400 units high. The 10 unit margin therefore shrinks to 6.67
    // pixels, while the anchored position stays at 10 units.
    const float factor = 720.0f / 1080.0f;
    EXPECT_NEAR(canvas.ScaleFactor(), factor, 1e-6f);
    EXPECT_TRUE(ApproxEqual(canvas.Size(), {1080, 2400}, 1e-2f));
    EXPECT_TRUE(ApproxEqual(WorldCorner(upperRight, 2), {720 - 10 * factor, 1600 - 10 * factor}, 1e-2f));
    EXPECT_TRUE(ApproxEqual(WorldCorner(lowerLeft, 0), {10 * factor, 10 * factor}, 1e-2f));
    EXPECT_TRUE(ApproxEqual(upperRight.AnchoredPosition(), {-10, -10}, 1e-3f));
    EXPECT_TRUE(ApproxEqual(centred.AnchoredPosition(), {0, 0}, 1e-3f)) << "children ride along with their parent";
}

TEST_F(CanvasTest, AScreenChangeWhileTheCanvasIsOffIsTakenUpWhenItComesBack) {
    world.GetScreen().SetSize(800, 600);
    bt::GameObject& root = world.CreateObject("[UI]");
    auto& canvas = root.AddComponent<bt::Canvas>();
    bt::RectLayout& upperRight = MakeChild(root, {1, 1}, {-10, -10});
    root.SetActive(false);

    world.GetScreen().SetSize(1000, 700);
    // This frame passes while the canvas is off. None follows the activation below, so switching
    // the root on must itself bring the new size.
    RunFrames(1);
    root.SetActive(true);

    EXPECT_TRUE(ApproxEqual(canvas.Size(), {1000, 700}));
    EXPECT_TRUE(ApproxEqual(WorldCorner(upperRight, 2), {990, 690}));
}

TEST_F(CanvasTest, ATemplatePlacesElementsByAnchoredPositionOnAnyScreen) {
    RegisterPlatformTypes();
    bt::AssetDatabase assets{BLACKTOP_SOURCE_DIR "/tests/fixtures/canvas"};
    for (int height : {600, 1000}) {
        SCOPED_TRACE(height);
        world.GetScreen().SetSize(800, height);
        bt::GameObject& root = world.CreateObject("[UI]");
        root.AddComponent<bt::Canvas>();
        bt::GameObject* bar = assets.Instantiate("TitleBar", &root.GetTransform());
        ASSERT_NE(bar, nullptr);
        auto* title = bar->GetTransform().Find("Title")->Owner().GetComponent<bt::RectLayout>();

        // The title hangs 40 pixels below the top edge, at y 560 on the 600 high screen and 960 on
        // the 1000 high one. Two heights tell this apart from a fixed distance to the bottom.
        EXPECT_TRUE(ApproxEqual(title->GetTransform().Position().XY(), {400, height - 40.0f}));
        EXPECT_FALSE(title->placedAt) << "applied once, so copies keep where the element has moved to";
        const bt::Transform* caption = title->GetTransform().Find("Caption");
        EXPECT_TRUE(ApproxEqual(caption->Position().XY(), {400, height - 65.0f}))
            << "without an anchored position an element sits at its anchors: here the middle of a parent "
               "hanging from its top edge";
        // Removes this pass's canvas before the next pass builds one under the same name.
        world.Destroy(root);
        RunFrames(1);
    }
}

}  // namespace
