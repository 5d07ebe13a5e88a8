/*
 * Checks the geometry of a rect layout: its size and anchored position from anchors, pivot and
 * parent, its corners in the world, and which screen points it contains. The table tests place one
 * child under a fixed parent and compare each derived value. The local position is what stays put:
 * the anchored position is worked out from it when read, and setting it writes the local position.
 * That is why a resized parent changes a child's anchored position and does not move the child.
 * Without a parent layout, a canvas or the screen supplies the area.
 */
#include "platform/ui/RectLayout.h"

#include <array>
#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using bt::Rect;
using bt::Vector2;
using bt::Vector3;

struct LayoutCase {
    std::string name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta;
    // Relative to the parent's pivot; the child's pivot lands here. In LeftHalfWithExtraWidth, -90
    // puts it at 500 - 90 = 410 in the world.
    Vector2 localPosition;
    float scale;
    // In the child's own units, measured from its pivot. Size is the parent's size times the
    // anchor span plus sizeDelta, so the left half with 10 extra is 400 * 0.5 + 10 = 210 wide. The
    // lower left is minus pivot times size, here -0.5 * 210 = -105. Scale does not enter.
    Rect rect;
    // Local position minus a reference point, which lies between the anchors at the pivot's
    // fraction. For pivot (0.25, 0.75) and full stretch it is (-200 + 100, -100 + 150) = (-100,
    // 50), so local (-50, 30) reads as (50, -20).
    Vector2 anchoredPosition;
    // Here the scale does count: at 2, the 100 x 50 rect reaches from (500, 800) to (700, 900).
    Vector2 worldLowerLeft, worldUpperRight;
};

// The parent sits at (500, 800) with the rect (-200, -100, 400, 200).
const LayoutCase kLayoutCases[] = {
    {"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, 1,
     {-50, -25, 100, 50}, {10, 20}, {460, 795}, {560, 845}},
    {"InTheUpperRightCorner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {200, 100}, 1,
     {-100, -50, 100, 50}, {0, 0}, {600, 850}, {700, 900}},
    {"StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, 1,
     {-190, -95, 380, 190}, {0, 0}, {310, 705}, {690, 895}},
    {"BarAlongTheBottom", {0, 0}, {1, 0}, {0, 0}, {0, 40}, {-200, -100}, 1,
     {0, 0, 400, 40}, {0, 0}, {300, 700}, {700, 740}},
    {"StretchedWithPivotWeightingTheReference", {0, 0}, {1, 1}, {0.25f, 0.75f}, {0, 0}, {-50, 30}, 1,
     {-100, -150, 400, 200}, {50, -20}, {350, 680}, {750, 880}},
    {"LeftHalfWithExtraWidth", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {10, 0}, {-90, 0}, 1,
     {-105, -100, 210, 200}, {10, 0}, {305, 700}, {515, 900}},
    {"ScaledByTheTransform", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}, 2,
     {0, 0, 100, 50}, {0, 0}, {500, 800}, {700, 900}},
};

class RectLayoutTest : public TestWorld, public ::testing::WithParamInterface<LayoutCase> {
protected:
    bt::RectLayout& MakeParent() {
        bt::GameObject& parent = world.CreateObject("Parent");
        auto& layout = parent.AddComponent<bt::RectLayout>();
        layout.sizeDelta = {400, 200};
        parent.GetTransform().SetPosition({500, 800, 0});
        return layout;
    }
    bt::RectLayout& MakeChild(bt::RectLayout& parent, const LayoutCase& c) {
        bt::GameObject& child = world.CreateObject("Child", &parent.GetTransform());
        auto& layout = child.AddComponent<bt::RectLayout>();
        layout.anchorMin = c.anchorMin;
        layout.anchorMax = c.anchorMax;
        layout.pivot = c.pivot;
        layout.sizeDelta = c.sizeDelta;
        // A depth other than zero lets the tests notice a layout that overwrites z.
        child.GetTransform().SetLocalPosition({c.localPosition.x, c.localPosition.y, 3});
        child.GetTransform().SetLocalScale({c.scale, c.scale, 1});
        return layout;
    }
};

