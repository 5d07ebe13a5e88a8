// The screen canvas and world text on the offscreen GL device: pictures, colours, groups, masks,
// drawing order and glyphs, read back as pixels. Skipped where no EGL display can be made.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/PlatformTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/backend/egl/OffscreenRenderDevice.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/geometry/Primitive.h"
#include "platform/log/Log.h"
#include "platform/loop/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/text/FontStack.h"
#include "platform/text/WorldTextLabel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/TextLabel.h"
#include "tests/platform/native/render/PixelChecks.h"

namespace {

using bt::Color;
using bt::Color32;
using bt::Vector2;

using render_tests::Near;
using render_tests::Text;

// Every test starts with a new device, world and engine on a 200 x 200 screen, plus one canvas of
// order 0. A test builds its elements, calls Frame(), then probes the picture with At and Ink.
// Both read the last frame that was read back, so a change to the scene shows up only after
// another Frame().
class CanvasRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here leaves SetUp at once and the test body does not run. TearDown still does,
        // so it must cope with a fixture that was never set up.
        if (!device) GTEST_SKIP() << "no offscreen renderer here: " << deviceError;
        RegisterPlatformTypes();
        // The current database is shared state that points at a member of this fixture, so
        // TearDown clears it before that member is destroyed.
        bt::AssetDatabase::SetCurrent(&assets);
        world.GetScreen().SetSize(200, 200);
        render = world.GetSystem<bt::RenderSystem>();
        canvas = &MakeCanvas("Canvas", 0);
    }

    void TearDown() override { bt::AssetDatabase::SetCurrent(nullptr); }

    // The returned transform is what Element and ColourBox take as `parent`, so a test can fill
    // canvases other than the default one.
    bt::Transform& MakeCanvas(const char* name, int order) {
        bt::GameObject& root = world.CreateObject(name);
        root.AddComponent<bt::Canvas>().sortingOrder = order;
        return root.GetTransform();
    }

    // An element of `size` whose lower-left corner is `corner` from its parent's lower-left corner
    // (the canvas is the screen, so on the canvas that is in screen pixels).
    bt::GameObject& Element(const char* name, Vector2 corner, Vector2 size, bt::Transform* parent = nullptr) {
        bt::GameObject& object = world.CreateObject(name, parent ? parent : canvas);
        auto& layout = object.AddComponent<bt::RectLayout>();
        // With both anchors and the pivot at the lower-left corner, sizeDelta is the plain size
        // and the anchored position is the offset between the two corners. Corner {20, 20} with
        // size {60, 40} therefore covers x 20 to 80 and y 20 to 60.
        layout.anchorMin = layout.anchorMax = {0, 0};
        layout.pivot = {0, 0};
        layout.sizeDelta = size;
        layout.SetAnchoredPosition(corner);
        return object;
    }

    // No sprite is set, so the box is drawn in its plain colour. The image is returned so that a
    // test can still give it one.
    bt::Image& ColourBox(const char* name, Vector2 corner, Vector2 size, Color color, bt::Transform* parent = nullptr) {
        auto& image = Element(name, corner, size, parent).AddComponent<bt::Image>();
        image.color = color;
        return image;
    }

    // Returns the member that the next call fills again, so a pixel to be compared across frames
    // must be copied out first.
    const bt::PixelImage& Frame() {
        engine.RunFrame(1.0f / 60.0f);
        // EXPECT rather than ASSERT, because gtest's fatal checks can only be used in functions
        // that return void.
        EXPECT_TRUE(device->ReadPixels(image));
        return image;
    }
    // Counts y upward from the bottom of the screen, as the layout does.
    Color32 At(int x, int y) const { return image.AtScreen(x, y); }
    Color32 Sky() const { return render->Look().sky.ToColor32(); }
    // Pixels in the screen rectangle that differ clearly from `background`.
    int Ink(int x0, int y0, int x1, int y1, Color32 background) const {
        // The upper bounds are exclusive, so an element's corner and corner plus size can be
        // passed as they are. The tolerance of 40 keeps faint differences from being counted.
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += Near(At(x, y), background, 40) ? 0 : 1;
        return count;
    }

    // Declared first: the world must not outlive the device it draws with.
    std::string deviceError;
    // The call writes its reason into deviceError, so that string has to be constructed before
    // this member.
    std::unique_ptr<bt::IRenderDevice> device = bt::OpenOffscreenRenderDevice(deviceError);
    bt::MemoryLogSink log;
    bt::World world;
    // Holds on to the world and the device, so it is declared after both and destroyed before
    // them. The pointer is null where no device could be opened, but SetUp then skips before a
    // frame is run.
    bt::Engine engine{world, device.get()};
    bt::AssetDatabase assets{BLACKTOP_SOURCE_DIR "/assets", BLACKTOP_PICTURES_DIR};
    bt::RenderSystem* render = nullptr;
    bt::Transform* canvas = nullptr;
    bt::PixelImage image;
};

TEST_F(CanvasRenderTest, ImagesShowTheirPictureOrTheirColourInTheirRectangleOnly) {
    // Covers x 20 to 80 and y 20 to 60: (50, 40) is its centre, (10, 10) lies off its corner and
    // (90, 40) is ten pixels to its right.
    ColourBox("Plain", {20, 20}, {60, 40}, Color{1, 0, 0, 1});
    bt::Image& button = ColourBox("Button", {100, 100}, {80, 80}, Color::White());
    button.SetSprite("UI/Pictures/ButtonGreen");
    bt::Image& missing = ColourBox("Missing", {20, 120}, {40, 40}, Color{0, 0, 1, 1});
    missing.SetSprite("UI/Pictures/NoSuchPicture");
    Frame();

    EXPECT_TRUE(Near(At(50, 40), {255, 0, 0, 255})) << Text(At(50, 40));
    EXPECT_TRUE(Near(At(10, 10), Sky())) << "outside the rectangle: " << Text(At(10, 10));
    EXPECT_TRUE(Near(At(90, 40), Sky())) << "right of it: " << Text(At(90, 40));
    const Color32 centre = At(140, 140);
    // The picture is only required to be clearly greener than it is red or blue, so its exact
    // shades may change without breaking the test.
    EXPECT_GT(centre.g, centre.r + 40) << "the green button's picture: " << Text(centre);
    EXPECT_GT(centre.g, centre.b + 40) << Text(centre);
    EXPECT_TRUE(Near(At(190, 190), Sky())) << Text(At(190, 190));
    EXPECT_TRUE(log.Contains("UI/Pictures/NoSuchPicture")) << "a missing picture is reported";
    EXPECT_TRUE(Near(At(40, 140), {0, 0, 255, 255})) << "and drawn as its colour: " << Text(At(40, 140));
}

TEST_F(CanvasRenderTest, GroupsFadeWhatIsBelowAndMasksClipIt) {
    bt::GameObject& faded = Element("Faded", {0, 0}, {100, 100});
    faded.AddComponent<bt::CanvasGroup>().alpha = 0.5f;
    ColourBox("Half", {0, 0}, {100, 100}, Color{1, 1, 1, 1}, &faded.GetTransform());
    bt::GameObject& hidden = Element("Hidden", {0, 100}, {100, 100});
    hidden.AddComponent<bt::CanvasGroup>().alpha = 0.0f;
    ColourBox("Gone", {0, 0}, {100, 100}, Color{1, 0, 0, 1}, &hidden.GetTransform());
    bt::GameObject& window = Element("Window", {120, 120}, {40, 40});
    window.AddComponent<bt::RectMask>();
    // Starts at 120 - 100 = 20 on both axes and runs past the screen's edge. Without the mask it
    // would cover all the probed points below, including those of the two groups, so each of them
    // also depends on the clipping.
    ColourBox("Wide", {-100, -100}, {300, 300}, Color{0, 0, 0, 1}, &window.GetTransform());
    Frame();

    const Color32 sky = Sky(), half = At(50, 50);
    // Half of white plus half of the sky, per channel: a sky value of 100 gives (255 + 100) / 2 =
    // 177, give or take 6.
    for (auto [value, base] : {std::pair{half.r, sky.r}, {half.g, sky.g}, {half.b, sky.b}})
        EXPECT_NEAR(value, (255 + base) / 2, 6) << "white at half alpha over the sky: " << Text(half);
    EXPECT_TRUE(Near(At(50, 150), sky)) << "alpha 0 hides the group: " << Text(At(50, 150));
    EXPECT_TRUE(Near(At(140, 140), {0, 0, 0, 255})) << "inside the mask: " << Text(At(140, 140));
    EXPECT_TRUE(Near(At(110, 140), sky)) << "clipped left of the mask: " << Text(At(110, 140));
    EXPECT_TRUE(Near(At(140, 170), sky)) << "clipped above the mask: " << Text(At(140, 170));
}