TEST_P(RectLayoutTest, RectAnchoredPositionAndCornersFollowAnchorsPivotAndSize) {
    const LayoutCase& c = GetParam();
    bt::RectLayout& layout = MakeChild(MakeParent(), c);

    const Rect rect = layout.GetRect();
    EXPECT_TRUE(ApproxEqual(rect.Position(), c.rect.Position())) << rect.x << ", " << rect.y;
    EXPECT_TRUE(ApproxEqual(rect.Size(), c.rect.Size())) << rect.width << " x " << rect.height;
    EXPECT_TRUE(ApproxEqual(layout.AnchoredPosition(), c.anchoredPosition));

    std::array<Vector3, 4> corners;
    layout.GetWorldCorners(corners);
    EXPECT_TRUE(ApproxEqual(corners[0].XY(), c.worldLowerLeft)) << corners[0].x << ", " << corners[0].y;
    // Corners run clockwise from the lower left: lower left, upper left, upper right, lower right.
    EXPECT_TRUE(ApproxEqual(corners[1].XY(), Vector2{c.worldLowerLeft.x, c.worldUpperRight.y}));
    EXPECT_TRUE(ApproxEqual(corners[2].XY(), c.worldUpperRight)) << corners[2].x << ", " << corners[2].y;
    EXPECT_TRUE(ApproxEqual(corners[3].XY(), Vector2{c.worldUpperRight.x, c.worldLowerLeft.y}));
}

TEST_P(RectLayoutTest, SettingTheAnchoredPositionWritesTheLocalPositionAndReadsBack) {
    const LayoutCase& c = GetParam();
    bt::RectLayout& layout = MakeChild(MakeParent(), c);
    // Recovers the reference point from the table, so the expected position does not depend on the
    // code under test. For InTheUpperRightCorner it is (200, 100), and setting (12.5, -7) must
    // give the local position (212.5, 93).
    const Vector2 reference = c.localPosition - c.anchoredPosition;

    layout.SetAnchoredPosition({12.5f, -7});

    EXPECT_TRUE(ApproxEqual(layout.AnchoredPosition(), {12.5f, -7}));
    const Vector3 local = layout.GetTransform().LocalPosition();
    EXPECT_TRUE(ApproxEqual(local.XY(), reference + Vector2{12.5f, -7}));
    EXPECT_FLOAT_EQ(local.z, 3) << "depth is not the layout's business";
}

INSTANTIATE_TEST_SUITE_P(Cases, RectLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return info.param.name; });

class RectLayoutTruthTest : public TestWorld {};

TEST_F(RectLayoutTruthTest, AResizedParentKeepsTheChildWhereItIsAndChangesItsAnchoredPosition) {
    bt::GameObject& parent = world.CreateObject("Parent");
    auto& parentLayout = parent.AddComponent<bt::RectLayout>();
    parentLayout.sizeDelta = {400, 200};
    bt::GameObject& child = world.CreateObject("Corner", &parent.GetTransform());
    auto& layout = child.AddComponent<bt::RectLayout>();
    layout.anchorMin = layout.anchorMax = layout.pivot = {1, 1};
    layout.SetAnchoredPosition({0, 0});

    // The parent's right edge moves from 200 to 300 in its own units while the child stays at 200,
    // so its anchored x becomes 200 - 300 = -100. The height is unchanged, and so is y.
    parentLayout.sizeDelta = {600, 200};

    EXPECT_TRUE(ApproxEqual(child.GetTransform().LocalPosition().XY(), {200, 100}));
    EXPECT_TRUE(ApproxEqual(layout.AnchoredPosition(), {-100, 0}));
}