TEST_F(CanvasRenderTest, LaterSiblingsAndHigherCanvasesDrawOver) {
    ColourBox("Under", {0, 0}, {100, 100}, Color{1, 0, 0, 1});
    ColourBox("Over", {50, 50}, {100, 100}, Color{0, 0, 1, 1});
    bt::Transform& top = MakeCanvas("Top", 5);
    // Sits at 90 to 110, inside the area where the red and blue boxes overlap, so only the canvas
    // order can make it visible.
    ColourBox("TopBox", {90, 90}, {20, 20}, Color{0, 1, 0, 1}, &top);
    // Made last but ordered below everything.
    bt::Transform& bottom = MakeCanvas("Bottom", -5);
    // Fills the whole screen. If canvases were drawn in the order they were made, it would hide
    // everything else.
    ColourBox("BottomBox", {0, 0}, {200, 200}, Color{1, 1, 0, 1}, &bottom);
    Frame();

    EXPECT_TRUE(Near(At(25, 25), {255, 0, 0, 255})) << Text(At(25, 25));
    EXPECT_TRUE(Near(At(75, 75), {0, 0, 255, 255})) << "the later sibling covers: " << Text(At(75, 75));
    EXPECT_TRUE(Near(At(100, 100), {0, 255, 0, 255})) << "the higher canvas covers: " << Text(At(100, 100));
    EXPECT_TRUE(Near(At(190, 10), {255, 255, 0, 255})) << "the lowest canvas under all: " << Text(At(190, 10));
}

TEST_F(CanvasRenderTest, TextLabelsPutGlyphsInsideTheirRectangleInTheirColour) {
    if (bt::FontStack::Default().Empty()) GTEST_SKIP() << "no font installed";
    struct Case {
        const char* text;
        int missing;
    };
    // Even the text with a missing glyph must leave more than 60 pixels of ink, so something has
    // to be drawn in its place.
    const Case cases[] = {{"12.5K", 0}, {"路全部铺完", 0}, {"\xee\x80\x80", 1}};  // the last: a private-use letter
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bt::GameObject& object = Element("Label", {20, 80}, {160, 40});
        auto& label = object.AddComponent<bt::TextLabel>();
        label.text = c.text;
        label.fontSize = 30;
        label.color = Color{1, 0, 0, 1};
        Frame();
        const int inside = Ink(20, 80, 180, 120, Sky());
        EXPECT_GT(inside, 60) << "glyph pixels inside the label";
        // The bands stop two rows short of the label's edges at 80 and 120, which leaves room for
        // soft glyph edges.
        EXPECT_EQ(Ink(0, 0, 200, 78, Sky()) + Ink(0, 122, 200, 200, Sky()), 0) << "none above or below it";
        EXPECT_EQ(render->LastStats().missingGlyphs, c.missing);
        // Removed before the next case, or its ink and its missing glyphs would be counted there
        // too.
        world.Destroy(object, true);
    }
}

TEST_F(CanvasRenderTest, WorldLabelsLieInTheirPlaneOrFaceTheCameraAndHideBehindTheScene) {
    if (bt::FontStack::Default().Empty()) GTEST_SKIP() << "no font installed";
    bt::GameObject& camera = world.CreateObject("Main Camera");
    camera.SetTag(std::string(bt::Camera::MainCameraTag));
    // Ten units in front of the sign, which stays at the origin and so appears around the screen's
    // centre, (100, 100).
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.AddComponent<bt::Camera>();
    bt::GameObject& sign = world.CreateObject("Sign");
    auto& label = sign.AddComponent<bt::WorldTextLabel>();
    label.text = "MAIN";
    label.fontSize = 2.0f;
    label.color = Color{1, 1, 1, 1};
    Frame();
    EXPECT_GT(Ink(40, 80, 160, 120, Sky()), 100) << "the label faces the camera in the middle of the view";
    EXPECT_EQ(Ink(0, 0, 200, 60, Sky()), 0);

    sign.GetTransform().SetEulerAngles({0, 90, 0});
    Frame();
    EXPECT_LT(Ink(40, 80, 160, 120, Sky()), 20) << "turned edge-on, it nearly vanishes";
    label.faceCamera = true;
    Frame();
    EXPECT_GT(Ink(40, 80, 160, 120, Sky()), 100) << "unless it turns toward the camera";

    bt::GameObject& wall = world.CreateObject("Wall");
    // Between the camera at z -10 and the sign at z 0. The label still faces the camera, so only
    // the wall can hide it.
    wall.GetTransform().SetPosition({0, 0, -3});
    wall.GetTransform().SetLocalScale({4, 4, 0.2f});
    wall.AddComponent<bt::Primitive>().color = Color{0.2f, 0.3f, 0.9f, 1};
    Frame();
    const Color32 front = At(100, 100);
    // The whole patch must match the wall's colour at its centre; any letter showing through would
    // count as ink.
    EXPECT_EQ(Ink(60, 85, 140, 115, front), 0) << "a wall in front hides it: " << Text(front);
}

}  // namespace