TEST_F(RectLayoutTruthTest, WithoutALayoutAboveItAnElementIsLaidOutInItsCanvasOrTheScreen) {
    world.GetScreen().SetSize(1000, 500);
    // Stretched over the whole area with no margin, so Size() gives exactly the size of the area
    // the element is laid out in.
    auto stretched = [&](bt::GameObject& object) -> bt::RectLayout& {
        auto& layout = object.AddComponent<bt::RectLayout>();
        layout.anchorMin = {0, 0};
        layout.anchorMax = {1, 1};
        layout.sizeDelta = {0, 0};
        return layout;
    };
    bt::RectLayout& loose = stretched(world.CreateObject("Loose"));
    EXPECT_TRUE(ApproxEqual(loose.Size(), {1000, 500})) << "no canvas: the screen";

    bt::GameObject& root = world.CreateObject("[UI]");
    // Half the screen size on both axes, so the factor is 2 and the canvas measures 500 x 250
    // units. That tells canvas units apart from pixels.
    root.AddComponent<bt::CanvasScaler>().referenceResolution = {500, 250};
    root.AddComponent<bt::Canvas>();
    // Has no layout of its own, so the search for an area has to go past it up to the canvas.
    bt::GameObject& plain = world.CreateObject("Plain", &root.GetTransform());
    bt::RectLayout& underPlain = stretched(world.CreateObject("UnderPlain", &plain.GetTransform()));

    EXPECT_TRUE(ApproxEqual(underPlain.Size(), {500, 250})) << "the canvas around it";
    // The same object as before, measured again with no frame in between: the area is looked up on
    // reading, so the new canvas counts at once.
    EXPECT_TRUE(ApproxEqual(loose.Size(), {500, 250})) << "not under a canvas: the first screen canvas";
}

struct HitCase {
    std::string name;
    // In degrees. Turned by 90 about z, the box covers 275 to 325 by 150 to 250. Tilted by 60
    // about y, its half width shrinks to 50 * cos 60 = 25, so x 320 is inside and 330 is not.
    Vector3 euler;
    // Depth moves the box along z without changing where it shows, since there is no perspective.
    float depth;
    Vector2 point;
    // The lower left corner belongs to the element and the upper right one does not, so a point
    // where two boxes meet corner to corner is not inside both. Seen edge-on, the box has no width
    // and contains nothing, not even its centre.
    bool inside;
};

// A 100 x 50 element centred on (300, 200).
const HitCase kHitCases[] = {
    {"Centre", {0, 0, 0}, 0, {300, 200}, true},
    {"NearTheUpperRightCorner", {0, 0, 0}, 0, {349, 224}, true},
    {"JustRightOfIt", {0, 0, 0}, 0, {351, 200}, false},
    {"OnTheLowerLeftCorner", {0, 0, 0}, 0, {250, 175}, true},
    {"OnTheUpperRightCorner", {0, 0, 0}, 0, {350, 225}, false},
    {"TurnedUprightReachesHigher", {0, 0, 90}, 0, {300, 245}, true},
    {"TurnedUprightIsNarrower", {0, 0, 90}, 0, {340, 200}, false},
    {"TiltedAwayShowsHalfItsWidthInside", {0, 60, 0}, 0, {320, 200}, true},
    {"TiltedAwayShowsHalfItsWidthOutside", {0, 60, 0}, 0, {330, 200}, false},
    {"PushedInDepth", {0, 0, 0}, 50, {340, 220}, true},
    {"EdgeOn", {0, 90, 0}, 0, {300, 200}, false},
};

class ContainsScreenPointTest : public TestWorld, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ContainsScreenPointTest, HitsWhereTheElementShowsOnScreen) {
    const HitCase& c = GetParam();
    bt::GameObject& object = world.CreateObject("Box");
    auto& layout = object.AddComponent<bt::RectLayout>();
    layout.sizeDelta = {100, 50};
    // The pivot keeps its default in the middle, so the turn below is about the centre of the box.
    object.GetTransform().SetPosition({300, 200, c.depth});
    object.GetTransform().SetEulerAngles(c.euler);

    EXPECT_EQ(layout.ContainsScreenPoint(c.point), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContainsScreenPointTest, ::testing::ValuesIn(kHitCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
